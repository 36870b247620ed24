// A page reference after the pages were renamed, through the project, its saved file and
// vx-compile as a separate process: the reference keeps the original name of the page
// it was made for and reaches that page whatever names the pages have by now.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/project/document/CProjectFile.h"
#include "foundation/target/TargetActions.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

namespace fs = std::filesystem;

using vx::test::ProjectHarness;

// Three pages as the editor makes them; "Page 1" holds a button whose press goes to the
// page named reference.
std::string panel(const std::string& reference)
{
    std::string document = R"(<project formatVersion="2" pageSize="320x240">)";
    for (int page = 1; page <= 3; ++page) {
        const std::string name = "Page " + std::to_string(page);
        document += "<page><name>" + name + "</name><originalName>" + name + "</originalName><pageType>"
            + (page == 1 ? "Initial" : "Normal") + "</pageType>";
        if (page == 1)
            document += R"(<object><type>button</type><objectName>go</objectName><posLeft>10</posLeft>)"
                        R"(<posTop>10</posTop><posRight>110</posRight><posBottom>60</posBottom><actionScript>)"
                        R"([{"command":"Go to page X","params":")" + reference
                + R"(","trigger":"On press","triggerParams":""}]</actionScript></object>)";
        document += "</page>";
    }
    return document + "</project>";
}

// What the project pane does with a new page name: refused when a page has it already.
bool rename(CProject& project, int32_t index, std::u16string_view name)
{
    if (project.FindPage(name, PageName::Current) >= 0)
        return false;
    project.GetPage(index).SetName(name);
    return true;
}

// The page index of the one "Go to page X" of a press in the target: the trigger group
// (press, one action), then the action (number, 4 argument bytes, the page).
std::optional<uint32_t> goToPageIndex(const std::string& target)
{
    const uint32_t group[] = {uint32_t(target::TriggerNumber::Press), 1, uint32_t(target::ActionNumber::GoToPage), 4};
    std::string pattern(sizeof group, '\0');
    std::memcpy(pattern.data(), group, sizeof group);
    const std::size_t found = target.find(pattern);
    if (found == std::string::npos || found + pattern.size() + 4 > target.size()
        || target.find(pattern, found + 1) != std::string::npos)
        return std::nullopt;
    uint32_t page = 0;
    std::memcpy(&page, target.data() + found + pattern.size(), sizeof page);
    return page;
}

struct RenameCase {
    const char* what;
    std::vector<std::pair<int32_t, std::u16string>> renames;
    std::string reference;   // as the script stores it
    int32_t page;            // the page the press goes to; -1: none, the compile fails
};

TEST(PageReferences, AReferenceReachesItsPageAfterRenamesSaveAndReopen)
{
    const RenameCase cases[] = {
        {"no rename", {}, "Page 2", 1},
        {"the page referred to renamed", {{1, u"Setup"}}, "Page 2", 1},
        {"another page given the old name of the page referred to", {{1, u"Setup"}, {0, u"Page 2"}}, "Page 2", 1},
        {"a later page given that name", {{1, u"Setup"}, {2, u"Page 2"}}, "Page 2", 1},
        {"an original name wins over a name", {{1, u"Setup"}, {0, u"Page 2"}}, "Page 1", 0},
        {"a reference to no page", {{1, u"Setup"}}, "Nowhere", -1},
    };
    for (const RenameCase& test : cases) {
        SCOPED_TRACE(test.what);
        vx::test::TempDir folder;
        ProjectHarness made;
        ASSERT_TRUE(made.Read(panel(test.reference)).ok());
        for (const auto& [index, name] : test.renames)
            ASSERT_TRUE(rename(*made.project, index, name));
        const fs::path file = folder / "panel.vxp";
        vx::test::writeFile(file, CProjectFile::Wrap(made.Document()));

        // Reopened, the pages keep both their names.
        ProjectHarness reopened;
        ASSERT_TRUE(CProjectFile::Open(*reopened.project, file, ProjectReading::Load).ok());
        ASSERT_EQ(reopened.project->GetPageCount(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(reopened.project->GetPage(i).GetName(), made.project->GetPage(i).GetName());
            EXPECT_EQ(reopened.project->GetPage(i).GetOriginalName(), made.project->GetPage(i).GetOriginalName());
        }

        const fs::path target = folder / "panel.ddd";
        const vx::test::ToolRun run = vx::test::runTool("vx-compile", {file.string(), target.string()}, folder.path());
        ASSERT_TRUE(run.finished) << "vx-compile did not end";
        if (test.page < 0) {
            EXPECT_EQ(run.status, 1) << run.out << run.err;
            EXPECT_NE(run.out.find("Error in go object: Invalid page number (action argument " + test.reference + ")"),
                      std::string::npos)
                << run.out;
            EXPECT_FALSE(fs::exists(target));
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(goToPageIndex(vx::test::readFile(target)), std::optional<uint32_t>(uint32_t(test.page)));
    }
}

} // namespace
