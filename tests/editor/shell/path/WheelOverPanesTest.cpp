// The wheel over the properties pane and the actions pane, through the real editor: over
// an editor the person has not focused it changes nothing stored, takes no undo step and
// scrolls the pane; over the focused editor it still turns the value.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QScrollBar>
#include <QTreeView>

#include "editor/views/actions/CActionsBar.h"
#include "editor/views/properties/DPropBool.h"
#include "editor/views/properties/DPropCombo.h"
#include "editor/views/properties/DPropList.h"
#include "foundation/TextHelpers.h"
#include "tests/editor/shell/path/ActionsPanePath.h"
#include "tests/editor/shell/path/EditorWithProject.h"
#include "tests/support/WheelTurn.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::scriptOf;
using vx::test::turnWheel;

// The meter's object kind, as the Add call of the second test takes it.
constexpr int32_t kMeter = 14;
// The stored page type before and after one wheel step on the focused "Page type" list: the first
// test expects a single step to go from kNormalPage to kInitialPage.
constexpr int32_t kNormalPage = 1;
constexpr int32_t kInitialPage = 2;

// SetUp opens the editor with its project; each test reads the active view's snapshot counter
// before and after a wheel turn, and an unchanged count means no undo step was taken.
class WheelOverPanes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(e.Open()); }

    // Clearing first leaves the pane with only the given object; passing null leaves nothing
    // selected, and the first test relies on that to find the page's own "Page type" item.
    void SelectOnly(CEditorObject* object)
    {
        e.Editor().UnselectAll();
        if (object)
            e.Editor().SelectObject(*object, true);
        e.Idle();
    }
    // The person's focus rests on the canvas, in none of the panes' editors.
    void FocusCanvas()
    {
        e.Canvas()->setFocus();
        // The loop runs until the canvas reports the focus, so every unfocused turn below starts
        // with none of the panes' editors focused.
        ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return e.Canvas()->hasFocus(); }));
    }
    std::size_t UndoDepth() { return e.View()->GetContainer().GetUndoStack().size(); }
    uint64_t Snapshots() { return e.View()->GetContainer().GetSnapshotCount(); }
    // The properties grid's tree view, whose vertical scroll bar the tests reset to 0 and read
    // back to see whether a turn scrolled the pane.
    QTreeView& Tree() { return *e.Frame().PropertiesBar()->Grid().View(); }

    EditorWithProject e;
};

TEST_F(WheelOverPanes, TheWheelOverAnUnfocusedPageTypeChangesNothingAndAFocusedOneTurnsIt)
{
    SelectOnly(nullptr);
    auto* type = dynamic_cast<DPropList*>(e.Item(u"Page", u"Page type"));
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(e.Project().GetPage(0).GetPageType(), kNormalPage);
    FocusCanvas();
    const uint64_t snapshots = Snapshots();
    // Twice, the pane brought back after the first turn scrolled it.
    for (int turn = 0; turn < 2; ++turn) {
        Tree().verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(turnWheel(*type->Combo(), 1));
    }
    e.Idle();
    EXPECT_EQ(e.Project().GetPage(0).GetPageType(), kNormalPage);
    EXPECT_EQ(type->Combo()->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(Snapshots(), snapshots) << "no undo step";
    EXPECT_FALSE(e.Project().IsModified());
    EXPECT_FALSE(type->Combo()->hasFocus()) << "the wheel gives the editor no focus";

    // The same list, now focused: one step forward must store kInitialPage, add exactly one
    // snapshot and mark the project modified.
    type->Combo()->setFocus();
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return type->Combo()->hasFocus(); }));
    Tree().verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(turnWheel(*type->Combo(), 1));
    e.Idle();
    EXPECT_EQ(e.Project().GetPage(0).GetPageType(), kInitialPage);
    EXPECT_EQ(Snapshots(), snapshots + 1);
    EXPECT_TRUE(e.Project().IsModified());
}

TEST_F(WheelOverPanes, TheWheelOverAMetersListsScrollsThePaneAndChangesNothing)
{
    CEditorObject& meter = e.Add(u"M", 300, 40, kMeter);
    SelectOnly(&meter);
    ASSERT_TRUE(e.Settle());
    QScrollBar* scroll = Tree().verticalScrollBar();
    // Without a scroll range the pane could not scroll, and the "the pane scrolls" expectation
    // below could never hold.
    ASSERT_GT(scroll->maximum(), 0) << "the meter's properties are longer than the pane";
    scroll->setValue(0);
    QCoreApplication::processEvents();
    FocusCanvas();

    // Every drop-down of the pane in sight, turned in turn: the pane scrolls away under
    // the pointer, so each one is brought back to the top first.
    int turned = 0;
    // Only list items and yes/no items carry a combo; every other kind of item is skipped.
    for (DProp* item : e.Frame().PropertiesBar()->Grid().Items()) {
        QComboBox* combo = nullptr;
        if (auto* list = dynamic_cast<DPropList*>(item))
            combo = list->Combo();
        else if (auto* flag = dynamic_cast<DPropBool*>(item))
            combo = flag->Combo();
        if (!combo)
            continue;
        scroll->setValue(0);
        QCoreApplication::processEvents();
        // A combo left outside the viewport after the reset cannot be under the pointer, so it is
        // skipped and not counted.
        if (combo->visibleRegion().isEmpty())
            continue;
        const QString shown = combo->currentText();
        ASSERT_TRUE(turnWheel(*combo, 1));
        e.Idle();
        // The scroll bar must have left 0 while the combo's text stays as it was: the turn went to
        // the pane, not to the editor.
        EXPECT_GT(scroll->value(), 0) << "the pane scrolls under " << wideToUtf8(item->GetName());
        EXPECT_EQ(combo->currentText(), shown) << wideToUtf8(item->GetName());
        ++turned;
    }
    // Keeps the loop from passing with no combo turned at all.
    EXPECT_GT(turned, 0) << "a drop-down was in sight";
    EXPECT_FALSE(e.Project().IsModified());
    // Read from the stored object by name, so the check covers the model and not only what the
    // combo shows.
    EXPECT_EQ(e.Named(u"M")->FindProperty(u"Ticks & Labels", u"Show ticks")->GetListValue(), u"Show");
}

TEST_F(WheelOverPanes, TheWheelOverAnUnfocusedParameterBoxChangesNoScript)
{
    // Two more pages give the go-to-page parameter several choices; the first one added is the
    // script's target, and the tree is rebuilt so the panes know the new pages.
    CPage& second = e.Project().AddPage();
    e.Project().AddPage();
    e.Frame().RebuildProjectTree(&e.Project().GetPage(0));
    CEditorObject& button = e.Add(u"Go", 300, 40, vx::test::kButtonObject);
    ASSERT_TRUE(button.GetProperties().SetPropertyValue(u"Behavior", u"_Action script",
                                                        CPropertyValue(vx::test::goToPageScript(second.GetOriginalName()))));
    SelectOnly(&button);
    ASSERT_TRUE(e.Settle());
    CActionsBar& actions = *e.Frame().ActionsBar();
    // Clicking the first action row fills parameter box 0 with that action's page.
    ASSERT_TRUE(vx::test::clickActionRow(actions.Editor(), 0));
    e.Idle();
    QComboBox* page = actions.ParameterBox(0);
    ASSERT_TRUE(page->isEnabled());
    ASSERT_EQ(page->currentText(), QString::fromStdU16String(second.GetName()));
    // At least two entries, so one wheel step has another page to move to; the final EXPECT_NE
    // depends on it.
    ASSERT_GE(page->count(), 2);
    FocusCanvas();
    const std::u16string script = scriptOf(e.Named(u"Go"));
    const uint64_t snapshots = Snapshots();

    ASSERT_TRUE(turnWheel(*page, 1));
    e.Idle();
    EXPECT_EQ(page->currentText(), QString::fromStdU16String(second.GetName()));
    EXPECT_EQ(scriptOf(e.Named(u"Go")), script);
    EXPECT_EQ(Snapshots(), snapshots);
    EXPECT_FALSE(e.Project().IsModified());

    // Focused, the same turn changes both the page shown and the stored script.
    page->setFocus();
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return page->hasFocus(); }));
    ASSERT_TRUE(turnWheel(*page, 1));
    e.Idle();
    EXPECT_NE(page->currentText(), QString::fromStdU16String(second.GetName()));
    EXPECT_NE(scriptOf(e.Named(u"Go")), script) << "the focused box turns and stores";
}

} // namespace
