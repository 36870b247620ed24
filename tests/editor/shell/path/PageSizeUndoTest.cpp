// A new page size with "Also resize page objects" through the real editor: the objects
// are scaled, and neither Undo nor the ribbon's undo list can take the page back to a
// snapshot of the old size, which would undo the scaling half-way.

#include <gtest/gtest.h>

#include <QWidget>

#include "diagram/CommandId.h"
#include "editor/shell/frame/CMainFrame.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;

TEST(PageSizeUndo, ResizingThePageWithItsObjectsLeavesNothingToUndoOrRedo)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    CDiagramEntityContainer& objects = e.View()->GetContainer();
    // Something to undo and something to redo first.
    e.Drag(e.OnCanvas(60, 40), e.OnCanvas(100, 80));
    e.Drag(e.OnCanvas(100, 80), e.OnCanvas(140, 120));
    ASSERT_TRUE(e.Run(CommandId::EditUndo));
    e.Idle();
    ASSERT_TRUE(objects.CanUndo());
    ASSERT_TRUE(objects.CanRedo());
    ASSERT_FALSE(e.Frame().UndoLabels(CommandId::EditUndo).empty());
    ASSERT_FALSE(e.Frame().UndoLabels(CommandId::EditRedo).empty());
    // Looked up by name: an Undo puts clones in place of the objects.
    ASSERT_NE(e.Named(u"B"), nullptr);
    const CDiagramRect before = e.Named(u"B")->GetRect();
    const CPageSize old = e.Project().GetPageSize();

    ASSERT_TRUE(e.Run(CommandId::ResizePageObjects));
    QWidget* box = e.Ribbon().ControlWidget(ToInt(CommandId::PageSize));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    const CPageSize half{old.width / 2, old.height / 2};
    e.RibbonText(CommandId::PageSize, QString::number(half.width) + QLatin1Char('x') + QString::number(half.height));
    e.Idle();
    ASSERT_EQ(e.Project().GetPageSize(), half);
    const CDiagramRect scaled = e.Named(u"B")->GetRect();
    EXPECT_EQ(scaled.left, before.left / 2);
    EXPECT_EQ(scaled.right, before.right / 2);

    EXPECT_FALSE(objects.CanUndo());
    EXPECT_FALSE(objects.CanRedo());
    EXPECT_TRUE(e.Frame().UndoLabels(CommandId::EditUndo).empty());
    EXPECT_TRUE(e.Frame().UndoLabels(CommandId::EditRedo).empty());
    (void)e.Run(CommandId::EditUndo);
    e.Idle();
    ASSERT_EQ(objects.GetSize(), 2);
    const CEditorObject* b = e.Named(u"B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRect(), scaled) << "Undo took the object back to its old size";
}

} // namespace
