// The quick access bar's Undo and Redo after Options changed the bar: they show what the
// page's history allows, never a Redo with nothing to redo. Their lists opened and an
// entry clicked right after an action was inserted, the focus still in the actions
// pane: the list shows the inserted action as the newest step, and the entry chosen is
// undone with every step above it.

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

#include "editor/document/CPropertyBase.h"
#include "editor/views/actions/CActionsBar.h"
#include "editor/views/actions/CActionsEditor.h"
#include "editor/views/properties/DPropInt.h"
#include "platform/ui/IdleHook.h"
#include "platform/ui/ribbon/CRibbonCustomizeDialog.h"
#include "platform/ui/ribbon/CRibbonQuickAccessBar.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::ShellHarness;

// The Actions tab's "Sleep".
constexpr int32_t kSleep = 32870;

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

// The button's list opened by a click on its arrow; what it lists, and the entry with
// text clicked in it.
QStringList chooseFromList(QToolButton& button, const QString& text)
{
    QStringList shown;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!list || !list->isVisible())
            return;
        driver.stop();
        for (QAction* entry : list->actions())
            shown.push_back(entry->text());
        for (QAction* entry : list->actions())
            if (entry->text() == text) {
                QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(entry).center());
                return;
            }
        list->close();
    });
    driver.start(10);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(button.width() - 3, button.height() / 2));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(button.width() - 3, button.height() / 2));
    return shown;
}

TEST(QuickAccessUndoList, AnEntryChosenAfterAnInsertedActionIsUndoneWithEveryStepAbove)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    e.Editor().UnselectAll();
    e.Idle();
    const CPropertyBase* stored = e.View()->GetPage()->FindProperty(CPage::kPageGroup, CPage::kBackgroundTransparency);
    ASSERT_NE(stored, nullptr);
    for (const char* value : {"11", "22"}) {
        auto* item = dynamic_cast<DPropInt*>(e.Item(CPage::kPageGroup, CPage::kBackgroundTransparency));
        ASSERT_NE(item, nullptr);
        vx::test::typeInto(item->LineEdit(), QString::fromLatin1(value));
        e.Idle();
    }
    ASSERT_EQ(stored->GetValueText(), u"22");

    // "Sleep" clicked on the Actions tab: the focus is in the actions grid, the action
    // held back there.
    QWidget* sleep = e.Ribbon().ControlWidget(kSleep);
    ASSERT_NE(sleep, nullptr);
    QTest::mouseClick(sleep, Qt::LeftButton);
    e.Idle();
    CActionsEditor& grid = e.Frame().ActionsBar()->Editor();
    if (QApplication::focusWidget() != &grid)
        grid.setFocus();
    ASSERT_TRUE(grid.IsDirty());

    QToolButton* undo = barButton(e.Ribbon(), CommandId::EditUndo);
    ASSERT_NE(undo, nullptr);
    const QStringList shown = chooseFromList(*undo, QStringLiteral("Background transparency = 11"));
    e.Idle();
    ASSERT_GE(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("_Action script = "))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], QStringLiteral("Background transparency = 22"));
    EXPECT_EQ(shown[2], QStringLiteral("Background transparency = 11"));

    EXPECT_EQ(stored->GetValueText(), u"0") << "the chosen entry is undone with every step above it";
    const std::vector<std::u16string> redo = e.Frame().UndoLabels(CommandId::EditRedo);
    ASSERT_EQ(redo.size(), 3u);
    EXPECT_EQ(redo[0], u"Background transparency = 11");
    EXPECT_EQ(redo[1], u"Background transparency = 22");
    EXPECT_EQ(redo[2].substr(0, 17), u"_Action script = ");
    const std::vector<std::u16string> left = e.Frame().UndoLabels(CommandId::EditUndo);
    EXPECT_TRUE(left.empty() || left.front().find(u"Background transparency") == std::u16string::npos);

    // The Redo list, chosen at its last entry, brings all three back.
    QToolButton* redoButton = barButton(e.Ribbon(), CommandId::EditRedo);
    ASSERT_NE(redoButton, nullptr);
    const QStringList redone = chooseFromList(*redoButton, QString::fromStdU16String(redo[2]));
    e.Idle();
    EXPECT_EQ(redone.size(), 3);
    EXPECT_EQ(stored->GetValueText(), u"22");
    EXPECT_NE(e.View()->GetPage()->FindProperty(u"Behavior", u"_Action script")->GetValueText().find(u"Sleep"),
              std::u16string::npos);
}

} // namespace
