// A parameter typed into the actions pane, through the real editor: every key stores the
// script, but one run of typing into one box is one undo step, so a long parameter
// pushes no earlier edit out of the undo history.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "editor/views/actions/CActionsBar.h"
#include "foundation/TextHelpers.h"
#include "tests/editor/shell/path/ActionsPanePath.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::scriptOf;

// The System tab's "Sleep": one box, "Milliseconds", typed freely.
constexpr int32_t kSleep = 32870;
constexpr int32_t kMovedX = 64;
constexpr int32_t kButtonX = 300;
// Longer than the undo history is deep.
const QString kTyped = QStringLiteral("1234567890").repeated(4);

class TypedParameterUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e.Open());
        CEditorObject& button = e.Add(u"Go", kButtonX, 40, vx::test::kButtonObject);
        e.Editor().UnselectAll();
        e.Editor().SelectObject(button, true);
        e.Idle();
        // An earlier edit the history keeps.
        e.RibbonText(CommandId::PositionX, QString::number(kMovedX));
        e.Idle();
        ASSERT_EQ(ButtonX(), kMovedX);
        ASSERT_TRUE(e.shell.app->Commands().execute(kSleep));
        e.Idle();
        ASSERT_TRUE(Box()->isEnabled());
        // The click into the box stores the inserted action as the grid loses the focus.
        ClickBox();
        ASSERT_NE(scriptOf(Button()).find(u"Sleep"), std::u16string::npos);
    }

    CEditorObject* Button() { return e.Named(u"Go"); }
    int ButtonX() { return Button() ? int(Button()->GetLeft()) : -1; }
    QComboBox* Box() { return e.Frame().ActionsBar()->ParameterBox(0); }
    uint64_t Snapshots() { return e.View()->GetContainer().GetSnapshotCount(); }
    std::size_t UndoDepth() { return e.View()->GetContainer().GetUndoStack().size(); }
    void ClickBox()
    {
        QTest::mouseClick(Box()->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return Box()->hasFocus(); }));
    }
    void ClickGrid()
    {
        CActionsEditor& grid = e.Frame().ActionsBar()->Editor();
        ASSERT_TRUE(vx::test::clickActionRow(grid, grid.SelectedEntry()));
        ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return grid.hasFocus(); }));
    }

    EditorWithProject e;
};

TEST_F(TypedParameterUndo, OneUndoTakesBackAWholeParameterAndTheEarlierEditStaysWithinReach)
{
    const std::u16string before = scriptOf(Button());
    const uint64_t snapshots = Snapshots();
    const std::size_t depth = UndoDepth();

    Box()->lineEdit()->selectAll();
    QTest::keyClick(Box()->lineEdit(), Qt::Key_Delete);
    for (const QChar key : kTyped) {
        QTest::keyClick(Box()->lineEdit(), key.toLatin1());
        // Every key is stored at once: nothing typed waits in the pane.
        EXPECT_FALSE(e.Frame().ActionsBar()->Editor().IsDirty());
    }
    e.Idle();
    ASSERT_NE(scriptOf(Button()).find(kTyped.toStdU16String()), std::u16string::npos)
        << wideToUtf8(scriptOf(Button()));
    EXPECT_EQ(Snapshots(), snapshots + 1) << "one undo step for the whole run";
    EXPECT_EQ(UndoDepth(), depth + 1);
    EXPECT_TRUE(e.Project().IsModified());

    ASSERT_TRUE(e.Run(CommandId::UndoKey));
    e.Idle();
    EXPECT_EQ(scriptOf(Button()), before) << "the script as it was before typing";

    // Back past the inserted action to the move made before it.
    ASSERT_TRUE(e.Run(CommandId::UndoKey));
    ASSERT_TRUE(e.Run(CommandId::UndoKey));
    e.Idle();
    EXPECT_EQ(ButtonX(), kButtonX);

    // And forward again to the whole parameter.
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(e.Run(CommandId::RedoKey));
    e.Idle();
    EXPECT_NE(scriptOf(Button()).find(kTyped.toStdU16String()), std::u16string::npos);
    EXPECT_EQ(ButtonX(), kMovedX);
}

TEST_F(TypedParameterUndo, TypingAfterTheFocusLeftTheBoxOrAnotherCommandIsAStepOfItsOwn)
{
    Box()->lineEdit()->selectAll();
    QTest::keyClicks(Box()->lineEdit(), QStringLiteral("12"));
    const std::u16string first = scriptOf(Button());
    const uint64_t snapshots = Snapshots();

    // The focus goes to the grid and back.
    ClickGrid();
    ClickBox();
    Box()->lineEdit()->end(false);
    QTest::keyClicks(Box()->lineEdit(), QStringLiteral("34"));
    EXPECT_EQ(Snapshots(), snapshots + 1);
    const std::u16string second = scriptOf(Button());

    // A command runs while the focus stays in the box.
    ASSERT_TRUE(e.Run(CommandId::FileSave));
    QTest::keyClicks(Box()->lineEdit(), QStringLiteral("56"));
    EXPECT_EQ(Snapshots(), snapshots + 2);

    ASSERT_TRUE(e.Run(CommandId::UndoKey));
    e.Idle();
    EXPECT_EQ(scriptOf(Button()), second);
    ASSERT_TRUE(e.Run(CommandId::UndoKey));
    e.Idle();
    EXPECT_EQ(scriptOf(Button()), first);
}

} // namespace
