// A project imported through the real editor whose pages' names and original names meet
// those of the open project both ways: an imported page renamed would take the original
// name of a page read after it, and an imported page keeping its name would give it as
// original name to a page whose original name another imported page has. Every page ends
// with names of its own, the actions pane shows each button's page, and in the target
// Generate writes every button goes to the page it went to in the imported project.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/views/actions/CActionsBar.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetActions.h"
#include "foundation/target/TargetPage.h"
#include "tests/editor/shell/path/ActionsPanePath.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

namespace fs = std::filesystem;

using vx::test::EditorWithProject;

struct ImportedPage {
    const char* name;
    const char* original;
    const char* button;
    const char* goesTo;   // an original name of the imported project
};

// "go" on Page 1 goes to Settings, stored by its original name "Page 2"; "menu" on Menu
// (originally "Alarms", which the open project has) goes to Other (originally "Menu").
constexpr ImportedPage kImported[] = {
    {"Page 1", "Page 1", "go", "Page 2"},
    {"Settings", "Page 2", "back", "Page 1"},
    {"Menu", "Alarms", "menu", "Menu"},
    {"Other", "Menu", "up", "Alarms"},
};

std::string importedDocument()
{
    std::string text = std::string(CProjectFile::kDeclaration) + R"(<project formatVersion="2" pageSize="800x480">)";
    for (const ImportedPage& page : kImported)
        text += std::string("<page><name>") + page.name + "</name><originalName>" + page.original
            + "</originalName><object><type>button</type><objectName>" + page.button
            + "</objectName><posLeft>20</posLeft><posTop>300</posTop><posRight>160</posRight><posBottom>360</posBottom>"
              R"(<actionScript>[{"command":"Go to page X","params":")"
            + page.goesTo + R"(","trigger":"On touch up","triggerParams":""}]</actionScript></object></page>)";
    return text + "</project>";
}

uint32_t word(const std::string& bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        return 0xFFFFFFFF;
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

// For every "page" chunk in order: the page its first object's first "Go to page X" goes
// to, -1 without one.
std::vector<int32_t> goToPages(const std::string& bytes)
{
    std::vector<int32_t> pages;
    constexpr std::size_t kFirstChunk = 12, kChunkHeader = 12;
    for (std::size_t at = kFirstChunk; at + kChunkHeader <= bytes.size(); at += 8 + word(bytes, at + 4)) {
        if (bytes.compare(at, 4, "page") != 0)
            continue;
        const std::size_t data = at + kChunkHeader;
        const std::size_t record = word(bytes, data + target::PageHeader::kFirstRecordOffsetOffset);
        const std::size_t block = record + word(bytes, record + target::ObjectRecordHeader::kActionBlockOffsetOffset);
        // Groups, trigger, actions, then the action: number, argument bytes, the page.
        const bool goes = word(bytes, block) >= 1 && word(bytes, block + 8) >= 1
            && word(bytes, block + 12) == uint32_t(target::ActionNumber::GoToPage);
        pages.push_back(goes ? int32_t(word(bytes, block + 20)) : -1);
    }
    return pages;
}

TEST(ImportedPageLinks, EveryImportedButtonGoesToItsOwnPageInTheEditorAndInTheTarget)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    CPage& alarms = e.Project().AddPage();
    alarms.SetName(u"Alarms");
    alarms.SetOriginalName(u"Alarms");
    e.Frame().RebuildProjectTree(&e.Project().GetPage(0));
    ASSERT_TRUE(e.Settle());

    const fs::path imported = e.dir / "imported.vxp";
    vx::test::writeFile(imported, CProjectFile::Wrap(importedDocument()));
    e.shell.prompts.fileAnswers.push_back(QString::fromStdString(imported.string()));
    ASSERT_TRUE(e.Run(CommandId::Import));
    e.Idle();
    ASSERT_EQ(e.Project().GetPageCount(), 6);

    std::set<std::u16string> names;
    std::set<std::u16string> originals;
    for (const auto& page : e.Project().GetPages()) {
        EXPECT_TRUE(names.insert(page->GetName()).second) << wideToUtf8(page->GetName());
        EXPECT_TRUE(originals.insert(page->GetOriginalName()).second) << wideToUtf8(page->GetOriginalName());
    }
    // The pages the imported buttons go to, by index: go, back, menu, up.
    const int32_t settings = 3, renamedFirst = 2, other = 5, menu = 4;
    EXPECT_EQ(e.Project().GetPage(settings).GetName(), u"Settings");
    EXPECT_EQ(e.Project().GetPage(other).GetName(), u"Other");
    const int32_t expected[] = {settings, renamedFirst, other, menu};

    // Each imported page opened, its button clicked: the actions pane names its page.
    for (int32_t i = 0; i < 4; ++i) {
        CPage& page = e.Project().GetPage(2 + i);
        SCOPED_TRACE(wideToUtf8(page.GetName()));
        (void)e.Frame().OpenPage(page);
        ASSERT_TRUE(vx::test::ShellHarness::runUntil(
            [&] { return e.View() && e.View()->GetPage() && e.View()->GetPage()->GetSerial() == page.GetSerial(); }));
        QTest::mouseClick(e.Canvas(), Qt::LeftButton, {}, e.OnCanvas(80, 330));
        e.Idle();
        ASSERT_EQ(e.View()->GetContainer().GetSelectCount(), 1);
        CActionsEditor& grid = e.Frame().ActionsBar()->Editor();
        ASSERT_NE(grid.EntryItem(0), nullptr);
        EXPECT_EQ(grid.EntryItem(0)->text(CActionsEditor::ParametersColumn),
                  QString::fromStdU16String(e.Project().GetPage(expected[i]).GetName()));
    }

    const fs::path target = e.dir / "panel.ddd";
    e.shell.prompts.fileAnswers.push_back(QString::fromStdString(target.string()));
    ASSERT_TRUE(e.Run(CommandId::GenerateBinary));
    ASSERT_TRUE(fs::exists(target)) << e.Frame().OutputBar().Text().toStdString();
    const std::vector<int32_t> pages = goToPages(vx::test::readFile(target));
    ASSERT_EQ(pages.size(), 6u);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(pages[std::size_t(2 + i)], expected[i]) << kImported[i].button;
}

} // namespace
