// The preset commands of the application menu as a person reaches them, by mouse and by
// keys: New ▸ a project preset starts a new project with the preset's settings, after the
// save question; Controller... ▸ a tag preset replaces the tags grid with the file's tags;
// a damaged preset file says which file and what is wrong, and changes nothing more.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <set>

#include "diagram/CommandId.h"
#include "editor/document/CTagsModel.h"
#include "editor/project/document/CProject.h"
#include "editor/project/tags/CPreset.h"
#include "editor/shell/ribbon/RibbonPageSizes.h"
#include "platform/ui/ribbon/CRibbonApplicationMenu.h"
#include "platform/ui/ribbon/CRibbonBar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kLeaveQuestion = u"Do you really want to leave current project?";
constexpr std::u16string_view kSaveQuestion = u"Do you want to save current project?";
constexpr std::u16string_view kPresetSize = u"480x272";
// Listed by name: the preset the tests choose is the second of its sub-menu.
constexpr const char* kOtherPreset = "a_large";
constexpr const char* kPreset = "panel7";
constexpr const char* kOtherTags = "a_plc";
constexpr const char* kTags = "plc_s7";
const std::string kTagsFile = "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>\n"
                              "<tags>\n\t<integer address=\"10\">Speed</integer>\n"
                              "\t<short address=\"14\">Mode</short>\n</tags>\n";

enum class Route { Mouse, Keys };

enum class PresetsFolder { Made, Missing };

// A program folder of its own: the built one's styles and pictures, and a presets folder.
class ProgramFolder {
public:
    explicit ProgramFolder(PresetsFolder presets = PresetsFolder::Made)
    {
        for (const char* entry : {"Styles", "art"})
            fs::create_directory_symlink(programPath(entry), folder.path() / entry);
        if (presets == PresetsFolder::Made)
            fs::create_directories(Presets());
    }
    fs::path Presets() const { return folder.path() / "presets"; }
    void WritePreset(const std::string& name, std::u16string_view pageSize) const
    {
        CTargetSettings settings;
        settings.pageSize = std::u16string(pageSize);
        writeFile(Presets() / (name + ".dpst"), CPreset::PresetBytes(settings));
    }
    fs::path path() const { return folder.path(); }

private:
    TempDir folder;
};

// Opens the application menu with a click on its button; act runs from the menu's own
// event loop once it shows. Whether act ran.
bool withApplicationMenu(CRibbonBar& ribbon, const std::function<void(CRibbonApplicationMenu&)>& act)
{
    CRibbonApplicationMenu& menu = ribbon.ApplicationMenu();
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (acted || !menu.isVisible())
            return;
        acted = true;
        poll.stop();
        act(menu);
        // Whatever act left open goes, so the click returns.
        if (menu.isVisible())
            menu.close();
    });
    poll.start(10);
    QTest::mouseClick(ribbon.ApplicationButton(), Qt::LeftButton);
    return acted;
}

QAction* itemOf(const QMenu& menu, int id)
{
    for (QAction* action : menu.actions())
        if (action->data().isValid() && action->data().toInt() == id)
            return action;
    return nullptr;
}

// In the open application menu, the mouse over item: its sub-menu opens.
void hoverOpen(CRibbonApplicationMenu& menu, QAction& parent)
{
    const QPoint over = menu.actionGeometry(&parent).center();
    QTest::mouseMove(&menu, over + QPoint(0, menu.actionGeometry(&parent).height()));
    QTest::mouseMove(&menu, over);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return parent.menu()->isVisible(); })) << "the sub-menu never opened";
}

// In the open application menu: the sub-menu of item opened, then its entry id chosen,
// as a person does it by route.
void choose(CRibbonApplicationMenu& menu, CommandId item, int id, Route route)
{
    QAction* parent = itemOf(menu, ToInt(item));
    ASSERT_NE(parent, nullptr);
    QMenu* sub = parent->menu();
    ASSERT_NE(sub, nullptr);
    QAction* entry = itemOf(*sub, id);
    ASSERT_NE(entry, nullptr);
    if (route == Route::Mouse) {
        // Over the item the sub-menu opens; a click on the entry chooses it.
        hoverOpen(menu, *parent);
        if (::testing::Test::HasFatalFailure())
            return;
        QTest::mouseMove(sub, sub->actionGeometry(entry).center());
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(entry).center());
        return;
    }
    // Down to the item, Right into its sub-menu, Down to the entry, Enter.
    for (int step = 0; menu.activeAction() != parent && step < menu.actions().size(); ++step)
        QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_EQ(menu.activeAction(), parent);
    QTest::keyClick(&menu, Qt::Key_Right);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return sub->isVisible(); })) << "the sub-menu never opened";
    for (int step = 0; sub->activeAction() != entry && step < sub->actions().size(); ++step)
        QTest::keyClick(sub, Qt::Key_Down);
    ASSERT_EQ(sub->activeAction(), entry);
    QTest::keyClick(sub, Qt::Key_Return);
}

std::vector<std::u16string> tagNames(const CProject& project)
{
    std::vector<std::u16string> names;
    const CTagsModel& tags = const_cast<CProject&>(project).Tags();
    for (int row = 0; row < tags.RowCount(); ++row)
        if (!tags.Row(row).name.empty())
            names.push_back(tags.Row(row).name);
    return names;
}

// The editor started over the program folder with a new project, its menu ready.
struct Editor {
    explicit Editor(const ProgramFolder& program) : Editor(program.path()) {}
    explicit Editor(const fs::path& programFolder) : shell(programFolder)
    {
        EXPECT_TRUE(shell.start());
        EXPECT_TRUE(shell.activate());
        EXPECT_TRUE(shell.app->Commands().execute(ToInt(CommandId::FileNew)));
        shell.prompts.messages.clear();
    }
    CProject& Project() const { return *shell.app->GetProject(); }
    CRibbonBar& Ribbon() const { return *shell.frame().Ribbon(); }
    std::vector<std::u16string> Shown() const
    {
        std::vector<std::u16string> texts;
        for (const Prompts::MessageRequest& request : shell.prompts.messages)
            texts.push_back(request.text.toStdU16String());
        return texts;
    }

    ShellHarness shell;
};

class ApplicationMenuPresets : public ::testing::TestWithParam<Route> {
protected:
    ApplicationMenuPresets()
    {
        program.WritePreset(kOtherPreset, u"1024x768");
        program.WritePreset(kPreset, kPresetSize);
        writeFile(program.Presets() / (std::string(kOtherTags) + ".dctags"), kTagsFile);
        writeFile(program.Presets() / (std::string(kTags) + ".dctags"), kTagsFile);
    }
    ProgramFolder program;
};

TEST_P(ApplicationMenuPresets, NewWithAPresetAsksTheSaveQuestionThenTakesThePresetsSettings)
{
    Editor editor(program);
    // A modified project: the save question, answered No.
    ASSERT_TRUE(editor.shell.app->Commands().execute(ToInt(CommandId::PageNew)));
    ASSERT_EQ(editor.Project().GetPageCount(), 2);
    ASSERT_TRUE(editor.Project().IsModified());
    editor.shell.prompts.answers = {Prompts::Answer::No};
    ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
        choose(menu, CommandId::FileNew, ToInt(CommandId::PresetFirst) + 1, GetParam());
    }));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return editor.Project().Settings().target.pageSize == kPresetSize; }))
        << "the preset never reached the project";
    EXPECT_EQ(editor.Shown(), std::vector<std::u16string>{std::u16string(kSaveQuestion)});
    EXPECT_EQ(editor.Project().GetPageCount(), 1) << "a new project";
    EXPECT_FALSE(editor.Project().IsModified());

    // An unmodified project is asked whether to leave it: No keeps it as it is.
    editor.shell.prompts.messages.clear();
    editor.shell.prompts.answers = {Prompts::Answer::No};
    editor.Project().Settings().target.pageSize = u"800x600";
    ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
        choose(menu, CommandId::FileNew, ToInt(CommandId::PresetFirst) + 1, GetParam());
    }));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return !editor.shell.prompts.messages.empty(); }));
    EXPECT_EQ(editor.Shown(), std::vector<std::u16string>{std::u16string(kLeaveQuestion)});
    EXPECT_EQ(editor.Project().Settings().target.pageSize, u"800x600");

    // Yes: the new project with the preset's page size.
    editor.shell.prompts.messages.clear();
    editor.shell.prompts.answers = {Prompts::Answer::Yes};
    ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
        choose(menu, CommandId::FileNew, ToInt(CommandId::PresetFirst) + 1, GetParam());
    }));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return editor.Project().Settings().target.pageSize == kPresetSize; }));
    EXPECT_EQ(editor.Shown(), std::vector<std::u16string>{std::u16string(kLeaveQuestion)});
}

TEST_P(ApplicationMenuPresets, ATagPresetReplacesTheGridWithTheFilesTags)
{
    Editor editor(program);
    CTagsModel& tags = editor.Project().Tags();
    ASSERT_TRUE(tags.SetName(tags.AddNumericTag(), u"Old"));
    editor.Project().SetModified(false);
    ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
        choose(menu, CommandId::Controller, ToInt(CommandId::TagPresetFirst) + 1, GetParam());
    }));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return tagNames(editor.Project()).size() == 2; }))
        << "the tags never reached the grid";
    EXPECT_EQ(tagNames(editor.Project()), (std::vector<std::u16string>{u"Speed", u"Mode"}));
    EXPECT_TRUE(editor.Project().IsModified());
    EXPECT_TRUE(editor.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndByKeys, ApplicationMenuPresets, ::testing::Values(Route::Mouse, Route::Keys),
                         [](const auto& info) { return info.param == Route::Mouse ? "Mouse" : "Keys"; });

TEST(ApplicationMenuPresetFiles, ADamagedFileIsNamedWithItsFaultAndChangesNothingMore)
{
    ProgramFolder program;
    writeFile(program.Presets() / "broken.dpst", "not a preset");
    writeFile(program.Presets() / "broken.dctags", "not a tags file");
    Editor editor(program);
    const std::u16string defaultSize = editor.Project().Settings().target.pageSize;
    ASSERT_NE(defaultSize, kPresetSize);

    // The project preset: New ran, the new project keeps its defaults.
    ASSERT_TRUE(editor.shell.app->Commands().execute(ToInt(CommandId::PageNew)));
    editor.shell.prompts.answers = {Prompts::Answer::No};
    ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
        choose(menu, CommandId::FileNew, ToInt(CommandId::PresetFirst), Route::Mouse);
    }));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return editor.shell.prompts.messages.size() == 2; }));
    std::vector<std::u16string> shown = editor.Shown();
    EXPECT_EQ(shown[0], kSaveQuestion);
    const std::u16string presetPath = (program.Presets() / "broken.dpst").u16string();
    EXPECT_NE(shown[1].find(presetPath), std::u16string::npos) << QString::fromStdU16String(shown[1]).toStdString();
    EXPECT_NE(shown[1].find(u"Failed to parse preset file."), std::u16string::npos);
    EXPECT_EQ(editor.Project().GetPageCount(), 1) << "New ran";
    EXPECT_EQ(editor.Project().Settings().target.pageSize, defaultSize);
    EXPECT_FALSE(editor.Project().IsModified());

    // The tag preset: the grid and the project stay as they were.
    CTagsModel& tags = editor.Project().Tags();
    ASSERT_TRUE(tags.SetName(tags.AddNumericTag(), u"Kept"));
    editor.Project().SetModified(false);
    editor.shell.prompts.messages.clear();
    ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
        choose(menu, CommandId::Controller, ToInt(CommandId::TagPresetFirst), Route::Keys);
    }));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return !editor.shell.prompts.messages.empty(); }));
    shown = editor.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find((program.Presets() / "broken.dctags").u16string()), std::u16string::npos);
    EXPECT_NE(shown[0].find(u"Failed to parse tags file."), std::u16string::npos);
    EXPECT_EQ(tagNames(editor.Project()), std::vector<std::u16string>{u"Kept"});
    EXPECT_FALSE(editor.Project().IsModified());
}

// The two preset sub-menus and the caption each opens with.
const struct {
    CommandId item;
    const char* caption;
} kPresetMenus[] = {{CommandId::FileNew, "New project with selected preset"},
                    {CommandId::Controller, "Presets with controller tags"}};

TEST(ApplicationMenuPresetFiles, TheSubMenusShowTheirCaptionsWhole)
{
    ProgramFolder program;
    program.WritePreset("p", kPresetSize);
    writeFile(program.Presets() / "t.dctags", kTagsFile);
    Editor editor(program);
    for (const auto& expected : kPresetMenus) {
        QAction* item = itemOf(editor.Ribbon().ApplicationMenu(), ToInt(expected.item));
        ASSERT_NE(item, nullptr);
        QMenu* sub = item->menu();
        ASSERT_NE(sub, nullptr);
        ASSERT_FALSE(sub->actions().isEmpty());
        EXPECT_EQ(sub->actions().front()->text(), QString::fromUtf8(expected.caption));
        sub->ensurePolished();
        EXPECT_GT(sub->sizeHint().width(), QFontMetrics(sub->font()).horizontalAdvance(QString::fromUtf8(expected.caption)))
            << expected.caption;
    }
}

// The sub-menus show their captions when there is nothing to offer: the folder empty or
// missing. A caption a menu leaves out has no room in it and paints nothing.
class PresetSubMenuCaptions : public ::testing::TestWithParam<PresetsFolder> {};

TEST_P(PresetSubMenuCaptions, ShowOverNoPresets)
{
    ProgramFolder program(GetParam());
    Editor editor(program);
    for (const auto& expected : kPresetMenus) {
        SCOPED_TRACE(expected.caption);
        ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
            QAction* parent = itemOf(menu, ToInt(expected.item));
            ASSERT_NE(parent, nullptr);
            ASSERT_TRUE(parent->isEnabled());
            hoverOpen(menu, *parent);
            if (HasFatalFailure())
                return;
            QMenu& sub = *parent->menu();
            ASSERT_EQ(sub.actions().size(), 1);
            QAction* caption = sub.actions().front();
            EXPECT_EQ(caption->text(), QString::fromUtf8(expected.caption));
            EXPECT_FALSE(caption->isEnabled() && !caption->isSeparator()) << "a caption is nothing to choose";
            const QRect place = sub.actionGeometry(caption);
            ASSERT_GT(place.height(), 0) << "the caption has no room";
            // Its text stands out from the menu's background.
            const QImage shown = sub.grab().toImage();
            const QRgb background = shown.pixel(place.right() - 2, place.center().y());
            int inked = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    inked += std::abs(qGray(shown.pixel(x, y)) - qGray(background)) > 64;
            EXPECT_GT(inked, 40) << "the caption paints no text";
            sub.close();
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(EmptyAndMissing, PresetSubMenuCaptions,
                         ::testing::Values(PresetsFolder::Made, PresetsFolder::Missing),
                         [](const auto& info) { return info.param == PresetsFolder::Made ? "Empty" : "Missing"; });

std::u16string sizeName(const char16_t* size) { return std::u16string(size); }

// The program folder as the build lays it: one project preset per size of the page-size
// box with the project's defaults but its size; no tag lists and no working preset.
TEST(ShippedPresets, OnePerPageSizeWithTheProjectsDefaults)
{
    std::set<fs::path> expected;
    for (const char16_t* size : kRibbonPageSizes)
        expected.insert(fs::path(sizeName(size) + u".dpst"));
    std::set<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(programPath("presets")))
        found.insert(entry.path().filename());
    EXPECT_EQ(found, expected);
    for (const char16_t* size : kRibbonPageSizes) {
        SCOPED_TRACE(QString::fromUtf16(size).toStdString());
        // Every setting differs at first, so each one read shows.
        CTargetSettings read{u"100x100", 0, 8, 0, 64, 23};
        ASSERT_EQ(CPreset::ReadPreset(programPath("presets") / fs::path(sizeName(size) + u".dpst"), read), u"");
        CTargetSettings expectedSettings;
        expectedSettings.pageSize = size;
        EXPECT_EQ(read, expectedSettings);
    }
}

// A fresh program folder: New lists the built presets, and one of them starts a new project
// of its size.
TEST(ShippedPresets, NewListsThemAndOneStartsAProjectOfItsSize)
{
    Editor editor(programPath(""));
    QAction* item = itemOf(editor.Ribbon().ApplicationMenu(), ToInt(CommandId::FileNew));
    ASSERT_NE(item, nullptr);
    std::set<QString> listed;
    int chosen = 0;
    for (QAction* action : item->menu()->actions()) {
        if (!action->data().isValid())
            continue;
        listed.insert(action->text());
        if (action->text() == QStringLiteral("640x480"))
            chosen = action->data().toInt();
    }
    std::set<QString> sizes;
    for (const char16_t* size : kRibbonPageSizes)
        sizes.insert(QString::fromUtf16(size));
    EXPECT_EQ(listed, sizes);
    ASSERT_NE(chosen, 0);

    ASSERT_NE(editor.Project().GetPageSize(), CPageSize::Parse(u"640x480"));
    editor.shell.prompts.answers = {Prompts::Answer::Yes};
    ASSERT_TRUE(withApplicationMenu(editor.Ribbon(), [&](CRibbonApplicationMenu& menu) {
        choose(menu, CommandId::FileNew, chosen, Route::Mouse);
    }));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return editor.Project().GetPageSize() == CPageSize::Parse(u"640x480"); }))
        << "the preset never reached the project";
    EXPECT_EQ(editor.Project().Settings().target.pageSize, u"640x480");
    EXPECT_EQ(editor.Project().GetPageCount(), 1);
    EXPECT_FALSE(editor.Project().IsModified());
}

} // namespace
} // namespace vx::test
