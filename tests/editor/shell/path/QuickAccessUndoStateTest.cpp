// The quick access bar's Undo and Redo after Options changed the bar: they show what the
// page's history allows, never a Redo with nothing to redo.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "platform/ui/IdleHook.h"
#include "platform/ui/ribbon/CRibbonCustomizeDialog.h"
#include "platform/ui/ribbon/CRibbonQuickAccessBar.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::ShellHarness;

// The bar's button of a command, as the person sees and clicks it.
QToolButton* barButton(CRibbonBar& ribbon, CommandId id)
{
    const QAction* action = ribbon.QuickAccess().ButtonAction(ToInt(id));
    for (QToolButton* button : ribbon.QuickAccess().findChildren<QToolButton*>())
        if (action && button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

// "More Commands..." of the bar's menu, then in Options: command chosen in the list,
// "Add >>" and OK, each clicked. Whether the dialog came and went so.
bool addThroughOptions(EditorWithProject& e, CommandId command)
{
    bool done = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CRibbonCustomizeDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        driver.stop();
        QListWidget* list = dialog->CommandList();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == ToInt(command)) {
                list->scrollToItem(list->item(row));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            }
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&Add >>"))
                QTest::mouseClick(button, Qt::LeftButton);
        const std::vector<int> chosen = dialog->ChosenCommands();
        done = std::find(chosen.begin(), chosen.end(), ToInt(command)) != chosen.end();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    driver.start(10);
    QAction* more = nullptr;
    for (QAction* action : e.Ribbon().QuickAccess().CustomizeMenu()->actions())
        if (action->text() == QStringLiteral("&More Commands..."))
            more = action;
    if (!more)
        return false;
    more->trigger();
    return done && e.Ribbon().QuickAccess().IsShown(ToInt(command));
}

// Runs the idle passes that set the controls' state, until condition holds.
template <class Condition>
bool afterIdle(EditorWithProject& e, Condition&& condition)
{
    const int passes = e.shell.app->Idle()->passes();
    return ShellHarness::runUntil([&] { return e.shell.app->Idle()->passes() > passes + 1 && condition(); });
}

TEST(QuickAccessUndoState, OptionsLeaveUndoAndRedoAsTheHistoryHasThem)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    QToolButton* undo = barButton(e.Ribbon(), CommandId::EditUndo);
    QToolButton* redo = barButton(e.Ribbon(), CommandId::EditRedo);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    // "A" dragged a little: one step to undo, none to redo.
    e.Drag(e.OnCanvas(40, 30), e.OnCanvas(80, 60));
    ASSERT_TRUE(afterIdle(e, [&] { return undo->isEnabled() && !redo->isEnabled(); }));

    // Nothing to redo: Redo stays disabled after the bar took a command.
    ASSERT_TRUE(addThroughOptions(e, CommandId::FileOpen));
    EXPECT_TRUE(afterIdle(e, [] { return true; }));
    EXPECT_FALSE(redo->isEnabled()) << "Redo enabled with nothing to redo";
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(e.View()->GetContainer().CanRedo());

    // One step undone: Redo has something to do, and keeps it through Options.
    QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(undo->width() / 4, undo->height() / 2));
    ASSERT_TRUE(afterIdle(e, [&] { return redo->isEnabled(); }));
    ASSERT_TRUE(addThroughOptions(e, CommandId::FileNew));
    EXPECT_TRUE(afterIdle(e, [] { return true; }));
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(e.View()->GetContainer().CanRedo());
}

} // namespace
