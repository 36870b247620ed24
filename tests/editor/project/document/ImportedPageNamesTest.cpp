// Pages imported into a project whose names, or original names, the project's pages or
// the other imported pages have: every page ends with a name and an original name no
// other page has, and every reference of the imported pages (a page's "Go to page X", a
// window's "Referenced page") reaches the page it reached in its own project.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/document/CActionCompiler.h"
#include "editor/document/CActionScript.h"
#include "foundation/TextHelpers.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

using vx::test::ProjectHarness;
using vx::test::ValueOf;

// A page: its name, original name, the page its entering goes to and the page its
// window shows (none when empty).
struct PageText {
    const char* name;
    const char* original;
    const char* goesTo = "";
    const char* shows = "";
};

std::string document(std::initializer_list<PageText> pages)
{
    std::string text = R"(<project formatVersion="2">)";
    for (const PageText& page : pages) {
        text += std::string("<page><name>") + page.name + "</name><originalName>" + page.original + "</originalName>";
        if (*page.goesTo)
            text += std::string(R"(<actionScript>[{"command":"Go to page X","params":")") + page.goesTo
                + R"(","trigger":"On entering page","triggerParams":""}]</actionScript>)";
        if (*page.shows)
            text += std::string("<object><type>window</type><objectName>popup</objectName><refPage>") + page.shows
                + "</refPage></object>";
        text += "</page>";
    }
    return text + "</project>";
}

// The index of the page a reference reaches, -1 for none.
int32_t reached(const CProject& project, std::u16string_view reference)
{
    return reference.empty() ? -1 : project.FindPage(CActionCompiler::TrimArgument(reference), PageName::Original);
}

std::u16string goesTo(const CPage& page)
{
    const auto entries = CActionScript::Parse(wideToUtf8(ValueOf(page, u"Behavior", u"_Action script")), 2);
    return entries.empty() ? std::u16string() : entries.front().parameters;
}

struct ImportCase {
    const char* name;
    std::string project;
    std::string imported;
    // For each imported page, the index of the page its entering and its window reach
    // (-1 none, -2 it has none).
    std::vector<std::pair<int32_t, int32_t>> reaches;
};

void PrintTo(const ImportCase& row, std::ostream* out) { *out << row.name; }

class ImportedPageNames : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportedPageNames, EveryPageHasNamesOfItsOwnAndEveryReferenceItsPage)
{
    const ImportCase& row = GetParam();
    ProjectHarness harness;
    ASSERT_TRUE(harness.Read(row.project).ok());
    const int32_t before = harness.project->GetPageCount();
    ASSERT_TRUE(harness.Read(row.imported, ProjectReading::Import).ok());
    const CProject& project = *harness.project;
    ASSERT_EQ(project.GetPageCount(), before + int32_t(row.reaches.size()));

    std::set<std::u16string> names;
    std::set<std::u16string> originals;
    for (const auto& page : project.GetPages()) {
        EXPECT_TRUE(names.insert(page->GetName()).second) << "name " << wideToUtf8(page->GetName());
        EXPECT_TRUE(originals.insert(page->GetOriginalName()).second)
            << "original name " << wideToUtf8(page->GetOriginalName());
    }
    for (std::size_t i = 0; i < row.reaches.size(); ++i) {
        const CPage& page = project.GetPage(before + int32_t(i));
        SCOPED_TRACE(wideToUtf8(page.GetName()));
        const auto [entering, window] = row.reaches[i];
        if (entering != -2) {
            EXPECT_EQ(reached(project, goesTo(page)), entering) << wideToUtf8(goesTo(page));
        }
        if (window != -2) {
            ASSERT_EQ(page.GetObjectCount(), 1);
            const std::u16string shown = ValueOf(*page.GetObjects()[0], u"Behavior", u"Referenced page");
            EXPECT_EQ(reached(project, shown), window) << wideToUtf8(shown);
        }
    }
}

const ImportCase kImports[] = {
    {"ARenamedPageTakesNoOriginalNameOfAPageReadAfterIt",
     document({{"Page 1", "Page 1"}}),
     document({{"Page 1", "Page 1", "Page 2", "Page 1"}, {"Settings", "Page 2", "Page 1", "Page 2"}}),
     {{2, 1}, {1, 2}}},
    {"AKeptNameBecomesNoOriginalNameOfAnotherImportedPage",
     document({{"Page 1", "Page 1"}}),
     document({{"Start", "Page 1", "Start"}, {"Other", "Start", "Page 1", "Start"}}),
     {{2, -2}, {1, 2}}},
    {"AnOriginalNameTwiceInTheImportReachesTheFirstPage",
     document({{"Main", "Main"}}),
     document({{"A", "Main", "Main"}, {"B", "Main", "Main", "Main"}}),
     {{1, -2}, {1, 1}}},
    {"AReferenceToAPageGoneFromTheImportedProjectReachesNone",
     document({{"Page 1", "Page 1"}, {"Page 2", "Page 2"}}),
     document({{"Page 1", "Page 1", "Page 2", "Page 1"}}),
     {{-1, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImportedPageNames, ::testing::ValuesIn(kImports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportedPageNames, NamesTakenNowhereAndTheReferencesStayAsTheDocumentHasThem)
{
    ProjectHarness harness;
    ASSERT_TRUE(harness.Read(document({{"Main", "Main"}})).ok());
    ASSERT_TRUE(harness.Read(document({{"Alarms", "Page 7", "Page 9"}, {"Trends", "Page 9"}}), ProjectReading::Import).ok());
    const CPage& alarms = harness.project->GetPage(1);
    EXPECT_EQ(alarms.GetName(), u"Alarms");
    EXPECT_EQ(alarms.GetOriginalName(), u"Page 7");
    EXPECT_EQ(goesTo(alarms), u"Page 9");
    EXPECT_EQ(harness.project->GetPage(2).GetOriginalName(), u"Page 9");
}

TEST(ImportedPageNames, ADocumentWithTwoPagesOfOneOriginalNameLoadsAsBefore)
{
    ProjectHarness harness;
    ASSERT_TRUE(harness.Read(document({{"A", "X", "X"}, {"B", "X"}})).ok());
    const CProject& project = *harness.project;
    EXPECT_EQ(project.GetPage(0).GetOriginalName(), u"X");
    EXPECT_EQ(project.GetPage(1).GetOriginalName(), u"B");
    EXPECT_EQ(goesTo(project.GetPage(0)), u"X");
}

} // namespace
