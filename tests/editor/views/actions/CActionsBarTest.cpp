/*
 * Tests the actions pane's bar: how it picks a target and default trigger, inserts actions by
 * command id, fills its four parameter boxes from a row and rebuilds parameters from them, and
 * writes scripts back. Each test builds a compact script text with entryScript and script, stores
 * it on an object through SetScript, shows that object, then drives the bar and its grid and reads
 * entries(), the boxes and the stored Script. Edits reach the stored text when a box is typed
 * into, when the grid is stored, or when another item is shown. So tests often show the page and
 * then the button again to read a script back fresh.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "editor/document/CSysTag.h"
#include "editor/project/document/CProject.h"
#include "foundation/TextHelpers.h"
#include "tests/editor/views/actions/ActionsPaneFixture.h"

namespace {

using vx::test::ActionsPaneFixture;
using vx::test::Qt16;

// Command ids handed to InsertAction; the tests check which action row each id produces, not the
// numbers themselves.
constexpr int32_t kSleep = 32870;
constexpr int32_t kNextPage = 32878;
constexpr int32_t kGoToPage = 32880;
constexpr int32_t kSetTag = 32881;
constexpr int32_t kIncrementTag = 32882;
constexpr int32_t kDecrementTag = 32883;
constexpr int32_t kCompareTag = 32889;
constexpr int32_t kSetObjectFocus = 32888;
constexpr int32_t kSetStringTag = 32894;

// Builds one entry object with an empty triggerParams. Arguments are pasted in as they are, so
// they must hold no quote or backslash.
std::u16string entryScript(std::u16string_view trigger, std::u16string_view command, std::u16string_view params)
{
    return u"{\"trigger\":\"" + std::u16string(trigger) + u"\",\"triggerParams\":\"\",\"command\":\"" +
           std::u16string(command) + u"\",\"params\":\"" + std::u16string(params) + u"\"}";
}

// The comma test uses the length so far: right after the opening bracket the size is 1, so the
// first entry gets no comma and each later one does; script({a, b}) gives [a,b] and script({})
// gives [].
std::u16string script(std::initializer_list<std::u16string> entries)
{
    std::u16string text = u"[";
    for (const std::u16string& entry : entries)
        text += (text.size() > 1 ? u"," : u"") + entry;
    return text + u"]";
}

class ActionsBar : public ActionsPaneFixture {
protected:
    // Any type other than "integer" makes a string tag. The returned row is what later tests pass
    // to SetName to rename the tag.
    int AddTag(std::u16string_view name, std::u16string_view type = u"integer")
    {
        const int row = type == u"integer" ? project->Tags().AddNumericTag() : project->Tags().AddStringTag();
        EXPECT_TRUE(project->Tags().SetName(row, name));
        return row;
    }
    // Collects every item text of one parameter box in order, so tests can compare the whole
    // offered list, order included.
    QStringList options(int index)
    {
        QStringList items;
        for (int i = 0; i < box(index)->count(); ++i)
            items << box(index)->itemText(i);
        return items;
    }
};

TEST(ActionsBarDefaults, DefaultTriggerByObjectType)
{
    // The last four types expect an empty trigger.
    const std::pair<int32_t, std::u16string_view> cases[] = {
        {11, u"On touch up"},      {17, u"On touch up"},      {18, u"On touch up"},  {21, u"On touch up"},
        {12, u"On high alarm on"}, {15, u"On high alarm on"}, {23, u"On tag change"}, {30, u"On entering page"},
        {2, u""},                  {16, u""},                 {22, u""},              {24, u""},
    };
    for (const auto& [type, trigger] : cases) {
        // Tags a failure with the type, since the loop would otherwise hide which case failed.
        SCOPED_TRACE(type);
        EXPECT_EQ(CActionsBar::DefaultTrigger(type), trigger);
    }
}

TEST(ActionsBarDefaults, KeyNamesGiveTheirKeyWords)
{
    // Named keys map to fixed codes, a single character to its own code point, and an empty name
    // to zero.
    EXPECT_EQ(CActionsBar::KeyNameToCode(u"Enter"), 13u);
    EXPECT_EQ(CActionsBar::KeyNameToCode(u"Escape"), 27u);
    EXPECT_EQ(CActionsBar::KeyNameToCode(u"Down"), 6u);
    EXPECT_EQ(CActionsBar::KeyNameToCode(u"a"), uint32_t(u'a'));
    EXPECT_EQ(CActionsBar::KeyNameToCode(u""), 0u);
}

TEST_F(ActionsBar, NothingSelectedShowsThePageWithItsDefaultTrigger)
{
    // With only the page shown, the page is the target and no box is enabled, as no action row is
    // chosen.
    Show(page);
    EXPECT_EQ(bar->GetTarget(), page);
    EXPECT_EQ(bar->GetDefaultTrigger(), u"On entering page");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(box(i)->isEnabled()) << i;
}

TEST_F(ActionsBar, TwoSelectedObjectsEmptyThePane)
{
    SetScript(*button, script({entryScript(u"On touch up", u"Sleep", u"5")}));
    Show(button);
    ASSERT_EQ(entries().size(), 1u);
    CEditorObject* text = AddObject(kText, u"label");
    const std::array<CSelectable*, 2> both{button, text};
    // A two-item selection drops the target and empties the grid, even though one of the items had
    // its script shown a moment before.
    bar->ShowObjectActions(both);
    EXPECT_FALSE(bar->HasTarget());
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(grid().topLevelItemCount(), 0);
}

TEST_F(ActionsBar, SleepOnAnEmptyScriptShowsAThousandWhenItsBoxIsEmpty)
{
    Show(page);
    // On an empty page script, Sleep takes the page's default trigger and the parameter 1000.
    bar->InsertAction(kSleep);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].trigger, u"On entering page");
    EXPECT_EQ(entries()[0].action, u"Sleep");
    EXPECT_EQ(entries()[0].parameters, u"1000");
    EXPECT_EQ(prompt(0), "Milliseconds");
    EXPECT_TRUE(box(0)->isEnabled());
    EXPECT_FALSE(box(1)->isEnabled());
    // Inserting an action is reported to the host as a modification.
    EXPECT_GE(host.counts.modified, 1);

    type(0, "250");
    EXPECT_EQ(entries()[0].parameters, u"250");
    // Typing writes through to the stored script at once, in the spaced form the store produces
    // rather than the compact form the tests write.
    EXPECT_NE(Script(*page).find(u"\"params\" : \"250\""), std::u16string::npos) << wideToUtf8(Script(*page));
    // An empty box falls back to 1000 in both the entry and the grid's parameters column, rather
    // than leaving an empty parameter.
    clearBox(0);
    EXPECT_EQ(entries()[0].parameters, u"1000");
    EXPECT_EQ(grid().EntryItem(0)->text(CActionsEditor::ParametersColumn), "1000");
}

TEST_F(ActionsBar, IncrementWithAnUpperLimitAndUnlimited)
{
    AddTag(u"level");
    Show(button);
    bar->InsertAction(kIncrementTag);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].trigger, u"On touch up");
    EXPECT_EQ(prompt(0), "Tag");
    EXPECT_EQ(prompt(1), "Increment step");
    EXPECT_EQ(prompt(2), "Obey upper limit");
    EXPECT_EQ(prompt(3), "Upper limit");
    EXPECT_EQ(options(2), (QStringList{"False", "True"}));
    type(0, "level");
    type(2, "True");
    // The step and limit were never typed, yet the text holds step 1 and max = 100; with Obey
    // upper limit True the max part is appended, with False the word unlimited.
    EXPECT_EQ(entries()[0].parameters, u"level += 1; max = 100");
    type(2, "False");
    EXPECT_EQ(entries()[0].parameters, u"level += 1; unlimited");
}

TEST_F(ActionsBar, TheDecrementOperatorIsStoredAsASoftHyphenAndReadBack)
{
    AddTag(u"level");
    Show(button);
    bar->InsertAction(kDecrementTag);
    type(0, "level");
    type(1, "2");
    // Decrement writes U+00AD, a soft hyphen, where a minus sign would go, in the shown parameter
    // and in the stored text, where UTF-8 encodes it as C2 AD.
    const std::u16string shown = u"level \u00AD= 2; unlimited";
    ASSERT_EQ(entries()[0].parameters, shown);
    const std::string stored = wideToUtf8(Script(*button));
    EXPECT_NE(stored.find("level \xC2\xAD= 2; unlimited"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("level -= 2"), std::string::npos);

    // Showing the page and then the button drops the pane's rows and reads the stored script
    // again, so the checks below test parsing, not the rows just edited.
    Show(page);
    Show(button);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].action, u"Decrement tag");
    EXPECT_EQ(entries()[0].parameters, shown);
    grid().SelectEntry(0);
    EXPECT_EQ(box(0)->currentText(), "level");
    EXPECT_EQ(box(1)->currentText(), "2");
    // Unlimited reads back as Obey upper limit False.
    EXPECT_EQ(box(2)->currentText(), "False");
}

TEST_F(ActionsBar, OlderDecrementFormsShowAsThePanesOwn)
{
    AddTag(u"level");
    // The ASCII operator and the form with U+00C2 in front of the soft hyphen.
    for (const std::u16string_view op : {std::u16string_view(u"-="), std::u16string_view(u"\u00C2\u00AD=")}) {
        // Both older operators must read back as the soft hyphen form, with min = 1 read as Obey
        // True and limit 1.
        const std::u16string older = u"level " + std::u16string(op) + u" 5; min = 1";
        const std::u16string stored = script({entryScript(u"On touch up", u"Decrement tag", older)});
        SetScript(*button, stored);
        Show(page);
        Show(button);
        ASSERT_EQ(entries().size(), 1u);
        EXPECT_EQ(entries()[0].parameters, u"level \u00AD= 5; min = 1") << wideToUtf8(older);
        grid().SelectEntry(0);
        EXPECT_EQ(box(0)->currentText(), "level");
        EXPECT_EQ(box(1)->currentText(), "5");
        EXPECT_EQ(box(2)->currentText(), "True");
        EXPECT_EQ(box(3)->currentText(), "1");
        // Shown, not stored: the item keeps its text until the script is edited.
        EXPECT_EQ(Script(*button), stored);
        // Marking the grid dirty before StoreScript makes it write the shown form over the older
        // text.
        grid().SetDirty(true);
        grid().StoreScript();
        EXPECT_NE(Script(*button).find(u"level \u00AD= 5; min = 1"), std::u16string::npos);
    }
}

// Where an inserted action goes for each kind of selection.
TEST_F(ActionsBar, InsertActionByWhatIsSelected)
{
    // One selection case: the script to load, how to select in the grid, the expected trigger and
    // action of each row, and the entry index selected after insertion.
    struct Case {
        const char* what;
        std::u16string script;
        std::function<void(CActionsEditor&)> select;
        std::vector<std::pair<std::u16string, std::u16string>> expected;   // trigger, action in row order
        int32_t selected;
    };
    // Two groups of one action each, so a group row, an action row and no selection each put the
    // new row in a different place.
    const std::u16string twoGroups =
        script({entryScript(u"On touch up", u"Sleep", u"5"), entryScript(u"On press", u"Else", u"")});
    const Case cases[] = {
        {"a placeholder gives way to the new action",
         script({entryScript(u"On touch up", u"<empty>", u"")}),
         [](CActionsEditor& grid) { grid.SelectEntry(0); },
         {{u"On touch up", u"Go to next page"}},
         0},
        {"a group row takes it at its top",
         twoGroups,
         [](CActionsEditor& grid) { grid.SelectGroup(u"On press"); },
         {{u"On touch up", u"Sleep"}, {u"On press", u"Go to next page"}, {u"On press", u"Else"}},
         1},
        {"an action row takes it after itself, with its trigger",
         twoGroups,
         [](CActionsEditor& grid) { grid.SelectEntry(0); },
         {{u"On touch up", u"Sleep"}, {u"On touch up", u"Go to next page"}, {u"On press", u"Else"}},
         1},
        {"with nothing selected it goes last, with the last trigger",
         twoGroups,
         [](CActionsEditor& grid) { grid.setCurrentItem(nullptr); },
         {{u"On touch up", u"Sleep"}, {u"On press", u"Else"}, {u"On press", u"Go to next page"}},
         2},
        {"an empty script takes the default trigger",
         u"",
         [](CActionsEditor& grid) { grid.setCurrentItem(nullptr); },
         {{u"On touch up", u"Go to next page"}},
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Showing the page first makes each case read the button's script afresh instead of
        // keeping the last case's rows.
        Show(page);
        SetScript(*button, test.script);
        Show(button);
        test.select(grid());
        bar->InsertAction(kNextPage);
        std::vector<std::pair<std::u16string, std::u16string>> rows;
        for (const CActionsGridData& entry : entries())
            rows.emplace_back(entry.trigger, entry.action);
        EXPECT_EQ(rows, test.expected);
        EXPECT_EQ(grid().SelectedEntry(), test.selected);
        // Each insertion leaves the grid dirty, so the new row is written on the next store.
        EXPECT_TRUE(grid().IsDirty());
    }
}

TEST_F(ActionsBar, ACommandWithoutAnActionInsertsTheFirstRow)
{
    Show(button);
    // An id with no matching action still inserts a row, with an empty action name.
    bar->InsertAction(12345);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].action, u"");
}

TEST_F(ActionsBar, ParametersSurviveAChangeBetweenActionsWithTheSamePrompts)
{
    AddTag(u"level");
    Show(button);
    bar->InsertAction(kSetTag);
    type(0, "level");
    type(1, "5");
    ASSERT_EQ(entries()[0].parameters, u"level = 5");

    // Set string tag has the same prompts as Set tag, so its boxes keep level and 5; Sleep's
    // prompts differ, so its first box empties and it takes its default 1000.
    bar->InsertAction(kSetStringTag);
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[1].action, u"Set string tag");
    EXPECT_EQ(box(0)->currentText(), "level");
    EXPECT_EQ(entries()[1].parameters, u"level = 5");

    bar->InsertAction(kSleep);
    EXPECT_EQ(box(0)->currentText(), "");
    EXPECT_EQ(entries()[2].parameters, u"1000");
}

TEST_F(ActionsBar, SelectingARowFillsTheBoxesWithoutChangingIt)
{
    SetScript(*button, script({entryScript(u"On touch up", u"Compare tag", u"level >= 3"),
                               entryScript(u"On touch up", u"Else", u"")}));
    AddTag(u"level");
    Show(button);
    const int modified = host.counts.modified;
    // Compare tag parses level >= 3 into tag, value and operator; >= sits at index 2 of the
    // operator list checked in TagListsFollowTheKindOfTheAction.
    grid().SelectEntry(0);
    EXPECT_EQ(prompt(2), "Compare operator");
    EXPECT_EQ(box(0)->currentText(), "level");
    EXPECT_EQ(box(1)->currentText(), "3");
    EXPECT_EQ(box(2)->currentText(), ">=");
    EXPECT_EQ(box(2)->currentIndex(), 2);
    // Else takes no parameters, so every box is disabled.
    grid().SelectEntry(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(box(i)->isEnabled()) << i;
    // Filling the boxes from a row is neither a modification nor makes the grid dirty.
    EXPECT_EQ(host.counts.modified, modified);
    EXPECT_FALSE(grid().IsDirty());
}

TEST_F(ActionsBar, AGroupRowDisablesTheBoxes)
{
    SetScript(*button, script({entryScript(u"On touch up", u"Sleep", u"5")}));
    Show(button);
    grid().SelectEntry(0);
    EXPECT_TRUE(box(0)->isEnabled());
    // A group row disables the first box and clears its text.
    grid().SelectGroup(u"On touch up");
    EXPECT_FALSE(box(0)->isEnabled());
    EXPECT_EQ(box(0)->currentText(), "");
}

TEST_F(ActionsBar, TagListsFollowTheKindOfTheAction)
{
    AddTag(u"level");
    AddTag(u"name", u"string");
    CEditorObject* meter = AddObject(kMeter, u"dial");
    Show(meter);
    // Set tag offers <objectTag> and numeric tags in box 0 and system tags among the values in box
    // 1; Set string tag offers only string tags and no system tag values; Compare tag offers
    // system tags in box 0.
    bar->InsertAction(kSetTag);
    EXPECT_EQ(options(0), (QStringList{"<objectTag>", "level"}));
    EXPECT_TRUE(options(1).contains("level"));
    EXPECT_TRUE(options(1).contains(Qt16(CSysTag::GetName(0))));

    bar->InsertAction(kSetStringTag);
    EXPECT_EQ(options(0), (QStringList{"<objectTag>", "name"}));
    EXPECT_FALSE(options(1).contains(Qt16(CSysTag::GetName(0))));

    bar->InsertAction(kCompareTag);
    EXPECT_TRUE(options(0).contains(Qt16(CSysTag::GetName(0))));
    EXPECT_EQ(options(2), (QStringList{"==", "!=", ">=", "<=", ">", "<"}));
}

TEST_F(ActionsBar, PagesAndObjectsOffered)
{
    // The global page is added only to show it is left out of the page list.
    CPage& global = project->AddPage(int32_t(target::PageType::Global));
    (void)global;
    AddObject(kText, u"label");
    CEditorObject* other = AddObject(kButton, u"stop");
    (void)other;
    Show(button);
    bar->InsertAction(kGoToPage);
    // Go to page X offers only the second page; Set focus to object offers the button named stop,
    // not the label, then four direction entries.
    EXPECT_EQ(options(0), (QStringList{Qt16(second->GetName())}));
    bar->InsertAction(kSetObjectFocus);
    EXPECT_EQ(options(0), (QStringList{"stop", "<left>", "<up>", "<right>", "<down>"}));
}

// Scripts name tags, pages and objects as they were first named; after renames the pane shows the
// current names, but an edit writes the first names back. Direction entries such as <left> are
// kept as written.
TEST_F(ActionsBar, RenamedReferencesShowCurrentNamesAndStoreOriginalOnes)
{
    const int level = AddTag(u"level");
    const int other = AddTag(u"other");
    CEditorObject* target = AddObject(kButton, u"stop");
    const std::u16string secondOriginal = second->GetOriginalName();
    SetScript(*button, script({entryScript(u"On touch up", u"Set tag", u"level = other"),
                               entryScript(u"On touch up", u"Go to page X", secondOriginal),
                               entryScript(u"On touch up", u"Set focus to object", u"stop"),
                               entryScript(u"On touch up", u"Set focus to object", u"<left>")}));
    ASSERT_TRUE(project->Tags().SetName(level, u"depth"));
    ASSERT_TRUE(project->Tags().SetName(other, u"width"));
    second->SetName(u"Settings");
    target->FindProperty(u"none", u"Name")->SetValue(CPropertyValue(u"halt"));

    Show(button);
    ASSERT_EQ(entries().size(), 4u);
    EXPECT_EQ(entries()[0].parameters, u"depth = width");
    EXPECT_EQ(entries()[1].parameters, u"Settings");
    EXPECT_EQ(entries()[2].parameters, u"halt");
    EXPECT_EQ(entries()[3].parameters, u"<left>");

    grid().SelectEntry(0);
    EXPECT_EQ(box(0)->currentText(), "depth");
    // Editing one row rewrites the whole script, so each row's stored text can be checked; halt
    // must not appear, because names are stored as first given.
    type(1, "7");
    const std::string stored = wideToUtf8(Script(*button));
    EXPECT_NE(stored.find("\"level = 7\""), std::string::npos) << stored;
    const std::string quotedOriginal = std::string(1, '"').append(wideToUtf8(secondOriginal)).append(1, '"');
    EXPECT_NE(stored.find(quotedOriginal), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"stop\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"<left>\""), std::string::npos) << stored;
    EXPECT_EQ(stored.find("halt"), std::string::npos) << stored;
}

// A reference to a deleted page shows its stored text followed by <unknown page>. The renames give
// the fixture page that same name, Page 2, and the unknown reference must still not be bound to it
// when another row is edited.
TEST_F(ActionsBar, AReferenceToAPageThatIsGoneIsShownAsUnknownAndKeptThroughAnEditOfAnotherRow)
{
    SetScript(*button, script({entryScript(u"On touch up", u"Go to page X", second->GetOriginalName()),
                               entryScript(u"On touch up", u"Sleep", u"5")}));
    // The page referred to is renamed, its name given to this page, then deleted.
    second->SetName(u"Setup");
    page->SetName(u"Page 2");
    ASSERT_NE(project->RemovePage(*second), nullptr);
    second = nullptr;

    Show(button);
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[0].parameters, u"Page 2 <unknown page>");
    grid().SelectEntry(1);
    type(0, "6");
    std::string stored = wideToUtf8(Script(*button));
    EXPECT_NE(stored.find("\"Page 2\""), std::string::npos) << stored;
    // Page 1, the fixture page's first name, would appear only if the unknown reference had been
    // bound to the page now named Page 2.
    EXPECT_EQ(stored.find("Page 1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"6\""), std::string::npos) << stored;

    // Shown again, still unknown; chosen by its name now, this page is stored by its
    // original name.
    Show(page);
    Show(button);
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[0].parameters, u"Page 2 <unknown page>");
    grid().SelectEntry(0);
    // Choosing Page 2 in the box now picks the living page, which is stored under its first name,
    // Page 1.
    type(0, "Page 2");
    stored = wideToUtf8(Script(*button));
    EXPECT_NE(stored.find("\"Page 1\""), std::string::npos) << stored;
}

TEST_F(ActionsBar, UnknownNamesKeepTheirText)
{
    // Trigger and action names the pane doesn't know are shown and written back unchanged when
    // another row is edited.
    SetScript(*button, script({entryScript(u"On wink", u"Fly to the moon", u"fast"),
                               entryScript(u"On touch up", u"Sleep", u"5")}));
    Show(button);
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[0].trigger, u"On wink");
    EXPECT_EQ(entries()[0].action, u"Fly to the moon");
    EXPECT_EQ(entries()[0].parameters, u"fast");
    grid().SelectEntry(1);
    type(0, "6");
    const std::string stored = wideToUtf8(Script(*button));
    EXPECT_NE(stored.find("\"Fly to the moon\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"On wink\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"fast\""), std::string::npos) << stored;
}

TEST_F(ActionsBar, AScriptThatDoesNotParseIsReportedInTheOutputPane)
{
    // A text cut short and a lone object that is not an array each give one error line with a
    // message after the prefix, and an empty grid.
    const std::u16string cases[] = {u"[{\"trigger\":", u"{\"trigger\":\"On touch up\"}"};
    for (const std::u16string& text : cases) {
        SCOPED_TRACE(wideToUtf8(text));
        host.output.lines.clear();
        SetScript(*button, text);
        Show(page);
        Show(button);
        ASSERT_EQ(host.output.lines.size(), 1u);
        const std::u16string& line = host.output.lines[0].text;
        EXPECT_TRUE(line.starts_with(u"Error on edit action: ")) << wideToUtf8(line);
        EXPECT_GT(line.size(), std::u16string_view(u"Error on edit action: ").size());
        EXPECT_TRUE(entries().empty());
        // Nothing is stored over the text that could not be read.
        EXPECT_EQ(Script(*button), text);
    }
}

TEST_F(ActionsBar, AnEmptyScriptIsNoError)
{
    // Whitespace-only text counts as an empty script: no error line, and the target stays.
    SetScript(*button, u"  ");
    Show(button);
    EXPECT_TRUE(host.output.lines.empty());
    EXPECT_TRUE(bar->HasTarget());
}

TEST_F(ActionsBar, SelectingAnotherItemStoresTheEditedScript)
{
    Show(button);
    bar->InsertAction(kSleep);
    // Inserting alone doesn't write the script; showing another item does, and the page's own
    // script stays empty.
    EXPECT_EQ(Script(*button), u"");
    Show(page);
    EXPECT_NE(Script(*button).find(u"Sleep"), std::u16string::npos);
    EXPECT_EQ(Script(*page), u"");
}

TEST_F(ActionsBar, RewriteScriptStoresOriginalNames)
{
    const int level = AddTag(u"level");
    ASSERT_TRUE(project->Tags().SetName(level, u"depth"));
    std::u16string text = script({entryScript(u"On touch up", u"Set tag", u"depth = 1")});
    // RewriteScript gives 1 after turning depth back into level, 0 on a second pass with nothing
    // left to change, and 0 for text that doesn't parse, which is left as it was.
    EXPECT_EQ(bar->RewriteScript(text), 1);
    EXPECT_NE(text.find(u"\"level = 1\""), std::u16string::npos) << wideToUtf8(text);
    EXPECT_EQ(bar->RewriteScript(text), 0);
    std::u16string broken = u"[{";
    EXPECT_EQ(bar->RewriteScript(broken), 0);
    EXPECT_EQ(broken, u"[{");
}

// The pane never follows an item that went away.
TEST_F(ActionsBar, AnItemThatGoesIsDropped)
{
    CEditorObject* stop = AddObject(kButton, u"stop");
    Show(stop);
    bar->InsertAction(kSleep);
    // Once the shown object is removed, the target is gone; each call below must then do nothing,
    // and no context menu is made.
    editor.Remove(stop);
    EXPECT_FALSE(bar->HasTarget());
    bar->StoreScript();
    bar->InsertAction(kSleep);
    grid().OnAddTrigger();
    EXPECT_EQ(grid().CreateContextMenu({1, 1}), nullptr);
    // The pane still takes a new target afterwards.
    Show(page);
    EXPECT_EQ(bar->GetTarget(), page);
}

TEST_F(ActionsBar, ToldOfGoingItemsOrProjectThePaneEmpties)
{
    Show(button);
    bar->InsertAction(kSleep);
    // OnSelectableGoing on the second page keeps the button as target; on the fixture page it
    // drops it, and the inserted Sleep is never stored.
    bar->OnSelectableGoing(*second);
    EXPECT_TRUE(bar->HasTarget());
    bar->OnSelectableGoing(*page);
    EXPECT_FALSE(bar->HasTarget());
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(Script(*button), u"");
    Show(button);
    bar->OnSelectableGoing(*button);
    EXPECT_FALSE(bar->HasTarget());

    Show(page);
    bar->InsertAction(kSleep);
    page->SetEditor(nullptr);
    host.MakeProject();   // the old project and its pages are gone
    EXPECT_FALSE(bar->HasTarget());
    // With the project replaced, storing and forgetting the project must leave an empty grid and
    // disabled boxes.
    bar->StoreScript();
    bar->ForgetProject();
    EXPECT_EQ(grid().topLevelItemCount(), 0);
    EXPECT_FALSE(box(0)->isEnabled());
    // The page pointer no longer points into a live project, so it is cleared.
    page = nullptr;
}

} // namespace
