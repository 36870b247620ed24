// A tag renamed in the tags grid, through the real editor, while a button whose action
// increments that tag is selected: the actions pane shows the new name at once, in the
// row and in the parameter box, and the script keeps the tag's original name.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "editor/views/CTagsBar.h"
#include "editor/views/actions/CActionsBar.h"
#include "tests/editor/shell/path/ActionsPanePath.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::scriptOf;

// The name cell edited as a person does: a click on it, F2, the new name typed over the
// old one, Enter.
void renameTag(CTagsGrid& grid, int row, const QString& name)
{
    const QModelIndex cell = grid.ViewIndex(row, TagColumn::Name);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return grid.currentIndex() == cell; }));
    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] {
        for (QLineEdit* candidate : grid.viewport()->findChildren<QLineEdit*>())
            if (candidate->isVisible())
                editor = candidate;
        return editor != nullptr;
    }));
    editor->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
}

TEST(RenamedTagInActions, TheActionsPaneShowsTheNewNameOfTheTagAnActionIncrements)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    CTagsModel& tags = e.Project().Tags();
    const int row = tags.AddNumericTag();
    ASSERT_TRUE(tags.SetName(row, u"Count"));
    const std::u16string original = tags.Row(row).originalName;
    e.AddSelectedButton(u"Go", u"[{\"trigger\":\"On touch up\",\"triggerParams\":\"\",\"command\":\"Increment tag\","
                       u"\"params\":\"" + original + u" += 1\"}]");

    CActionsBar& actions = *e.Frame().ActionsBar();
    CActionsEditor& grid = actions.Editor();
    ASSERT_TRUE(vx::test::clickActionRow(grid, 0));
    e.Idle();
    ASSERT_TRUE(grid.EntryItem(0)->text(CActionsEditor::ParametersColumn).startsWith(QStringLiteral("Count")));
    ASSERT_EQ(actions.ParameterBox(0)->currentText(), QStringLiteral("Count"));
    const std::u16string script = scriptOf(e.Named(u"Go"));

    CTagsGrid& tagsGrid = e.Frame().TagsBar()->Grid();
    renameTag(tagsGrid, row, QStringLiteral("Pieces"));
    e.Idle();
    ASSERT_EQ(tags.Row(row).name, u"Pieces");

    ASSERT_NE(grid.EntryItem(0), nullptr);
    EXPECT_TRUE(vx::test::ShellHarness::runUntil([&] {
        return grid.EntryItem(0) &&
               grid.EntryItem(0)->text(CActionsEditor::ParametersColumn).startsWith(QStringLiteral("Pieces"));
    })) << grid.EntryItem(0)->text(CActionsEditor::ParametersColumn).toStdString();
    EXPECT_EQ(actions.ParameterBox(0)->currentText(), QStringLiteral("Pieces"));
    EXPECT_EQ(scriptOf(e.Named(u"Go")), script) << "the script keeps the original name";
}

} // namespace
