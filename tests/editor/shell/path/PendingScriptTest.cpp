// An action inserted in the actions pane is held back there until the pane stores it.
// Through the real editor offscreen: two buttons, the second with a script, the first
// selected with an action just inserted, then an edit that rebuilds or removes the
// page's objects. The held-back action goes into its own button first, whatever the
// allocator does with the freed objects: the second button keeps its script, and undo
// and redo take the inserted action back and forth like any other edit.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "diagram/CDiagramClipboardHandler.h"
#include "editor/document/CPropertyBase.h"
#include "editor/views/actions/CActionsBar.h"
#include "foundation/TextHelpers.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::kButtonObject;
using vx::test::kGoToPage;

// The System tab's "Sleep".
constexpr int32_t kSleep = 32870;
constexpr std::u16string_view kInserted = u"Go to page";
constexpr int32_t kMovedX = 64;

std::u16string scriptOf(const CSelectable* item)
{
    const CPropertyBase* script = item ? item->FindProperty(u"Behavior", u"_Action script") : nullptr;
    return script ? script->GetValueText() : std::u16string(u"<none>");
}

bool holdsInserted(const CSelectable* item)
{
    return scriptOf(item).find(kInserted) != std::u16string::npos;
}

class PendingScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e.Open());
        e.Add(u"First", 20, 200, kButtonObject);
        e.Add(u"Second", 200, 200, kButtonObject);
        // The second's script goes into it when the selection moves on.
        Select(u"Second");
        ASSERT_TRUE(e.shell.app->Commands().execute(kSleep));
        Select(u"First");
        secondScript = scriptOf(e.Named(u"Second"));
        ASSERT_NE(secondScript.find(u"Sleep"), std::u16string::npos) << "the second button has its script";
        ASSERT_FALSE(holdsInserted(e.Named(u"First")));
        // An edit the undo list shows, older than the inserted action.
        e.RibbonText(CommandId::PositionX, QString::number(kMovedX));
        e.Idle();
        ASSERT_EQ(FirstX(), kMovedX);

        ASSERT_TRUE(e.shell.app->Commands().execute(kGoToPage));
        e.Idle();
        ASSERT_TRUE(e.Frame().ActionsBar()->Editor().IsDirty()) << "the inserted action is held back in the pane";
        ASSERT_FALSE(holdsInserted(e.Named(u"First")));
    }

    void Select(std::u16string_view name)
    {
        e.Editor().UnselectAll();
        CEditorObject* object = e.Named(name);
        ASSERT_NE(object, nullptr);
        e.Editor().SelectObject(*object, true);
        e.Idle();
    }
    int FirstX()
    {
        const CEditorObject* first = e.Named(u"First");
        return first ? int(first->GetLeft()) : -1;
    }
    void ExpectSecondUnchanged(const char* when)
    {
        EXPECT_EQ(scriptOf(e.Named(u"Second")), secondScript) << when;
    }

    EditorWithProject e;
    std::u16string secondScript;
};

struct HistoryRow {
    const char* name;
    std::function<void(EditorWithProject&)> undo;
    std::function<void(EditorWithProject&)> redo;
    // Where the first button stands after the undo: an entry chosen from the ribbon's
    // list was chosen among the entries the person saw, before the held-back action was
    // stored, so it is undone too; the keys undo the newest step, the stored action.
    int xAfterUndo;
};

void PrintTo(const HistoryRow& row, std::ostream* out) { *out << row.name; }

class PendingScriptHistory : public PendingScript, public ::testing::WithParamInterface<HistoryRow> {};

TEST_P(PendingScriptHistory, UndoTakesTheInsertedActionAwayAndRedoBringsItBack)
{
    GetParam().undo(e);
    e.Idle();
    EXPECT_FALSE(holdsInserted(e.Named(u"First"))) << "undo took the inserted action away";
    ExpectSecondUnchanged("after undo");
    EXPECT_EQ(FirstX(), GetParam().xAfterUndo);
    EXPECT_FALSE(e.Frame().ActionsBar()->Editor().IsDirty());

    GetParam().redo(e);
    e.Idle();
    EXPECT_TRUE(holdsInserted(e.Named(u"First"))) << "redo brought the inserted action back: "
                                                  << wideToUtf8(scriptOf(e.Named(u"First")));
    ExpectSecondUnchanged("after redo");
    EXPECT_EQ(FirstX(), kMovedX);
    // The pane shows the first button's script as it stands now.
    EXPECT_TRUE(holdsInserted(e.Frame().ActionsBar()->GetTarget()));
}

const HistoryRow kHistoryRows[] = {
    {"Keys", [](EditorWithProject& h) { ASSERT_TRUE(h.Run(CommandId::UndoKey)); },
     [](EditorWithProject& h) { ASSERT_TRUE(h.Run(CommandId::RedoKey)); }, kMovedX},
    {"RibbonList",
     [](EditorWithProject& h) { h.Ribbon().ExecuteSteps(ToInt(CommandId::EditUndo), 1); },
     [](EditorWithProject& h) { h.Ribbon().ExecuteSteps(ToInt(CommandId::EditRedo), 2); }, 20},
};

INSTANTIATE_TEST_SUITE_P(Paths, PendingScriptHistory, ::testing::ValuesIn(kHistoryRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct RemovalRow {
    const char* name;
    std::function<void(EditorWithProject&)> remove;
};

void PrintTo(const RemovalRow& row, std::ostream* out) { *out << row.name; }

class PendingScriptRemoval : public PendingScript, public ::testing::WithParamInterface<RemovalRow> {};

TEST_P(PendingScriptRemoval, TheRemovedButtonTakesItsActionAlongAndUndoBringsBoth)
{
    GetParam().remove(e);
    e.Idle();
    ASSERT_EQ(e.Named(u"First"), nullptr) << "the first button is gone";
    ExpectSecondUnchanged("after the removal");
    EXPECT_FALSE(e.Frame().ActionsBar()->Editor().IsDirty());

    ASSERT_TRUE(e.Run(CommandId::UndoKey));
    e.Idle();
    EXPECT_TRUE(holdsInserted(e.Named(u"First"))) << "the button came back with its action";
    ExpectSecondUnchanged("after undo");
}

const RemovalRow kRemovalRows[] = {
    {"Cut",
     [](EditorWithProject& h) {
         ASSERT_TRUE(h.Run(CommandId::Cut));
         const auto items = h.Frame().GetClipboard().Items();
         ASSERT_EQ(items.size(), 1u);
         EXPECT_TRUE(holdsInserted(dynamic_cast<const CSelectable*>(items.front().get())))
             << "the clipboard's copy holds the action";
     }},
    {"DeleteKey", [](EditorWithProject& h) { QTest::keyClick(h.Canvas(), Qt::Key_Delete); }},
};

INSTANTIATE_TEST_SUITE_P(Paths, PendingScriptRemoval, ::testing::ValuesIn(kRemovalRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PendingScript, APasteKeepsTheActionAndTheSecondButtonsScript)
{
    ASSERT_TRUE(e.Run(CommandId::Copy));
    ASSERT_TRUE(e.Run(CommandId::Paste));
    e.Idle();
    EXPECT_TRUE(holdsInserted(e.Named(u"First"))) << "stored before the copy";
    const auto items = e.Frame().GetClipboard().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(holdsInserted(dynamic_cast<const CSelectable*>(items.front().get())));
    ExpectSecondUnchanged("after the paste");
}

} // namespace
