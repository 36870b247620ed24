// A page the editor adds takes no name that an action or a window of the project still
// refers to: such a reference stays with the page that is gone, and never reaches the
// new one.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/objects/CEditorObject.h"
#include "editor/project/document/CProjectFile.h"
#include "foundation/TextHelpers.h"
#include "tests/editor/shell/commands/FrameCommandsHarness.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

using target::PageType;
using vx::test::FrameCommandsHarness;
using vx::test::SetValue;
using vx::test::ValueOf;

constexpr int32_t kWindow = 22;

std::u16string goTo(std::u16string_view page)
{
    return u"[{\"command\":\"Go to page X\",\"params\":\"" + std::u16string(page)
        + u"\",\"trigger\":\"On touch up\",\"triggerParams\":\"\"}]";
}

// "Page 1", whose script goes to "Page 2" and whose window shows "Page 3", pages that are
// gone; "Menu", whose script goes to "Menu 2" and to "Screen saver page", also gone.
struct ReferringProject : FrameCommandsHarness {
    ReferringProject()
    {
        CPage& first = project.AddPage();
        SetValue(first, u"Behavior", u"_Action script", goTo(u"Page 2"));
        std::unique_ptr<CEditorObject> window = CEditorObject::CreateObject(kWindow, &first);
        SetValue(*window, u"Behavior", u"Referenced page", u"Page 3");
        first.AddObject(std::move(window));
        CPage& menu = project.AddPage();
        menu.SetName(u"Menu");
        menu.SetOriginalName(u"Menu");
        SetValue(menu, u"Behavior", u"_Action script",
                 u"[{\"command\":\"Go to page X\",\"params\":\"Menu 2\",\"trigger\":\"On entering page\"},"
                 u"{\"command\":\"Go to page X\",\"params\":\"Screen saver page\",\"trigger\":\"On leaving page\"}]");
    }
};

struct NewPageCase {
    const char* what;
    std::function<bool(ReferringProject&)> command;
    int32_t index;   // where the new page stands
    std::u16string name;
};

TEST(NewPageNames, PagesTheCommandsAddAvoidTheNamesReferredTo)
{
    const auto run = [](CommandId id) { return [id](ReferringProject& h) { return h.Run(id); }; };
    const NewPageCase cases[] = {
        {"New page", run(CommandId::PageNew), 2, u"Page 4"},
        {"a new page of a type", [](ReferringProject& h) { return h.Run(CMainFrameCommands::kNewPageBase + 5); }, 2,
         u"Page 4"},
        {"Insert new page at top", run(CommandId::InsertPageAtTop), 0, u"Page 4"},
        {"Duplicate",
         [](ReferringProject& h) {
             h.frame.selectedPage = &h.project.GetPage(1);
             return h.Run(CommandId::DuplicatePage);
         },
         2, u"Menu 3"},
        {"the screen saver page", [](ReferringProject& h) {
             return h.Run(CMainFrameCommands::kNewPageBase + int32_t(PageType::ScreenSaver));
         },
         2, u"Screen 2"},
    };
    for (const NewPageCase& test : cases) {
        SCOPED_TRACE(test.what);
        ReferringProject h;
        ASSERT_TRUE(test.command(h));
        ASSERT_EQ(h.project.GetPageCount(), 3);
        const CPage& added = h.project.GetPage(test.index);
        EXPECT_EQ(added.GetName(), test.name);
        EXPECT_EQ(added.GetOriginalName(), test.name);
    }
}

TEST(NewPageNames, ImportedPagesTakeNewNamesWhereTheProjectRefersToTheirsAndKeepTheirOwnReferences)
{
    ReferringProject h;
    // "Page 2" goes to "Page 3"; the window of "Alarms" (originally "Page 3") shows "Page 2".
    const std::string imported = std::string(CProjectFile::kDeclaration)
        + R"(<project formatVersion="2"><page><name>Page 2</name><originalName>Page 2</originalName>)"
          R"(<actionScript>[{"command":"Go to page X","params":"Page 3","trigger":"On entering page"}]</actionScript>)"
          R"(</page><page><name>Alarms</name><originalName>Page 3</originalName><object><type>window</type>)"
          R"(<objectName>popup</objectName><refPage>Page 2</refPage></object></page></project>)";
    vx::test::TempDir folder;
    const std::filesystem::path file = folder / "imported.xml";
    vx::test::writeFile(file, imported);
    ASSERT_TRUE(CProjectFile::Open(h.project, file, ProjectReading::Import).ok());
    ASSERT_EQ(h.project.GetPageCount(), 4);

    const CPage& second = h.project.GetPage(2);
    const CPage& alarms = h.project.GetPage(3);
    EXPECT_EQ(second.GetName(), u"Page 4");
    EXPECT_EQ(second.GetOriginalName(), u"Page 4");
    EXPECT_EQ(alarms.GetName(), u"Alarms");
    EXPECT_EQ(alarms.GetOriginalName(), u"Alarms");
    EXPECT_NE(ValueOf(second, u"Behavior", u"_Action script").find(u"\"Alarms\""), std::u16string::npos)
        << wideToUtf8(ValueOf(second, u"Behavior", u"_Action script"));
    ASSERT_EQ(alarms.GetObjects().size(), 1u);
    EXPECT_EQ(ValueOf(*alarms.GetObjects().front(), u"Behavior", u"Referenced page"), u"Page 4");
    // The project's own references still name no page.
    EXPECT_EQ(h.project.FindPage(u"Page 2", PageName::Original), -1);
    EXPECT_EQ(h.project.FindPage(u"Page 3", PageName::Original), -1);
}

} // namespace
