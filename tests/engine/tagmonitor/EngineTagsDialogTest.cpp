// The tags dialog inside the engine: the sample panel loaded from disk with its tags file
// beside it, "Tags..." from the engine's menu, values typed into the dialog reaching the
// tag memory and the widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <memory>
#include <string>

#include "engine/core/DApplication.h"
#include "engine/posix/DPlatform_posix.h"
#include "engine/qt/DDisplay_Qt.h"
#include "engine/render/DRendererComposed.h"
#include "engine/tagmonitor/qt/CDlgTags.h"
#include "engine/tagmonitor/qt/CGridCtrl.h"
#include "foundation/TextHelpers.h"
#include "tests/support/SampleTarget.h"
#include "tests/support/TagsFileWriter.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/engine/EntryPanels.h"

using namespace vx::test;

namespace {

// Supplies the engine with a POSIX platform and a Qt display whose windows draw through a
// DRendererComposed. Ownership of the display leaves with the returned pointer. `display` keeps a
// plain pointer so the tests can reach the display's window and tags dialog.
class EngineParts : public DEngineParts {
public:
    std::unique_ptr<DPlatform> createPlatform() override { return std::make_unique<DPlatform_posix>(); }
    std::unique_ptr<DDisplay> createDisplay() override
    {
        auto made = std::make_unique<DDisplay_Qt>();
        made->setRendererFactory(
            [](DPresentTarget& window) { return std::make_unique<DRendererComposed>(window); });
        // The raw pointer has to be taken before the return, because the return moves the object
        // out of `made`.
        display = made.get();
        return made;
    }
    // Stays null until the engine calls createDisplay, which happens while start() builds and
    // initialises the application.
    DDisplay_Qt* display = nullptr;
};

// The row of the dialog that lists a tag by name; -1 when none does.
int rowOf(CDlgTags& dialog, std::u16string_view name)
{
    const CGridModel& model = dialog.grid().model();
    // Row 0 is the header, so the search starts at row 1. Names are compared exactly against the
    // Name column.
    for (int row = 1; row < model.rowCount(); ++row)
        if (model.itemText(row, CDlgTags::Name) == name)
            return row;
    return -1;
}

class EngineTagsDialog : public testing::Test {
protected:
    // Writes the sample target and the given tags file into the temporary folder and points the
    // engine's options at that tags file. It then initialises the engine, sets the project path
    // and loads the target. The two frames let the loaded page be processed before a test opens
    // the dialog.
    void start(const std::string& tagsFile)
    {
        // An empty result means no target was built, so there would be no page to load.
        const std::vector<uint8_t> bytes = SampleTarget::build(nullptr, SampleTarget::Font::Stub);
        ASSERT_FALSE(bytes.empty());
        writeFile(dir / "sample.ddd", std::string(bytes.begin(), bytes.end()));
        writeFile(dir / "sample.dtags", tagsFile);
        DEngineOptions options;
        options.tagsFilePath = DString(utf8ToWide((dir / "sample.dtags").string()));
        application = std::make_unique<DApplication>(parts, std::move(options));
        ASSERT_EQ(application->init(0, 0), 0);
        const DString path(utf8ToWide((dir / "sample.ddd").string()));
        application->platform()->setProjectPath(path);
        ASSERT_EQ(application->project()->load(path), 0);
        frames(2);
    }
    // Each frame first handles the display's pending Qt events, such as key presses and dialog
    // actions, and then ticks the engine. That way, typed input is in place before the page's
    // items update.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            (void)parts.display->processMessages();
            application->tick();
        }
    }
    // Triggers the main window's action named "tags", the same as choosing "Tags..." from the
    // menu. The action must exist, since the pointer is used unchecked.
    void chooseTags() { parts.display->window()->findChild<QAction*>(QStringLiteral("tags"))->trigger(); }
    // Reads four bytes at the tag's address in the memory image as a little-endian signed number:
    // bytes D2 04 00 00 give 0x04D2 = 1234.
    int32_t number(const target::TagReference& tag)
    {
        const uint8_t* at = application->memoryController()->image() + tag.address();
        return int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24);
    }

    TempDir dir;
    EngineParts parts;
    // Members are destroyed in reverse order of declaration. The application goes first, before
    // the parts whose display it was given, and the temporary folder goes last.
    std::unique_ptr<DApplication> application;
};

TEST_F(EngineTagsDialog, TagsOpensOneDialogWithLiveValuesThatCanBeTyped)
{
    start(sampleTagsFile());
    chooseTags();
    CDlgTags* dialog = parts.display->tagsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    chooseTags();
    EXPECT_EQ(parts.display->tagsDialog(), dialog);
    // One header row plus one row for each tag of the sample tags file.
    EXPECT_EQ(dialog->grid().model().rowCount(), 27);

    const int numeric = rowOf(*dialog, u"numeric");
    ASSERT_GT(numeric, 0);
    (void)dialog->refresh();
    EXPECT_EQ(dialog->grid().model().itemText(numeric, CDlgTags::Value), u"1234");
    EXPECT_EQ(dialog->grid().model().itemText(rowOf(*dialog, u"text"), CDlgTags::Value), u"Hello");

    dialog->grid().model().moveFocus({numeric, CDlgTags::Value}, CGridModel::Extend::No);
    // A character typed on the focused cell opens the editor holding that character. So "4", then
    // "2" in the editor, then Return commits "42".
    QTest::keyClicks(&dialog->grid(), QStringLiteral("4"));
    ASSERT_NE(dialog->grid().editor(), nullptr);
    QTest::keyClicks(dialog->grid().editor(), QStringLiteral("2"));
    QTest::keyClick(dialog->grid().editor(), Qt::Key_Return);
    // The value is in tag memory as soon as Return is pressed, before any frame has run.
    EXPECT_EQ(number(SampleTags::numeric), 42);
    // The page's items pick the change up; the memory keeps it through the frames.
    frames(3);
    EXPECT_EQ(number(SampleTags::numeric), 42);

    // Closed, "Tags..." builds a fresh one.
    dialog->reject();
    chooseTags();
    ASSERT_NE(parts.display->tagsDialog(), nullptr);
    EXPECT_TRUE(parts.display->tagsDialog()->isVisible());
    frames(2);
}

TEST_F(EngineTagsDialog, SpaceThenEnterLeavesATagAsItIs)
{
    start(sampleTagsFile());
    chooseTags();
    CDlgTags* dialog = parts.display->tagsDialog();
    ASSERT_NE(dialog, nullptr);
    const int numeric = rowOf(*dialog, u"numeric");
    ASSERT_GT(numeric, 0);
    (void)dialog->refresh();
    ASSERT_EQ(number(SampleTags::numeric), 1234);
    dialog->grid().setFocus();
    dialog->grid().model().moveFocus({numeric, CDlgTags::Value}, CGridModel::Extend::No);
    QTest::keyClick(&dialog->grid(), Qt::Key_Space);
    ASSERT_NE(dialog->grid().editor(), nullptr);
    // Space opens the editor with the cell's whole current text selected.
    EXPECT_EQ(dialog->grid().editor()->selectedText(), "1234");
    QTest::keyClick(dialog->grid().editor(), Qt::Key_Return);
    // Return on unchanged text closes the editor, and neither the memory nor the cell changes.
    EXPECT_EQ(dialog->grid().editor(), nullptr);
    frames(3);
    EXPECT_EQ(number(SampleTags::numeric), 1234);
    EXPECT_EQ(dialog->grid().model().itemText(numeric, CDlgTags::Value), u"1234");
    // The selected text is typed over.
    QTest::keyClick(&dialog->grid(), Qt::Key_Space);
    ASSERT_NE(dialog->grid().editor(), nullptr);
    // "77" replaces the selected "1234", so 77 is what gets stored.
    QTest::keyClicks(dialog->grid().editor(), QStringLiteral("77"));
    QTest::keyClick(dialog->grid().editor(), Qt::Key_Return);
    frames(2);
    EXPECT_EQ(number(SampleTags::numeric), 77);
}

TEST_F(EngineTagsDialog, AHostileTagsFileNeverStopsTheEngine)
{
    // The file mixes several unusual entries. These include an address at the top of the 32-bit
    // range, a size of 4294967295, a one-byte size for a four-byte character type and an "auto"
    // attribute in place of "address". It also has 3000 unmatched '<' and broken character
    // references. The engine must still load it, show the dialog and take edits.
    start("<tags><integer address=\"ffffffff\">a</integer><UTF-16LE address=\"0\" size=\"4294967295\">b</UTF-16LE>"
          "<UTF-32BE address=\"1fff\" size=\"1\">c</UTF-32BE><short auto=\"1ffe\">d</short>" +
          std::string(3000, '<') + "&amp;&#;&");
    chooseTags();
    CDlgTags* dialog = parts.display->tagsDialog();
    ASSERT_NE(dialog, nullptr);
    // Five rounds of refreshing every row and running a frame, so each listed address is read
    // again and again.
    for (int i = 0; i < 5; ++i) {
        (void)dialog->refresh();
        frames(1);
    }
    CGridModel& model = dialog->grid().model();
    // Types "9" into each row's Value cell and commits it wherever an editor opens. Rows that open
    // no editor are left alone.
    for (int row = 1; row < model.rowCount(); ++row) {
        model.moveFocus({row, CDlgTags::Value}, CGridModel::Extend::No);
        QTest::keyClick(&dialog->grid(), Qt::Key_9);
        if (dialog->grid().editor())
            QTest::keyClick(dialog->grid().editor(), Qt::Key_Return);
    }
    frames(2);
    EXPECT_EQ(parts.display->processMessages(), 1);
}

// Each case writes one tag of the given type and size into a tags file as "T", shown by a text
// panel. Memory first holds a longer value. Typing `entered` must store exactly the `stored` bytes
// and show `shown` in the dialog and in both of the panel's texts.
TEST(EngineTagsDialogStrings, AStringCutInsideACharacterLeavesNothingOfTheLongerValue)
{
    using namespace entry;
    for (const CutString& c : cutStrings()) {
        SCOPED_TRACE(c.name);
        const target::TagReference tag = memoryTag(kTagAddress, c.type, c.size);
        // Fields in order: type name, tag name, address in hexadecimal, size in decimal, and an
        // empty last field.
        const TagsFileEntry entries[] = {
            {c.typeName, u"T", QString::number(kTagAddress, 16).toStdU16String(),
             QString::number(c.size).toStdU16String(), u""}};
        EntryWindow window(textPanel(tag, u""), writeTagsFile(entries));
        ASSERT_TRUE(window.loaded());
        // Any byte of this longer value that the typed text fails to overwrite or clear will show
        // up in `bytes` and in the texts.
        window.fillWithLongerValue(tag);
        window.parts.display->window()->findChild<QAction*>(QStringLiteral("tags"))->trigger();
        CDlgTags* dialog = window.parts.display->tagsDialog();
        ASSERT_NE(dialog, nullptr);
        const int row = rowOf(*dialog, u"T");
        ASSERT_GT(row, 0);

        // Space opens the cell with its text selected; the typing replaces it.
        dialog->grid().setFocus();
        dialog->grid().model().moveFocus({row, CDlgTags::Value}, CGridModel::Extend::No);
        QTest::keyClick(&dialog->grid(), Qt::Key_Space);
        ASSERT_NE(dialog->grid().editor(), nullptr);
        typeKeys(dialog->grid().editor(), QString::fromStdU16String(c.entered));
        QTest::keyClick(dialog->grid().editor(), Qt::Key_Return);
        window.frames(3);
        EXPECT_EQ(window.bytes(tag), c.stored);
        (void)dialog->refresh();
        EXPECT_EQ(dialog->grid().model().itemText(row, CDlgTags::Value), c.shown);
        EXPECT_EQ(window.textOf(Shown), c.shown);
        EXPECT_EQ(window.textOf(Edited), c.shown);
    }
}

} // namespace
