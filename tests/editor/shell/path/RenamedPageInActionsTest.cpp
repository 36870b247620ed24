// A page renamed in the project pane, through the real editor, while a button whose
// action goes to that page is selected: the actions pane shows the new name at once,
// in the row and in the parameter box, and the script keeps the page's original name.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "editor/views/actions/CActionsBar.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/CProjectBar.h"
#include "tests/editor/shell/path/ActionsPanePath.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::scriptOf;

// The label of the item edited as a person does: F2 on the selected item, the name
// typed over the old one, Enter.
void renameSelected(CPaneTree& tree, const QString& name)
{
    QTest::keyClick(&tree, Qt::Key_F2);
    ASSERT_TRUE(tree.IsEditingLabel());
    QLineEdit* label = nullptr;
    // Closed editors linger hidden until they are deleted.
    for (QLineEdit* candidate : tree.viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            label = candidate;
    ASSERT_NE(label, nullptr);
    label->selectAll();
    QTest::keyClicks(label, name);
    QTest::keyClick(label, Qt::Key_Return);
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return !tree.IsEditingLabel(); }));
}

TEST(RenamedPageInActions, TheActionsPaneShowsTheNewNameOfThePageAButtonGoesTo)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    CPage& target = e.Project().AddPage();
    const std::u16string original = target.GetOriginalName();
    e.Frame().RebuildProjectTree(&e.Project().GetPage(0));
    e.AddSelectedButton(u"Go", vx::test::goToPageScript(original));

    CActionsBar& actions = *e.Frame().ActionsBar();
    CActionsEditor& grid = actions.Editor();
    ASSERT_TRUE(vx::test::clickActionRow(grid, 0));
    e.Idle();
    const QString oldName = QString::fromStdU16String(target.GetName());
    ASSERT_EQ(grid.EntryItem(0)->text(CActionsEditor::ParametersColumn), oldName);
    ASSERT_EQ(actions.ParameterBox(0)->currentText(), oldName);
    const std::u16string script = scriptOf(e.Named(u"Go"));

    // The page's item in the project pane: clicked, then renamed.
    CPaneTree& tree = *e.Frame().ProjectBar()->Tree();
    QTreeWidgetItem* item = tree.topLevelItem(0)->child(1);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->text(0), oldName);
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return tree.currentItem() == item && tree.hasFocus(); }));
    renameSelected(tree, QStringLiteral("Alarms"));
    e.Idle();
    ASSERT_EQ(target.GetName(), u"Alarms");

    ASSERT_NE(grid.EntryItem(0), nullptr);
    EXPECT_EQ(grid.EntryItem(0)->text(CActionsEditor::ParametersColumn), QStringLiteral("Alarms"));
    EXPECT_EQ(grid.SelectedEntry(), 0) << "the row stays selected";
    EXPECT_EQ(actions.ParameterBox(0)->currentText(), QStringLiteral("Alarms"));
    EXPECT_EQ(scriptOf(e.Named(u"Go")), script) << "the script keeps the original name";
    EXPECT_NE(script.find(original), std::u16string::npos);
}

} // namespace
