// The page windows and the objects pane follow the page a person works on: a deleted
// page's window hands over to the next one, New and Open open the first page, and the
// objects pane shows the active page after a paste there, after each change of the
// selection and after an Undo that puts back every object.

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTreeWidget>
#include <functional>

#include "editor/shell/frame/CPageWindowList.h"
#include "editor/views/page/CChildFramePage.h"
#include "editor/views/panes/CObjectsBar.h"
#include "editor/views/panes/CPaneTree.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::ShellHarness;

QMdiSubWindow* windowOf(CChildFramePage* frame)
{
    // Null in gives null out, and so does a frame whose parent is not a QMdiSubWindow; the tests
    // read maximised and minimised state from the sub-window, not from the frame.
    return frame ? qobject_cast<QMdiSubWindow*>(frame->parentWidget()) : nullptr;
}

// The names the objects pane lists, and the bold (selected) ones among them.
struct PaneRows {
    // Both lists keep the order in which rows are read, so a comparison with pageRows checks order
    // as well as content.
    std::vector<QString> names, bold;
};

// The objects pane is read two levels deep: each top-level item is a group and its children are
// the object rows. The group items themselves are not collected. A bold font marks a row as
// selected.
PaneRows paneRows(EditorWithProject& e)
{
    PaneRows rows;
    QTreeWidget& tree = *e.Frame().ObjectsBar()->Tree();
    // Groups are read in order and rows within each group in order, so the result matches pageRows
    // only when the pane lists objects in the same order as the container.
    for (int group = 0; group < tree.topLevelItemCount(); ++group)
        for (int k = 0; k < tree.topLevelItem(group)->childCount(); ++k) {
            const QTreeWidgetItem* item = tree.topLevelItem(group)->child(k);
            rows.names.push_back(item->text(0));
            if (item->font(0).bold())
                rows.bold.push_back(item->text(0));
        }
    return rows;
}

// The expected rows are built from the active view's container, index by index. Slots where
// GetObjectAt returns null are skipped. Names use the current name kind, and a row counts as bold
// when its object IsSelected.
PaneRows pageRows(EditorWithProject& e)
{
    PaneRows rows;
    for (int32_t i = 0; i < e.View()->GetContainer().GetSize(); ++i)
        if (const CEditorObject* object = e.View()->GetObjectAt(i)) {
            const QString name = QString::fromStdU16String(CObjectNames::GetName(*object, NameKind::Current));
            rows.names.push_back(name);
            if (object->IsSelected())
                rows.bold.push_back(name);
        }
    return rows;
}

bool showsActivePage(EditorWithProject& e)
{
    // paneRows goes through ObjectsBar and Tree, and pageRows goes through View, so this must only
    // run once a page view is active.
    const PaneRows pane = paneRows(e), page = pageRows(e);
    return pane.names == page.names && pane.bold == page.bold;
}

// The "Page" root is bold exactly when no object is selected.
bool rootShowsNoSelection(EditorWithProject& e)
{
    QTreeWidget& tree = *e.Frame().ObjectsBar()->Tree();
    // Without a top-level item the check fails outright. For example, if two objects are selected,
    // the page's bold list is not empty, so the root item must not be bold.
    return tree.topLevelItemCount() > 0 && tree.topLevelItem(0)->font(0).bold() == pageRows(e).bold.empty();
}

TEST(PageWindowsFollow, DeletingTheActiveOfThreeOpenPagesActivatesAndMaximisesTheNext)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    ASSERT_TRUE(e.Run(CommandId::PageNew));
    ASSERT_TRUE(e.Run(CommandId::PageNew));
    // Open gives one page and the two PageNew calls make three, so indices 1 and 2 are the middle
    // and last pages.
    ASSERT_EQ(e.Project().GetPageCount(), 3);
    CPage& middle = e.Project().GetPage(1);
    CPage& last = e.Project().GetPage(2);
    (void)e.Frame().OpenPage(last);
    (void)e.Frame().OpenPage(middle);
    // Opening the middle page after the last one should make it the active one; runUntil polls
    // until the view really shows it.
    ASSERT_TRUE(ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &middle; }));
    ASSERT_EQ(e.Frame().PageWindows().Count(), 3);
    // An idle pass before the delete settles pending pane updates, so what is checked afterwards
    // comes from the delete.
    e.Idle();

    e.Frame().DeletePage(middle);
    ASSERT_TRUE(ShellHarness::runUntil([&] {
        e.Idle();
        // Once the middle page is gone, the former last page moves to index 1. The predicate runs
        // an idle pass on every poll and waits for both the window count to drop from 3 to 2 and
        // that page to be shown.
        return e.Frame().PageWindows().Count() == 2 && e.View() && e.View()->GetPage() == &e.Project().GetPage(1);
    }));
    ASSERT_EQ(e.Project().GetPageCount(), 2);
    QMdiSubWindow* active = windowOf(e.Frame().PageWindows().Active());
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->isMaximized());
    // No remaining window may be minimised, active or not; its title identifies it in the failure
    // message.
    for (CChildFramePage* frame : e.Frame().PageWindows().Frames())
        EXPECT_FALSE(windowOf(frame)->isMinimized()) << windowOf(frame)->windowTitle().toStdString();
    EXPECT_TRUE(showsActivePage(e));
}

TEST(PageWindowsFollow, ClosingTheActiveWindowByItsOwnCommandActivatesAndMaximisesTheNext)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // The reference is taken before PageNew, so it names the page Open started with.
    CPage& first = e.Project().GetPage(0);
    ASSERT_TRUE(e.Run(CommandId::PageNew));
    CPage& second = e.Project().GetPage(1);
    (void)e.Frame().OpenPage(second);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &second; }));
    e.Idle();

    // ClosePageFrame acts on the active window, which here is the second page's.
    ASSERT_TRUE(e.Run(CommandId::ClosePageFrame));
    ASSERT_TRUE(ShellHarness::runUntil([&] {
        e.Idle();
        return e.Frame().PageWindows().Count() == 1 && e.View() && e.View()->GetPage() == &first;
    }));
    QMdiSubWindow* active = windowOf(e.Frame().PageWindows().Active());
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->isMaximized());
    EXPECT_FALSE(active->isMinimized());
    EXPECT_TRUE(showsActivePage(e));
}

TEST(PageWindowsFollow, NewAndOpenOpenTheFirstPage)
{
    EditorWithProject e;
    // The shell is started without opening a project, so FileNew makes the first project.
    ASSERT_TRUE(e.shell.start() && e.shell.activate());
    ASSERT_TRUE(e.Run(CommandId::FileNew));
    ASSERT_TRUE(ShellHarness::runUntil([&] {
        e.Idle();
        return e.View() && e.View()->GetPage() == &e.Project().GetPage(0);
    })) << "New left its page closed";
    EXPECT_EQ(e.Frame().GetSelectedPage(), &e.Project().GetPage(0));

    // A saved project of two pages, closed and opened again.
    ASSERT_TRUE(e.Run(CommandId::PageNew));
    // The answer is queued before the command so that the Save As prompt takes e.file. The same is
    // done again before FileOpen.
    e.shell.prompts.fileAnswers.push_back(QString::fromStdString(e.file.string()));
    ASSERT_TRUE(e.Run(CommandId::FileSaveAs));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return std::filesystem::exists(e.file); }));
    ASSERT_TRUE(e.Run(CommandId::FileClose));
    ASSERT_TRUE(ShellHarness::runUntil([&] {
        e.Idle();
        // Waiting for zero windows confirms the close finished, so any window counted later was
        // opened by FileOpen.
        return e.Frame().PageWindows().Count() == 0;
    }));
    e.shell.prompts.fileAnswers.push_back(QString::fromStdString(e.file.string()));
    ASSERT_TRUE(e.Run(CommandId::FileOpen));
    ASSERT_TRUE(ShellHarness::runUntil([&] {
        e.Idle();
        return e.shell.app->GetProject() && e.Project().GetPageCount() == 2 && e.View() &&
               e.View()->GetPage() == &e.Project().GetPage(0);
    })) << "Open left its first page closed";
    // Of the two pages, only the first gets a window.
    EXPECT_EQ(e.Frame().PageWindows().Count(), 1);
    EXPECT_EQ(e.Frame().GetSelectedPage(), &e.Project().GetPage(0));
}

TEST(PageWindowsFollow, APasteOnAnotherPageLeavesTheObjectsPaneShowingThatPage)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    e.Editor().SelectAll();
    ASSERT_TRUE(e.Run(CommandId::Copy));
    ASSERT_TRUE(e.Run(CommandId::PageNew));
    CPage& second = e.Project().GetPage(1);
    (void)e.Frame().OpenPage(second);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &second; }));
    // The new page holds one object of its own; with the two pasted it lists as many
    // objects as the first page, whose rows the pane must not keep.
    (void)e.Add(u"C", 40, 300);
    e.Editor().UnselectAll();
    // Nothing is selected before the paste, so the selected rows afterwards can only be the pasted
    // objects.
    ASSERT_TRUE(e.Run(CommandId::Paste));
    // Only queued events are processed here, with no idle pass, so this checks the pane right
    // after the paste.
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsActivePage(e)) << "right after the paste";
    e.Idle();
    const PaneRows page = pageRows(e);
    ASSERT_EQ(page.names.size(), 3u);
    EXPECT_EQ(page.bold.size(), 2u) << "the pasted objects are selected";
    EXPECT_TRUE(showsActivePage(e)) << "after the idle pass";
}

// Pairs one selection change with a label that names it in failure messages.
struct SelectionStep {
    const char* what;
    std::function<void(EditorWithProject&)> act;
};

TEST(PageWindowsFollow, EachChangeOfTheSelectionShowsInTheObjectsPaneAtOnce)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    (void)e.Add(u"C", 40, 300);
    e.Idle();
    // The order matters: each step starts from the selection the previous step left. After "take A
    // out" nothing is selected, and then the two clicks follow.
    const SelectionStep steps[] = {
        {"select all", [](EditorWithProject& p) { p.Editor().SelectAll(); }},
        {"deselect all", [](EditorWithProject& p) { p.Editor().UnselectAll(); }},
        {"select B", [](EditorWithProject& p) { p.Editor().SelectObject(*p.b, true); }},
        {"add A", [](EditorWithProject& p) { p.Editor().SelectObject(*p.a, true); }},
        {"take B out", [](EditorWithProject& p) { p.Editor().SelectObject(*p.b, false); }},
        {"take A out", [](EditorWithProject& p) { p.Editor().SelectObject(*p.a, false); }},
        {"click on B", [](EditorWithProject& p) {
             QTest::mouseClick(p.Canvas(), Qt::LeftButton, {}, p.OnCanvas(260, 140));
         }},
        {"click beside every object", [](EditorWithProject& p) {
             QTest::mouseClick(p.Canvas(), Qt::LeftButton, {}, p.OnCanvas(400, 60));
         }},
    };
    // Each change is checked at once, before any e.Idle().
    for (const SelectionStep& step : steps) {
        step.act(e);
        // No idle pass and no queued work between the change and the look.
        EXPECT_TRUE(showsActivePage(e)) << step.what;
        EXPECT_TRUE(rootShowsNoSelection(e)) << step.what;
    }
    // The final click beside every object must leave no object selected.
    EXPECT_EQ(pageRows(e).bold.size(), 0u);
}

TEST(PageWindowsFollow, AnUndoThatPutsBackEveryObjectShowsThemAllWithTheirSelection)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // Each name is "Row " plus a letter and a digit. For example, i = 27 gives "Row b1" at x = 10
    // + 7*70 = 500, y = 200 + 2*50 = 300. The names stay distinct for i < 52.
    for (int i = 0; i < 30; ++i)
        (void)e.Add(u"Row " + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'0' + i / 26)),
                    10 + i % 10 * 70, 200 + i / 10 * 50);
    e.Editor().SelectAll();
    e.Idle();
    // The 30 added objects plus the two already on the page make 32, all of them selected.
    ASSERT_EQ(pageRows(e).bold.size(), 32u);
    QTest::keyClick(e.Canvas(), Qt::Key_Delete);
    // The Delete key goes to the canvas. The wait ends when the container is empty and the pane
    // agrees with it.
    ASSERT_TRUE(ShellHarness::runUntil([&] { return e.View()->GetContainer().GetSize() == 0 && showsActivePage(e); }));

    ASSERT_TRUE(e.Run(CommandId::EditUndo));
    // After the Undo, all 32 objects are back, and the pane must come to list every one of them.
    ASSERT_TRUE(ShellHarness::runUntil([&] { return pageRows(e).names.size() == 32u && showsActivePage(e); }))
        << "the objects pane did not come to show the objects put back";
    EXPECT_TRUE(rootShowsNoSelection(e));
    // The tree it shows is the one the selection changes mark.
    e.Editor().UnselectAll();
    // Exactly one object is selected here, so exactly one bold row shows that the pane reflects
    // this new selection rather than an older tree.
    e.Editor().SelectObject(*e.View()->GetObjectAt(5), true);
    EXPECT_TRUE(showsActivePage(e));
    EXPECT_EQ(paneRows(e).bold.size(), 1u);
}

} // namespace
