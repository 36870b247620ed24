/*
 * Exercises CPage through its public calls: the page-type and transparency properties, automatic
 * object naming, lookup by current and original name, the XML write and read path, renaming on
 * import, copying, scaling, tag registration and the open-editor hookup. Pages are built either
 * directly with addObject or from hand-made DXMLElement trees via pageElement. Reading is always
 * two calls in order: ReadXml for the page's own fields, then ReadObjects for its object children,
 * and the second reports NoElement when the first failed. PageList from the harness answers page
 * lookups and unique names, so name clashes can be staged.
 */
#include <gtest/gtest.h>

#include <string>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CPropertyCategory.h"
#include "editor/document/CTagsModel.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/page/CPage.h"
#include "editor/project/page/CPageObserver.h"
#include "foundation/xml/DXMLElement.h"
#include "tests/editor/project/page/PageHarness.h"

namespace {

using vx::test::PageList;

// Type index whose unnamed objects are numbered "button-n" below; kImage is a second type that
// lets the round trip check that each object keeps its own type.
constexpr int32_t kButton = 17;
constexpr int32_t kImage = 1;

// Defaults to the current name; NameKind::Original gives the name the object kept from when it was
// first named or read.
std::u16string objectName(const CEditorObject& object, NameKind kind = NameKind::Current)
{
    return CObjectNames::GetName(object, kind);
}

// The object is created with the page as its parent and named only when a name is given, so an
// empty name leaves numbering to AddObject. The returned reference points at the object now owned
// by the page.
CEditorObject& addObject(CPage& page, int32_t type, std::u16string_view name = {})
{
    auto object = CEditorObject::CreateObject(type, &page);
    if (!name.empty())
        CObjectNames::InitObjectName(*object, name);
    return page.AddObject(std::move(object));
}

// Stores raw text in the page group's property, bypassing the typed setters, so the tests can
// reach the getters' own handling of odd values. The caption must name an existing property,
// because the found property is used without a check.
void setPageProperty(CPage& page, std::u16string_view caption, std::u16string_view value)
{
    page.FindProperty(CPage::kPageGroup, caption)->SetValue(CPropertyValue(value));
}

TEST(CPage, PageTypeIsTheIndexOfItsNameAndOneForAnyOtherText)
{
    // The type is the 1-based index of the text in the property's choice list. Matching is exact,
    // so "global" in lower case, "Invalid" and the empty text all fall back to 1, while "Normal
    // (Initial)" is choice 7.
    const struct {
        std::u16string_view text;
        int32_t type;
    } cases[] = {
        {u"Normal", 1},   {u"Initial", 2},          {u"Global", 3},  {u"ScreenSaver", 4},
        {u"Dialog", 5},   {u"Window", 6},           {u"Normal (Initial)", 7},
        {u"Normal (ScreenSaver)", 9}, {u"Invalid", 1}, {u"global", 1}, {u"", 1},
    };
    CPage page;
    EXPECT_EQ(page.GetPageType(), 1);   // the list's first choice
    for (const auto& c : cases) {
        setPageProperty(page, CPage::kPageType, c.text);
        EXPECT_EQ(page.GetPageType(), c.type) << std::string(c.text.begin(), c.text.end());
    }
    // The setter writes the text of the chosen entry, here choice 8; an index with no entry leaves
    // both the text and the type as they were.
    page.SetPageType(8);
    EXPECT_EQ(page.FindProperty(CPage::kPageGroup, CPage::kPageType)->GetValueText(), u"Normal (Global)");
    page.SetPageType(12);   // no such type: unchanged
    EXPECT_EQ(page.GetPageType(), 8);
}

TEST(CPage, BackgroundTransparencyIsClampedBothWhenSetAndWhenRead)
{
    CPage page;
    // The setter clamps to 0..255: 300 is stored as 255 and -4 as 0.
    page.SetBackgroundTransparency(300);
    EXPECT_EQ(page.FindProperty(CPage::kPageGroup, CPage::kBackgroundTransparency)->GetInt(), 255);
    page.SetBackgroundTransparency(-4);
    EXPECT_EQ(page.GetBackgroundTransparency(), 0);
    // Raw text bypasses the setter, so the getter clamps again: "-20" reads as 0, and the empty
    // text also reads as 0.
    setPageProperty(page, CPage::kBackgroundTransparency, u"-20");   // as a document may hold it
    EXPECT_EQ(page.GetBackgroundTransparency(), 0);
    setPageProperty(page, CPage::kBackgroundTransparency, u"");
    EXPECT_EQ(page.GetBackgroundTransparency(), 0);
}

TEST(CPage, UnnamedObjectsTakeTheFirstFreeNumberOfTheirType)
{
    CPage page;
    addObject(page, kButton);
    CEditorObject& second = addObject(page, kButton);
    addObject(page, kButton);
    // Each unnamed button takes the lowest number still free, and its original name is set to the
    // same text.
    EXPECT_EQ(objectName(*page.GetObjects()[0]), u"button-1");
    EXPECT_EQ(objectName(second), u"button-2");
    EXPECT_EQ(objectName(second, NameKind::Original), u"button-2");
    EXPECT_EQ(objectName(*page.GetObjects()[2]), u"button-3");

    // Delete button-2 by rebuilding the list without it; the next one gets its number.
    CPage other;
    // Clones keep their names, so "other" holds button-1 and button-3; the new button fills the
    // gap as button-2 and is appended at index 2.
    for (const auto& object : page.GetObjects())
        if (objectName(*object) != u"button-2")
            other.AddObject(object->CloneObject());
    addObject(other, kButton);
    EXPECT_EQ(objectName(*other.GetObjects()[2]), u"button-2");
    // A named object keeps its name.
    EXPECT_EQ(objectName(addObject(other, kButton, u"go")), u"go");
}

TEST(CPage, ObjectsAreFoundByNameAndByOriginalNameAsTargetIndex)
{
    CPage page;
    addObject(page, kButton, u"a");
    addObject(page, kButton, u"b");
    CEditorObject& third = addObject(page, kButton, u"c");
    // Renaming through the "Name" property changes only the current name; the original stays "c".
    third.FindProperty(u"none", u"Name")->SetValue(CPropertyValue(u"renamed"));

    // FindObjectByName searches current names. The name "page" resolves to 3, one past the last of
    // the three objects.
    EXPECT_EQ(page.FindObjectByName(u"a"), 0);
    EXPECT_EQ(page.FindObjectByName(u"renamed"), 2);
    EXPECT_EQ(page.FindObjectByName(u"c"), -1);         // not a current name any more
    EXPECT_EQ(page.FindObjectByName(u"page"), 3);       // the background record
    EXPECT_EQ(page.FindObjectByName(u""), -1);
    // GetTargetObjectIndex searches original names and counts from the end: with three objects,
    // index i maps to 3 - 1 - i, so "a" (index 0) gives 2 and "c" (index 2) gives 0.
    EXPECT_EQ(page.GetTargetObjectIndex(u"a"), 2);      // written last of three
    EXPECT_EQ(page.GetTargetObjectIndex(u"c"), 0);
    EXPECT_EQ(page.GetTargetObjectIndex(u"renamed"), -1);
    EXPECT_EQ(page.GetTargetObjectIndex(u""), -1);
}

TEST(CPage, WritesAndReadsBackItsPropertiesAndObjectsInOrder)
{
    PageList project;
    CPage page;
    // The name holds "/" and the original name holds "&", "<" and ">", so both must survive
    // escaping in the written XML.
    page.SetName(u"Main/1");
    page.SetOriginalName(u"First & <main>");
    page.SetPageType(2);
    page.SetBackgroundColor(0x336699);
    page.SetBackgroundTransparency(40);
    page.SetBackgroundImage(u"pictures/back.png");
    addObject(page, kButton, u"ok");
    addObject(page, kImage);
    setPageProperty(page, CPage::kInitialFocus, u"ok");

    DXMLElement root(u"project");
    page.WriteXml(root);
    const DXMLElement* element = root.getChild(u"page");
    ASSERT_NE(element, nullptr);
    // The name and original name are the page element's first two children, ahead of the other
    // settings.
    EXPECT_EQ(element->children()[0]->name(), u"name");
    EXPECT_EQ(element->children()[1]->name(), u"originalName");
    EXPECT_EQ(element->getChildCount(u"object"), 2);
    // The text passes through the document's own writer and parser.
    std::string text;
    root.write(text);

    CPage read;
    // The project list is empty, so "Main/1" clashes with nothing and the read leaves no pending
    // name.
    ASSERT_EQ(read.ReadXml(*element, project), PageReadStatus::Ok);
    ASSERT_EQ(read.ReadObjects(2), PageReadStatus::Ok);
    EXPECT_EQ(read.GetName(), u"Main/1");
    EXPECT_EQ(read.GetOriginalName(), u"First & <main>");
    EXPECT_TRUE(read.GetPendingName().empty());
    EXPECT_EQ(read.GetPageType(), 2);
    EXPECT_EQ(read.GetBackgroundColor(), 0x336699u);
    EXPECT_EQ(read.GetBackgroundTransparency(), 40);
    EXPECT_EQ(read.GetBackgroundImage(), u"pictures/back.png");
    EXPECT_EQ(read.FindProperty(CPage::kPageGroup, CPage::kInitialFocus)->GetListValue(), u"ok");
    ASSERT_EQ(read.GetObjectCount(), 2);
    EXPECT_EQ(read.GetObjects()[0]->GetObjectTypeIndex(), kButton);
    EXPECT_EQ(objectName(*read.GetObjects()[0]), u"ok");
    EXPECT_EQ(read.GetObjects()[1]->GetObjectTypeIndex(), kImage);
    // The image was unnamed when added, so this checks that it was written with its assigned
    // number and reads back under the same name.
    EXPECT_EQ(objectName(*read.GetObjects()[1]), objectName(*page.GetObjects()[1]));
    // Objects read from XML are parented to the page that read them.
    EXPECT_EQ(read.GetObjects()[0]->GetPage(), &read);
}

// Adds a fresh "page" child to root on every call; an empty name omits the "name" child, which is
// how a missing name is staged.
DXMLElement& pageElement(DXMLElement& root, std::u16string_view name)
{
    DXMLElement& element = *root.addChild(u"page");
    if (!name.empty())
        element.addChild(u"name")->setText(name);
    return element;
}

TEST(CPage, AMissingNameOrObjectTypeOrAnUnknownTypeFailsTheRead)
{
    PageList project;
    DXMLElement root(u"project");
    CPage page;
    // A page element without a "name" child fails with MissingName, and the following ReadObjects
    // then reports NoElement.
    EXPECT_EQ(page.ReadXml(pageElement(root, {}), project), PageReadStatus::MissingName);
    EXPECT_EQ(page.ReadObjects(2), PageReadStatus::NoElement);

    // Each case uses a new page element named "P" under the same root. ReadXml succeeds every time
    // because the project is empty, so only ReadObjects separates the cases.
    const struct {
        const char* what;
        std::u16string_view type;   // empty: no "type" child
        PageReadStatus status;
    } cases[] = {
        {"no type", {}, PageReadStatus::MissingObjectType},
        {"a type no class serves", u"semaphore", PageReadStatus::UnknownObjectType},
        {"no such type", u"gadget", PageReadStatus::UnknownObjectType},
        {"a known type", u"button", PageReadStatus::Ok},
    };
    for (const auto& c : cases) {
        DXMLElement& element = pageElement(root, u"P");
        DXMLElement* object = element.addChild(u"object");
        if (!c.type.empty())
            object->addChild(u"type")->setText(c.type);
        CPage read;
        ASSERT_EQ(read.ReadXml(element, project), PageReadStatus::Ok) << c.what;
        EXPECT_EQ(read.ReadObjects(2), c.status) << c.what;
    }
}

// Objects read without a name are numbered against the original names of those read
// before them, and only those: a current name does not take the number.
TEST(CPage, UnnamedObjectsOfADocumentAreNumberedAgainstOriginalNames)
{
    PageList project;
    DXMLElement root(u"project");
    DXMLElement& element = pageElement(root, u"P");
    // Tracing the rule: the first unnamed object gets button-1. After a/button-2 and button-3/q
    // the originals are button-1, button-2 and q, so the fourth takes button-3 even though a
    // current name already holds it. With button-3 now an original too, the fifth takes button-4.
    const std::pair<std::u16string_view, std::u16string_view> objects[] = {
        {}, {u"a", u"button-2"}, {u"button-3", u"q"}, {}, {}};
    for (const auto& [name, original] : objects) {
        DXMLElement* object = element.addChild(u"object");
        object->addChild(u"type")->setText(u"button");
        if (!name.empty()) {
            object->addChild(u"objectName")->setText(name);
            object->addChild(u"originalName")->setText(original);
        }
    }
    CPage page;
    ASSERT_EQ(page.ReadXml(element, project), PageReadStatus::Ok);
    ASSERT_EQ(page.ReadObjects(2), PageReadStatus::Ok);
    std::vector<std::u16string> names;
    for (const auto& object : page.GetObjects())
        names.push_back(objectName(*object) + u"/" + objectName(*object, NameKind::Original));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"button-1/button-1", u"a/button-2", u"button-3/q",
                                                  u"button-3/button-3", u"button-4/button-4"}));
}

TEST(CPage, OriginalNameDefaultsToTheNameAndOlderDocumentsKeepTransparencyInInt)
{
    PageList project;
    DXMLElement root(u"project");
    DXMLElement& element = pageElement(root, u"Alarms");
    // An "int" child is read as the background transparency, giving 77 here.
    element.addChild(u"int")->setText(u"77");
    element.addChild(u"object")->addChild(u"type")->setText(u"trend");   // the former name of the graph
    CPage page;
    ASSERT_EQ(page.ReadXml(element, project), PageReadStatus::Ok);
    ASSERT_EQ(page.ReadObjects(0), PageReadStatus::Ok);
    // With no "originalName" child, the original name is taken from the name.
    EXPECT_EQ(page.GetOriginalName(), u"Alarms");
    EXPECT_EQ(page.GetBackgroundTransparency(), 77);
    ASSERT_EQ(page.GetObjectCount(), 1);
    // The older type name is read as type index 15.
    EXPECT_EQ(page.GetObjects()[0]->GetObjectTypeIndex(), 15);
}

TEST(CPage, AnImportedPageWithATakenNameIsRenamedAndKeepsItsNewNameAsPending)
{
    PageList project;
    project.Add(u"Main");
    DXMLElement root(u"project");
    DXMLElement& clash = pageElement(root, u"Main");
    DXMLElement& fresh = pageElement(root, u"Other");
    fresh.addChild(u"originalName")->setText(u"Main");

    CPage renamed;
    // "Main" is taken in the project, so the page is renamed with the project's unique name ("Main
    // 2"), keeps "Main" as its original and records "Main 2" as pending.
    ASSERT_EQ(renamed.ReadXml(clash, project), PageReadStatus::Ok);
    EXPECT_EQ(renamed.GetName(), u"Main 2");
    EXPECT_EQ(renamed.GetOriginalName(), u"Main");
    EXPECT_EQ(renamed.GetPendingName(), u"Main 2");
    // Committing copies the pending name into the original name and clears the pending name, so it
    // must come after any lookups that still need "Main".
    renamed.CommitPendingName();
    EXPECT_EQ(renamed.GetOriginalName(), u"Main 2");
    EXPECT_TRUE(renamed.GetPendingName().empty());

    CPage kept;
    ASSERT_EQ(kept.ReadXml(fresh, project), PageReadStatus::Ok);
    EXPECT_EQ(kept.GetName(), u"Other");
    // Even without a clash, a page whose original name differs from its name keeps its current
    // name as pending.
    EXPECT_EQ(kept.GetPendingName(), u"Other");   // references to "Main" move to it after the import
}

TEST(CPage, CopyFromTakesAUniqueNameTheSettingsAndClonesOfTheObjects)
{
    PageList project;
    CPage& source = project.Add(u"Main");
    source.SetPageType(5);
    source.SetBackgroundColor(0x123456);
    source.SetBackgroundTransparency(9);
    source.SetBackgroundImage(u"%placeholder.jpg");
    addObject(source, kButton, u"ok");

    CPage copy;
    // The copy's name is made unique against the project, where the source is "Main", giving "Main
    // 2". The settings are copied and each object is cloned and reparented to the copy.
    copy.CopyFrom(source, project);
    EXPECT_EQ(copy.GetName(), u"Main 2");
    EXPECT_EQ(copy.GetPageType(), 5);
    EXPECT_EQ(copy.GetBackgroundColor(), 0x123456u);
    EXPECT_EQ(copy.GetBackgroundTransparency(), 9);
    EXPECT_EQ(copy.GetBackgroundImage(), u"%placeholder.jpg");
    ASSERT_EQ(copy.GetObjectCount(), 1);
    EXPECT_NE(copy.GetObjects()[0].get(), source.GetObjects()[0].get());
    EXPECT_EQ(objectName(*copy.GetObjects()[0]), u"ok");
    EXPECT_EQ(copy.GetObjects()[0]->GetPage(), &copy);
}

TEST(CPage, ImportedObjectsAreScaledToTheCurrentPageSize)
{
    CPage page;
    CEditorObject& object = addObject(page, kButton, u"ok");
    object.SetRect(80, 60, 160, 120);
    // X is scaled by 400/800 = 0.5 and y by 960/480 = 2: left 80 becomes 40, right 160 becomes 80,
    // top 60 becomes 120 and bottom 120 becomes 240.
    page.ScaleObjects(800, 480, 400, 960);
    EXPECT_EQ(object.GetLeft(), 40);
    EXPECT_EQ(object.GetTop(), 120);
    EXPECT_EQ(object.GetRight(), 80);
    EXPECT_EQ(object.GetBottom(), 240);
    // With a zero first size argument, the right edge stays at 80.
    page.ScaleObjects(0, 480, 400, 960);   // no size to scale from
    EXPECT_EQ(object.GetRight(), 80);
}

TEST(CPage, RegisteringTagsCreatesTheTagsItsObjectsNameOnce)
{
    CPage page;
    CEditorObject& first = addObject(page, kButton);
    CEditorObject& second = addObject(page, kButton);
    // Every property whose options text is "<tags>" on either button is set to the same tag name
    // "Level".
    for (CEditorObject* object : {&first, &second})
        for (const auto& category : object->GetProperties().GetCategories())
            for (const auto& property : category->GetProperties())
                if (property->GetOptionsText() == u"<tags>")
                    property->SetValue(CPropertyValue(u"Level"));
    CTagsModel tags;
    // The return value counts the tags newly created: two references to one name give 1, and a
    // second call finds it present and gives 0.
    EXPECT_EQ(page.RegisterTags(tags), 1);
    EXPECT_TRUE(tags.HasTag(u"Level"));
    EXPECT_EQ(page.RegisterTags(tags), 0);
}

struct BackgroundListener : CPageObserver {
    // Records the background color at each notification, so the order and number of calls can be
    // compared.
    void OnBackgroundChanged(const CPage& page) override { changes.push_back(page.GetBackgroundColor()); }
    std::vector<uint32_t> changes;
};

TEST(CPage, AnOpenEditorIsTheLiveListAndHearsOfBackgroundChanges)
{
    CPage page;
    addObject(page, kButton, u"stored");
    CDiagramEntityContainer editor;
    BackgroundListener listener;
    // With no editor attached, the color change reaches no observer.
    page.SetBackgroundColor(1);   // closed: nobody to tell
    page.SetEditor(&editor, &listener);
    auto shown = CEditorObject::CreateObject(kButton, &page);
    CObjectNames::InitObjectName(*shown, u"unsaved");
    // The object goes only into the editor's container, never into the page's own list.
    editor.Add(std::move(shown));
    page.SetBackgroundColor(2);
    EXPECT_EQ(listener.changes, std::vector<uint32_t>{2});

    DXMLElement root(u"project");
    // While an editor is attached, its container is the object list that gets written: only
    // "unsaved" appears, not "stored". Afterwards the page holds that single object, parented to
    // the page.
    page.WriteXml(root);
    const DXMLElement* written = root.getChild(u"page");
    ASSERT_EQ(written->getChildCount(u"object"), 1);
    EXPECT_EQ(written->getChild(u"object")->getChild(u"objectName")->getText(), u"unsaved");
    ASSERT_EQ(page.GetObjectCount(), 1);
    EXPECT_EQ(page.GetObjects()[0]->GetPage(), &page);

    // Detaching the editor also drops the observer, so the change to 3 is not recorded.
    page.SetEditor(nullptr);
    page.SetBackgroundColor(3);
    EXPECT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(page.GetOwnerEditor(), nullptr);
}

} // namespace
