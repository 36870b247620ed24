// The project document: round trips, older documents upgraded, imports staged and then
// committed with their tags and pages renamed, and merged tags followed everywhere.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/document/CActionScript.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/ProjectMessages.h"
#include "editor/project/tags/CProjectTags.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

using vx::test::ProjectHarness;
using vx::test::SetValue;
using vx::test::ValueOf;

// Object type indices passed to CEditorObject::CreateObject; kGraph is also the type an older
// document's "trend" object reads as, as the upgrade test checks.
constexpr int32_t kButton = 17;
constexpr int32_t kGraph = 15;
constexpr int32_t kKnob = 19;

// ValueOf gives UTF-16 text, while CActionScript::Parse takes UTF-8, so script values go through
// this before parsing.
std::string utf8(std::u16string_view text)
{
    return wideToUtf8(text);
}

// Creates an object of the given type index on the page, names it, and gives it a 100 by 50 box
// from left, top; with the defaults that is 10, 20 to 110, 70. It returns a reference to the
// object the page now holds.
CEditorObject& addObject(CPage& page, int32_t type, std::u16string_view name, int left = 10, int top = 20)
{
    auto object = CEditorObject::CreateObject(type, &page);
    CObjectNames::InitObjectName(*object, name);
    object->SetRect(left, top, left + 100, top + 50);
    return page.AddObject(std::move(object));
}

// Builds a one-entry action script in the JSON form the documents use, with empty trigger
// parameters; the texts are placed in the JSON as they are, with no escaping.
std::u16string script(std::u16string_view command, std::u16string_view params,
                      std::u16string_view trigger = u"On release")
{
    return u"[{\"command\":\"" + std::u16string(command) + u"\",\"params\":\"" + std::u16string(params)
        + u"\",\"trigger\":\"" + std::u16string(trigger) + u"\",\"triggerParams\":\"\"}]";
}

// Reads a page's or object's "_Action script" property under "Behavior" and parses it into
// entries.
std::vector<ActionEntry> entriesOf(const CSelectable& owner)
{
    return CActionScript::Parse(utf8(ValueOf(owner, u"Behavior", u"_Action script")), 2);
}

// The original name starts equal to the name, so references by original name reach the row. The
// size is 2 for "short" and 4 for every other type. The returned value is what the selection
// passed to MergeIdenticalTags is made of.
int addTag(CTagsModel& tags, std::u16string_view name, std::u16string_view address, std::u16string_view type = u"integer")
{
    CTagRow row;
    row.name = name;
    row.originalName = name;
    row.type = type;
    row.size = type == u"short" ? 2 : 4;
    row.address = CTagAddress::FromText(address);
    return tags.AddTag(row, IdenticalTags::Keep);
}

// Two pages, objects, tags and a script: the project most tests start from.
void buildProject(CProject& project)
{
    // Settings are changed in place and then announced with SettingsChanged. The "&" in the
    // password is there so the written document must escape it as "&amp;".
    CProjectSettings& settings = project.Settings();
    settings.target.pageSize = u"400x300";
    settings.password = u"pa&ss";
    project.SettingsChanged();
    addTag(project.Tags(), u"T1", u"10");
    // A second tag of a non-integer type, so the round trip must keep the type text "UTF-8".
    addTag(project.Tags(), u"S1", u"memory", u"UTF-8");
    // The first page added becomes "Page 1" and the second "Page 2", the name the page script
    // below goes to.
    CPage& main = project.AddPage(int32_t(target::PageType::Initial));
    // Made before the script refers to it: a new page takes no name a script refers to.
    CPage& second = project.AddPage();
    main.SetBackgroundColor(0x123456);
    SetValue(main, u"Behavior", u"_Action script", script(u"Go to page X", u"Page 2", u"On entering page"));
    // The "/" in the name is written as "&slash;" and must read back as "/".
    CEditorObject& button = addObject(main, kButton, u"ok/cancel");
    SetValue(button, u"Behavior", u"_Action script", script(u"Set tag", u"T1 = 5"));
    addObject(main, kKnob, u"knob", 200, 100);
    addObject(second, kGraph, u"trend");
}

// Write, read into a fresh harness, and write again. The second document must equal the first byte
// for byte, so any field the reader drops or the writer reorders fails here.
TEST(CProjectDocument, WrittenThenReadGivesTheSameDocument)
{
    ProjectHarness first;
    buildProject(*first.project);
    const std::string document = first.Document();
    ASSERT_FALSE(document.empty());
    EXPECT_NE(document.find("formatVersion=\"2\""), std::string::npos);
    EXPECT_NE(document.find("pa&amp;ss"), std::string::npos);
    EXPECT_NE(document.find("ok&slash;cancel"), std::string::npos);
    EXPECT_TRUE(first.output.Has(ProjectMessages::kSavingProject));
    // Saving reports its progress exactly twice, padded to the same width.
    EXPECT_EQ(first.output.progress, (std::vector<std::u16string>{u" 50 %", u"100 %"}));

    ProjectHarness second;
    ASSERT_TRUE(second.Read(document).ok());
    // A plain load of a current document asks the user nothing.
    EXPECT_TRUE(second.prompts.questions.empty());
    CProject& read = *second.project;
    EXPECT_EQ(read.Settings(), first.project->Settings());
    ASSERT_EQ(read.GetPageCount(), 2);
    // The Initial page reads back with type 2, the value an Initial page also has in the page-type
    // test.
    EXPECT_EQ(read.GetPage(0).GetPageType(), 2);
    EXPECT_EQ(read.GetPage(0).GetBackgroundColor(), 0x123456u);
    ASSERT_EQ(read.GetPage(0).GetObjectCount(), 2);
    EXPECT_EQ(CObjectNames::GetName(*read.GetPage(0).GetObjects()[0], NameKind::Current), u"ok/cancel");
    EXPECT_EQ(read.Tags().RowCount(), 2);
    EXPECT_EQ(read.Tags().Row(1).type, u"UTF-8");
    EXPECT_EQ(second.Document(), document);
}

// An older project: no formatVersion, "tag%d" rows, the type "trend", former action
// names, the page transparency in "int", and knob sizes in pixels.
constexpr std::string_view kOlderDocument = R"(<project pageSize="320x240">
	<tags><tag1>Level</tag1><tag2>Speed</tag2></tags>
	<page><name>Main</name><int>40</int><actionScript>[{"command":"Set tag X to value Y","params":"Level = 3","trigger":"On entering page","triggerParams":""},{"command":"Else compare","params":"","trigger":"On entering page","triggerParams":""}]</actionScript>
		<object><type>trend</type><posLeft>0</posLeft><posTop>0</posTop><posRight>100</posRight><posBottom>50</posBottom></object>
		<object><type>knob</type><posLeft>0</posLeft><posTop>0</posTop><posRight>100</posRight><posBottom>80</posBottom><tickSize>10</tickSize></object>
	</page>
</project>)";

TEST(CProjectDocument, OlderDocumentIsUpgradedOnReading)
{
    ProjectHarness harness;
    ASSERT_TRUE(harness.Read(kOlderDocument).ok());
    CProject& project = *harness.project;
    // A document with no formatVersion attribute counts as version 0, which turns on the upgrades
    // below.
    EXPECT_EQ(project.GetReadFormatVersion(), 0);
    ASSERT_EQ(project.Tags().RowCount(), 2);
    EXPECT_EQ(project.Tags().Row(0).name, u"Level");
    EXPECT_EQ(project.Tags().Row(1).name, u"Speed");
    CPage& page = project.GetPage(0);
    EXPECT_EQ(page.GetBackgroundTransparency(), 40);
    ASSERT_EQ(page.GetObjectCount(), 2);
    EXPECT_EQ(page.GetObjects()[0]->GetObjectTypeIndex(), kGraph);
    // Knob: 10 px of half the smaller side (40) is 25 %.
    EXPECT_EQ(ValueOf(*page.GetObjects()[1], u"Ticks & Labels", u"Tick size [%]"), u"25");

    const std::vector<ActionEntry> entries = entriesOf(page);
    ASSERT_EQ(entries.size(), 2u);
    // A non-zero action marks an entry read from a former command name; a current document gives 0
    // for the same text.
    EXPECT_EQ(entries[0].action, 14u);
    EXPECT_EQ(entries[0].commandText, u"Set tag");
    EXPECT_EQ(entries[0].parameters, u"Level = 3");
    // The former "Else compare" becomes "Else" with no parameters.
    EXPECT_EQ(entries[1].commandText, u"Else");

    const std::string written = harness.Document();
    EXPECT_NE(written.find("formatVersion=\"2\""), std::string::npos);
    EXPECT_NE(written.find("<type>graph</type>"), std::string::npos);
    // After the upgrade the document is written only in the current form: no former command names
    // and no "<int>" element.
    EXPECT_EQ(written.find("Set tag X to value Y"), std::string::npos);
    EXPECT_EQ(written.find("<int>"), std::string::npos);
    // Read again as a current document, nothing changes any more.
    ProjectHarness again;
    ASSERT_TRUE(again.Read(written).ok());
    EXPECT_EQ(again.Document(), written);
}

TEST(CProjectDocument, CurrentDocumentKeepsFormerNamesItDoesNotKnow)
{
    ProjectHarness harness;
    const std::string document = R"(<project formatVersion="2"><page><name>P</name><actionScript>)"
                                 R"([{"command":"Set tag X to value Y","params":"a","trigger":"On press","triggerParams":""}])"
                                 R"(</actionScript></page></project>)";
    ASSERT_TRUE(harness.Read(document).ok());
    const std::vector<ActionEntry> entries = entriesOf(harness.project->GetPage(0));
    ASSERT_EQ(entries.size(), 1u);
    // In a version 2 document the former command text is kept verbatim and is not mapped to an
    // action.
    EXPECT_EQ(entries[0].action, 0u) << "a current document has no former names";
    EXPECT_EQ(entries[0].commandText, u"Set tag X to value Y");
}

// Each broken document is read into a full project. The read must fail with the given project and
// page status, and the project must write exactly as before, so a refused read changes nothing.
TEST(CProjectDocument, MissingRequiredElementsFailAndLeaveTheProjectAsItWas)
{
    const struct {
        std::string_view document;
        ProjectReadStatus status;
        PageReadStatus page;
    } cases[] = {
        {"<projects/>", ProjectReadStatus::NoProjectElement, PageReadStatus::Ok},
        {"<project><page><pageType>Normal</pageType></page></project>", ProjectReadStatus::PageRefused,
         PageReadStatus::MissingName},
        {"<project><page><name>A</name><object><posLeft>1</posLeft></object></page></project>",
         ProjectReadStatus::PageRefused, PageReadStatus::MissingObjectType},
        {"<project><page><name>A</name><object><type>rectangle</type></object></page></project>",
         ProjectReadStatus::PageRefused, PageReadStatus::UnknownObjectType},
    };
    for (const auto& c : cases) {
        ProjectHarness harness;
        buildProject(*harness.project);
        const std::string before = harness.Document();
        // Both a load and an import must refuse the document in the same way.
        for (const ProjectReading reading : {ProjectReading::Load, ProjectReading::Import}) {
            const ProjectReadResult result = harness.Read(c.document, reading);
            EXPECT_EQ(result.status, c.status) << c.document;
            EXPECT_EQ(result.pageStatus, c.page) << c.document;
            EXPECT_EQ(harness.Document(), before) << c.document;
        }
    }
}

// A second project of its own tags and pages, imported into the first.
std::string importedDocument(std::u16string_view pageSize, int tagAddress)
{
    // The imported project reuses "T1" and "Page 1", names the first project already has. With
    // tagAddress 10 its T1 is identical to the first project's T1; any other value gives it
    // address 20, so it is a different tag under the same name.
    ProjectHarness other;
    CProject& project = *other.project;
    project.Settings().target.pageSize = pageSize;
    project.SettingsChanged();
    addTag(project.Tags(), u"T1", tagAddress == 10 ? u"10" : u"20");
    addTag(project.Tags(), u"T9", u"30");
    // The knob and page scripts here refer to "T1" and "Page 1", so they show whether references
    // follow the renames the import makes.
    CPage& start = project.AddPage(int32_t(target::PageType::Initial));   // "Page 1", as in the first project
    CEditorObject& knob = addObject(start, kKnob, u"dial", 40, 30);
    SetValue(knob, u"Data", u"Value tag", u"T1");
    SetValue(knob, u"Behavior", u"_Action script", script(u"Increment tag", u"T1 += T9; max = 100"));
    SetValue(start, u"Behavior", u"_Action script", script(u"Go to page X", u"Page 1", u"On entering page"));
    project.AddPage(int32_t(target::PageType::Global));
    return other.Document();
}

TEST(CProjectDocument, ImportOfTheSamePageSizeAsksNothingButTheMergeAndAppendsThePages)
{
    ProjectHarness harness;
    buildProject(*harness.project);
    // The one queued answer accepts the merge question; a second question would find no answer.
    harness.prompts.answers = {PromptAnswer::Yes};   // merge identical tags
    ASSERT_TRUE(harness.Read(importedDocument(u"400x300", 10), ProjectReading::Import).ok());
    EXPECT_EQ(harness.prompts.questions, (std::vector<std::u16string>{std::u16string(CProjectTags::kMergeQuestion)}));
    CProject& project = *harness.project;
    // Two pages from the first project plus the imported Initial and Global pages make 4.
    ASSERT_EQ(project.GetPageCount(), 4);
    EXPECT_EQ(project.Settings().importCnt, 1);
    EXPECT_TRUE(project.IsImportedNotSaved());
    EXPECT_TRUE(project.IsModified());
    // An import marks the project modified and imported-but-unsaved, and the compiled target
    // stale.
    EXPECT_TRUE(project.IsTargetStale());

    // The imported "Page 1" meets both pages of the project and becomes "Page 3".
    CPage& imported = project.GetPage(2);
    EXPECT_EQ(imported.GetName(), u"Page 3");
    EXPECT_EQ(imported.GetOriginalName(), u"Page 3");
    EXPECT_TRUE(imported.GetPendingName().empty());
    // A second Initial page is a "Normal (Initial)" one; the Global page stays the only one.
    EXPECT_EQ(imported.GetPageType(), 7);
    // The imported Global page keeps type 3.
    EXPECT_EQ(project.GetPage(3).GetPageType(), 3);
    // Its script follows its new name; the first project's script is untouched.
    EXPECT_EQ(entriesOf(imported).at(0).parameters, u"Page 3");
    EXPECT_EQ(entriesOf(project.GetPage(0)).at(0).parameters, u"Page 2");

    // T1 is identical (same address) and merged; T9 is new.
    ASSERT_EQ(project.Tags().RowCount(), 3);
    EXPECT_EQ(project.Tags().Row(2).name, u"T9");
    EXPECT_EQ(ValueOf(*imported.GetObjects()[0], u"Data", u"Value tag"), u"T1");
    // The knob keeps its place and size.
    EXPECT_EQ(imported.GetObjects()[0]->GetRect().left, 40);
}

// With T1 at address 20 the imported tag is not identical. It is added as its own row with the
// original name "T1:2", and the knob's value tag and script are rewritten to that original name.
TEST(CProjectDocument, ImportedTagThatIsAnotherTagGetsANewNameAndItsReferencesFollow)
{
    ProjectHarness harness;
    buildProject(*harness.project);
    harness.prompts.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(harness.Read(importedDocument(u"400x300", 20), ProjectReading::Import).ok());
    CProject& project = *harness.project;
    // The rows are T1 and S1 from the first project, then the imported T1 and T9.
    ASSERT_EQ(project.Tags().RowCount(), 4);
    EXPECT_EQ(project.Tags().Row(2).name, u"T1");
    EXPECT_EQ(project.Tags().Row(2).originalName, u"T1:2");
    const CEditorObject& knob = *project.GetPage(2).GetObjects()[0];
    EXPECT_EQ(ValueOf(knob, u"Data", u"Value tag"), u"T1:2");
    EXPECT_EQ(entriesOf(knob).at(0).parameters, u"T1:2 += T9; max = 100");
    // The first project's references still reach its own T1.
    EXPECT_EQ(entriesOf(*project.GetPage(0).GetObjects()[0]).at(0).parameters, u"T1 = 5");
}

// A different page size first asks whether to adjust. "No" ends the import with ImportDeclined
// before anything changes, so the merge question is never asked.
TEST(CProjectDocument, ImportOfAnotherPageSizeAsksAndScalesOrChangesNothing)
{
    ProjectHarness declined;
    buildProject(*declined.project);
    const std::string before = declined.Document();
    declined.prompts.answers = {PromptAnswer::No};
    EXPECT_EQ(declined.Read(importedDocument(u"200x150", 10), ProjectReading::Import).status,
              ProjectReadStatus::ImportDeclined);
    EXPECT_EQ(declined.prompts.questions, (std::vector<std::u16string>{std::u16string(ProjectMessages::kAdjustPageSize)}));
    EXPECT_EQ(declined.Document(), before);

    ProjectHarness accepted;
    buildProject(*accepted.project);
    // "Yes" scales the import to 400x300 and "No" declines the merge.
    accepted.prompts.answers = {PromptAnswer::Yes, PromptAnswer::No};
    ASSERT_TRUE(accepted.Read(importedDocument(u"200x150", 10), ProjectReading::Import).ok());
    EXPECT_EQ(accepted.project->Settings().target.pageSize, u"400x300");
    const CDiagramRect rect = accepted.project->GetPage(2).GetObjects()[0]->GetRect();
    // Both sides double from 200x150 to 400x300, so the knob's 40, 30, 140, 80 becomes 80, 60,
    // 280, 160.
    EXPECT_EQ(rect.left, 80);
    EXPECT_EQ(rect.top, 60);
    EXPECT_EQ(rect.right, 280);
    EXPECT_EQ(rect.bottom, 160);
    // Not merged: the identical T1 is a row of its own, which references keep apart.
    EXPECT_EQ(accepted.project->Tags().RowCount(), 4);
}

// Two tags at the same address are merged into T1. Every reference to the removed Tcopy, in a
// property or in a script parameter, must now name T1.
TEST(CProjectDocument, MergedTagsAreFollowedByEveryPageAndObject)
{
    ProjectHarness harness;
    CProject& project = *harness.project;
    const int t1 = addTag(project.Tags(), u"T1", u"10");
    const int copy = addTag(project.Tags(), u"Tcopy", u"10");
    CPage& page = project.AddPage();
    SetValue(page, u"Behavior", u"_Action script", script(u"Compare tag", u"Tcopy == T1", u"On entering page"));
    CEditorObject& knob = addObject(page, kKnob, u"dial");
    SetValue(knob, u"Data", u"Value tag", u"Tcopy");
    // Clears the modified flag so the check below shows that the merge itself marks the project
    // modified.
    project.SetModified(false);

    const int selected[] = {t1, copy};
    project.Tags().MergeIdenticalTags(selected, t1);
    EXPECT_EQ(project.Tags().RowCount(), 1);
    EXPECT_EQ(ValueOf(knob, u"Data", u"Value tag"), u"T1");
    EXPECT_EQ(entriesOf(page).at(0).parameters, u"T1 == T1");
    EXPECT_TRUE(project.IsModified());
}

TEST(CProjectDocument, PageNamesAndSpecialPageTypes)
{
    ProjectHarness harness;
    CProject& project = *harness.project;
    CPage& first = project.AddPage(int32_t(target::PageType::Initial));
    CPage& second = project.AddPage();
    EXPECT_EQ(first.GetName(), u"Page 1");
    EXPECT_EQ(second.GetName(), u"Page 2");
    // MakeUniquePageName expects "Page 1" to become "Page 3", because "Page 1" and "Page 2" are
    // both taken. "Setup screen" becomes "Setup 2", and " lead" keeps its leading blank and gets "
    // 2".
    EXPECT_EQ(project.MakeUniquePageName(u"Page 1"), u"Page 3");
    EXPECT_EQ(project.MakeUniquePageName(u"Setup screen"), u"Setup 2");
    EXPECT_EQ(project.MakeUniquePageName(u" lead"), u" lead 2");

    // Making the second page Initial turns the former Initial page into type 1, so only one page
    // stays Initial.
    second.SetPageType(int32_t(target::PageType::Initial));
    project.EnforceUniquePageType(second);
    EXPECT_EQ(first.GetPageType(), 1);
    EXPECT_EQ(second.GetPageType(), 2);

    // Only the current name changes; the original name stays "Page 2".
    second.SetName(u"Renamed");
    std::u16string name = u"Renamed";
    // ResolvePageName turns a current name into that page's original name, and
    // ResolvePageOriginalName turns it back.
    EXPECT_TRUE(project.ResolvePageName(name));
    EXPECT_EQ(name, u"Page 2");
    EXPECT_TRUE(project.ResolvePageOriginalName(name));
    EXPECT_EQ(name, u"Renamed");
    name = u"nowhere";
    // An unknown name still returns true but is emptied.
    EXPECT_TRUE(project.ResolvePageName(name));
    EXPECT_EQ(name, u"");
}

TEST(CProjectDocument, PagesOfOneNameAreNumberedInTheirOrder)
{
    // 200 pairs of "Screen" and "Screen 5": every repeat gets the next free number, and 5 is
    // skipped because the second page holds it. All 400 pages end with distinct names.
    std::string document = "<project>";
    for (int i = 0; i < 200; ++i)
        document += "<page><name>Screen</name></page><page><name>Screen 5</name></page>";
    document += "</project>";
    ProjectHarness harness;
    ASSERT_TRUE(harness.Read(document).ok());
    CProject& project = *harness.project;
    ASSERT_EQ(project.GetPageCount(), 400);
    EXPECT_EQ(project.GetPage(0).GetName(), u"Screen");
    EXPECT_EQ(project.GetPage(1).GetName(), u"Screen 5");
    EXPECT_EQ(project.GetPage(2).GetName(), u"Screen 2");
    EXPECT_EQ(project.GetPage(3).GetName(), u"Screen 3");
    EXPECT_EQ(project.GetPage(4).GetName(), u"Screen 4");
    EXPECT_EQ(project.GetPage(5).GetName(), u"Screen 6");
    std::set<std::u16string> names;
    for (const auto& page : project.GetPages())
        names.insert(page->GetName());
    EXPECT_EQ(names.size(), 400u);
}

TEST(ProjectMessages, PercentagesOfLargeCountsAreTakenInSixtyFourBits)
{
    // 3,000,000,000 times 100 exceeds 32 bits, so this gives 75 only when the product is taken in
    // 64 bits. A total of 0 gives 0 rather than dividing.
    EXPECT_EQ(ProjectMessages::Percent(3'000'000'000ull, 4'000'000'000ull), 75);
    EXPECT_EQ(ProjectMessages::Percent(5, 0), 0);
    // The text pads the number to three characters before " %".
    EXPECT_EQ(ProjectMessages::PercentText(7), u"  7 %");
    EXPECT_EQ(ProjectMessages::PercentText(100), u"100 %");
}

// While a download runs, WriteXml refuses: it returns false, adds nothing to the element, and
// shows the download-in-progress message once.
TEST(CProjectDocument, NothingIsWrittenWhileADownloadRuns)
{
    ProjectHarness harness;
    buildProject(*harness.project);
    harness.project->SetDownloading(true);
    DXMLElement document;
    EXPECT_FALSE(harness.project->WriteXml(document));
    EXPECT_EQ(document.getChildCount(), 0);
    EXPECT_EQ(harness.prompts.messages, (std::vector<std::u16string>{std::u16string(ProjectMessages::kDownloadInProgress)}));
}

} // namespace
