// Page references are compiled by original name only. A document older than the current
// format may refer to a page by its name, as older editors allowed: reading it turns such
// a reference into the page's original name. A current document is read as it is, and a
// reference to no page's original name stops the compile.

#include <gtest/gtest.h>

#include <string>

#include "editor/project/compile/CProjectCompiler.h"
#include "foundation/TextHelpers.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

using vx::test::ProjectHarness;
using vx::test::ValueOf;

// "Start" (originally "Page 1") holds a button "go" that goes to reference and a window
// "popup" that shows it; "Setup" was "Page 2"; "Page 2" was "Page 3".
std::string panel(const char* formatVersion, const std::string& reference)
{
    return std::string("<project ") + formatVersion + R"( pageSize="320x240">)"
        + R"(<page><name>Start</name><originalName>Page 1</originalName><pageType>Initial</pageType>)"
          R"(<object><type>button</type><objectName>go</objectName><posLeft>10</posLeft><posTop>10</posTop>)"
          R"(<posRight>110</posRight><posBottom>60</posBottom><actionScript>[{"command":"Go to page X","params":")"
        + reference
        + R"(","trigger":"On press","triggerParams":""}]</actionScript></object>)"
          R"(<object><type>window</type><objectName>popup</objectName><posLeft>10</posLeft><posTop>80</posTop>)"
          R"(<posRight>110</posRight><posBottom>160</posBottom><refPage>)"
        + reference
        + R"(</refPage></object></page>)"
          R"(<page><name>Setup</name><originalName>Page 2</originalName></page>)"
          R"(<page><name>Page 2</name><originalName>Page 3</originalName></page></project>)";
}

struct SettlingCase {
    const char* what;
    const char* formatVersion;
    std::string reference;
    std::u16string settled;   // what both references hold once read
    bool compiles;
};

TEST(PageReferenceSettling, OlderDocumentsTakeOriginalNamesWhereTheyNamedAPageByItsName)
{
    const SettlingCase cases[] = {
        {"older: a page's name", R"(formatVersion="1")", "Setup", u"Page 2", true},
        {"older, no version: a page's name", "", "Start", u"Page 1", true},
        {"older: an original name wins over a name", R"(formatVersion="1")", "Page 2", u"Page 2", true},
        {"older: blanks around a page's name", R"(formatVersion="1")", " Setup ", u"Page 2", true},
        {"older: no page", R"(formatVersion="1")", "Gone", u"Gone", false},
        {"current: a page's name is no reference", R"(formatVersion="2")", "Setup", u"Setup", false},
    };
    for (const SettlingCase& test : cases) {
        SCOPED_TRACE(test.what);
        ProjectHarness harness;
        ASSERT_TRUE(harness.Read(panel(test.formatVersion, test.reference)).ok());
        CProject& project = *harness.project;
        ASSERT_EQ(project.GetPageCount(), 3);
        // The pages keep the names the document gives them.
        EXPECT_EQ(project.GetPage(2).GetName(), u"Page 2");
        EXPECT_EQ(project.GetPage(2).GetOriginalName(), u"Page 3");

        const auto& objects = project.GetPage(0).GetObjects();
        ASSERT_EQ(objects.size(), 2u);
        const std::u16string script = ValueOf(*objects[0], u"Behavior", u"_Action script");
        EXPECT_NE(script.find(u"\"" + test.settled + u"\""), std::u16string::npos) << wideToUtf8(script);
        EXPECT_EQ(ValueOf(*objects[1], u"Behavior", u"Referenced page"), test.settled);

        harness.output.lines.clear();
        (void)CProjectCompiler::Compile(project);
        EXPECT_EQ(harness.output.Has(u"Error in go object: Invalid page number"), !test.compiles);
        EXPECT_EQ(harness.output.Has(u"Error in popup object: Invalid page number (object property"), !test.compiles);
    }
}

} // namespace
