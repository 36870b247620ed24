// What the real editor's panes and lists do around an edit: the undo list's entries,
// the output pane's jump, what closing a project empties, the tag memory size typed,
// the page's icon, the properties pane and the status bar after a drag, and the page
// window that takes the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include "editor/views/CTagsBar.h"
#include "editor/views/CTagsGrid.h"
#include "editor/views/panes/CObjectsBar.h"
#include "editor/shell/frame/CPageWindowList.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/CProjectBar.h"
#include "editor/views/panes/PaneTreeItems.h"
#include "editor/views/properties/DPropButton.h"
#include "editor/views/properties/DPropCombo.h"
#include "editor/views/properties/DPropList.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;

// Looks the object up again on each call through the fixture's scan of the active page, because
// undo and redo put clones where the objects were; any pointer kept from before an undo would no
// longer be the one on the page.
CEditorObject* named(EditorWithProject& e, std::u16string_view name)
{
    return e.Named(name);
}

// Reads the text of the Bold entry in the Format group of "A" as it stands now, and gives an empty
// string when "A" or that entry is not found.
std::u16string boldOf(EditorWithProject& e)
{
    const CEditorObject* a = named(e, u"A");
    const CPropertyBase* bold = a ? a->GetFormat().FindProperty(u"Format", u"Bold") : nullptr;
    return bold ? bold->GetValueText() : std::u16string();
}

TEST(EditorFollowsEdits, TheThirdUndoEntryUndoesThreeStepsAndTheListsFollowEveryEdit)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // The undo list already holds entries from the fixture's Open, so the count after each Bold is
    // compared with this starting count, not with zero.
    const int before = int(e.Ribbon().ActionListLabels(ToInt(CommandId::EditUndo)).size());
    const std::u16string bold = boldOf(e);
    for (int edit = 1; edit <= 4; ++edit) {
        // Each Bold is one entry, and the newest is listed first, so the front label always
        // describes the edit just made.
        ASSERT_TRUE(e.Run(CommandId::FontBold));
        e.Idle();
        const QStringList labels = e.Ribbon().ActionListLabels(ToInt(CommandId::EditUndo));
        ASSERT_EQ(labels.size(), before + edit) << "the list follows each edit";
        EXPECT_TRUE(labels.front().startsWith(QStringLiteral("Bold = "))) << labels.front().toStdString();
    }
    // Saving and playing here makes the undo below start from an unmodified project, so the
    // modified flag and the '*' in the title can only come from the undo.
    ASSERT_TRUE(e.Settle());

    // The third entry, as the quick access bar's list runs it.
    e.Ribbon().ExecuteSteps(ToInt(CommandId::EditUndo), 3);
    e.Idle();
    // There were four toggles and three are undone, which leaves one. With Bold off at first, it
    // ends on: off→on→off→on→off, then three steps back gives on. The undo list goes from before +
    // 4 to before + 1, and the redo list holds 3.
    EXPECT_NE(boldOf(e), bold) << "one toggle is left";
    EXPECT_EQ(e.Ribbon().ActionListLabels(ToInt(CommandId::EditUndo)).size(), before + 1);
    EXPECT_EQ(e.Ribbon().ActionListLabels(ToInt(CommandId::EditRedo)).size(), 3);
    EXPECT_TRUE(e.Project().IsModified());
    EXPECT_TRUE(e.Frame().windowTitle().endsWith(QLatin1Char('*')));

    // A plain click on Undo is one step.
    e.Ribbon().Execute(ToInt(CommandId::EditUndo), nullptr);
    // The one remaining toggle is undone, so Bold is back to its first value.
    EXPECT_EQ(boldOf(e), bold);
}

TEST(EditorFollowsEdits, ADoubleClickOnAnErrorLineOpensThePageAndSelectsTheObject)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // The button "C" goes to a page that does not exist: compiling it is an error.
    CEditorObject& button = e.Add(u"C", 300, 300, vx::test::kButtonObject);
    ASSERT_TRUE(button.GetProperties().SetPropertyValue(
        u"Behavior", u"_Action script",
        CPropertyValue(u"[{\"trigger\":\"On touch up\",\"triggerParams\":\"\",\"command\":\"Go to page X\","
                       u"\"params\":\"Nowhere\"}]")));
    // The page is kept before every window closes, so the jump is checked to open this same page
    // object, not just some page.
    CPage& page = *e.View()->GetPage();
    e.Frame().CloseAllPages();
    e.Idle();
    ASSERT_EQ(e.View(), nullptr);
    // Play compiles with no page view open, so the error line is the only way back to the button.
    ASSERT_TRUE(e.Run(CommandId::Play));
    CEditEx* output = e.Frame().OutputBar().Edit();
    int errorLine = -1;
    // Keeps the number of the last block that starts with the error text.
    for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next())
        if (block.text().startsWith(QStringLiteral("Error in C object")))
            errorLine = block.blockNumber();
    ASSERT_GE(errorLine, 0) << e.Frame().OutputBar().Text().toStdString();

    // The cursor rectangle at the start of the error block gives a point on that line for the
    // double click.
    const QRect line = output->cursorRect(QTextCursor(output->document()->findBlockByNumber(errorLine)));
    QTest::mouseDClick(output->viewport(), Qt::LeftButton, {}, line.center());
    // The page opens through queued work, so the test polls with idle passes until the active view
    // shows that page.
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] {
        e.Idle();
        return e.View() && e.View()->GetPage() == &page;
    }));
    CEditorObject* b = named(e, u"C");
    ASSERT_NE(b, nullptr);
    // The selection can arrive after the view, so it is polled as well.
    EXPECT_TRUE(vx::test::ShellHarness::runUntil([&] { return b->IsSelected(); }));
    EXPECT_EQ(e.View()->GetContainer().GetSelectCount(), 1);

    // On the page already open, the jump makes the object the only selection.
    e.Editor().SelectObject(*e.View()->GetObjectAt(0), true);
    // Another object is selected first, so this double click must replace that selection instead
    // of adding to it, and the count stays 1.
    QTest::mouseDClick(output->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(e.View()->GetContainer().GetSelectCount(), 1);

    // A line of a page the project does not have, or of an object the page does not
    // have, opens nothing and marks nothing.
    COutputBar& bar = e.Frame().OutputBar();
    // The error line comes after a header for the page "Gone", which the project does not have, so
    // the line points at no object that can be reached.
    bar.AppendLine(u"Page Gone: compiling\r\n", 0, nullptr, nullptr);
    bar.AppendLine(u"Error in C object: Tag not found\r\n", 0x0000FF, nullptr, nullptr);
    // The cursor is moved to the start with nothing selected, so an empty selection after OnLine
    // shows that the line marked nothing.
    output->setTextCursor(QTextCursor(output->document()));
    int gone = -1;
    for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next())
        if (block.text().startsWith(QStringLiteral("Error in C object: Tag not found")))
            gone = block.blockNumber();
    ASSERT_GE(gone, 0);
    // OnLine is called straight with the block number, which stands in for the double click used
    // above.
    output->OnLine(gone);
    EXPECT_TRUE(output->textCursor().selectedText().isEmpty());
    // No second page window was opened.
    EXPECT_EQ(e.Frame().PageWindows().Count(), 1);
}

TEST(EditorFollowsEdits, CloseEmptiesThePanesTheClipboardAndTheStatusBar)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // Copy with "A" selected fills the clipboard, and Play fills the output pane, so each thing
    // that Close must empty holds something first.
    ASSERT_TRUE(e.Run(CommandId::Copy));
    ASSERT_TRUE(e.Run(CommandId::Play));
    ASSERT_FALSE(e.Frame().OutputBar().Text().isEmpty());
    e.Idle();
    // These are the selected "A": placed at (20, 20), and Add makes every object 120 x 40.
    ASSERT_EQ(e.Frame().StatusPosition(), QStringLiteral("20, 20"));
    ASSERT_EQ(e.Frame().StatusSize(), QStringLiteral("120 x 40"));
    ASSERT_FALSE(e.Frame().PropertiesBar()->Grid().Items().empty());
    ASSERT_GT(e.Frame().ProjectBar()->Tree()->topLevelItemCount(), 0);
    ASSERT_GT(e.Frame().ObjectsBar()->Tree()->topLevelItemCount(), 0);
    ASSERT_GT(e.Frame().GetClipboard().Count(), 0);

    ASSERT_TRUE(e.Run(CommandId::FileClose));
    e.Idle();
    ASSERT_EQ(e.shell.app->GetProject(), nullptr);
    EXPECT_EQ(e.Frame().ProjectBar()->Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(e.Frame().ObjectsBar()->Tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(e.Frame().PropertiesBar()->Grid().Items().empty());
    EXPECT_TRUE(e.Frame().OutputBar().Text().isEmpty());
    EXPECT_EQ(e.Frame().TagsBar(), nullptr);
    EXPECT_EQ(e.Frame().GetClipboard().Count(), 0);
    EXPECT_TRUE(e.Frame().StatusPosition().isEmpty());
    EXPECT_TRUE(e.Frame().StatusSize().isEmpty());
    EXPECT_TRUE(e.Ribbon().ActionListLabels(ToInt(CommandId::EditUndo)).isEmpty());
}

TEST(EditorFollowsEdits, TagMemorySizeTypedWithoutEnterIsStoredAndClamped)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // The tag memory size control is expected to be a line edit; if the cast gives null, the test
    // stops at the check below.
    auto* edit = qobject_cast<QLineEdit*>(e.Ribbon().ControlWidget(ToInt(CommandId::TagMemorySize)));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // No Enter is pressed, so the value must be stored as the keys are typed.
    QTest::keyClicks(edit, QStringLiteral("4096"));
    EXPECT_EQ(e.Project().Settings().target.tagMemorySize, 4096);
    EXPECT_TRUE(e.Project().IsModified());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1234567"));
    // 1234567 is past the top of the range, so both the stored value and the text in the field are
    // set to 999999.
    EXPECT_EQ(e.Project().Settings().target.tagMemorySize, 999999);
    EXPECT_EQ(edit->text(), QStringLiteral("999999"));
}

TEST(EditorFollowsEdits, APageTypeChangeInThePropertiesPaneUpdatesThePagesIcon)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // With nothing selected, the properties pane shows the page's own properties, where "Page
    // type" is found.
    e.Editor().UnselectAll();
    e.Idle();
    QTreeWidgetItem* item = e.Frame().ProjectBar()->Tree()->topLevelItem(0)->child(0);
    ASSERT_NE(item, nullptr);
    const int32_t before = PaneTreeItems::Image(*item);
    auto* type = dynamic_cast<DPropList*>(e.Item(u"Page", u"Page type"));
    ASSERT_NE(type, nullptr);
    type->Combo()->setFocus();
    // Down moves the combo to the next page type.
    QTest::keyClick(type->Combo(), Qt::Key_Down);
    e.Idle();
    // The item is fetched again instead of reusing the old pointer, because the tree may have
    // rebuilt its items.
    item = e.Frame().ProjectBar()->Tree()->topLevelItem(0)->child(0);
    EXPECT_NE(PaneTreeItems::Image(*item), before);
    // The icon index is the page type plus 2; type 1, for example, shows image 3.
    EXPECT_EQ(PaneTreeItems::Image(*item), e.Project().GetPage(0).GetPageType() + 2);
}

TEST(EditorFollowsEdits, AfterADragThePropertiesPaneIsRefilledInPlaceAndTheStatusBarFollows)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    e.Idle();
    // A pointer to the X item is kept so the test can check that the pane reuses the same item
    // instead of building a new one.
    DProp* x = e.Item(u"Position & Size", u"X");
    ASSERT_NE(x, nullptr);
    const int fills = e.Frame().PaneFillCount();
    // The press at (60, 40) falls inside "A" at (20, 20)–(140, 60). A move of 40 right and 40 down
    // puts "A" at (60, 60), and its size is unchanged.
    e.Drag(e.OnCanvas(60, 40), e.OnCanvas(100, 80));
    e.Idle();
    EXPECT_GT(e.Frame().PaneFillCount(), fills);
    EXPECT_EQ(e.Item(u"Position & Size", u"X"), x) << "refilled in place, not rebuilt";
    EXPECT_EQ(x->GetValue().Text(), u"60");
    EXPECT_EQ(e.Frame().StatusPosition(), QStringLiteral("60, 60"));
    EXPECT_EQ(e.Frame().StatusSize(), QStringLiteral("120 x 40"));
}

TEST(EditorFollowsEdits, ActivatingAPageWindowSelectsItsPageAndRefillsTheUndoLists)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // This Bold gives the first page an undo entry, and that entry is what the list must show
    // again once the page is active.
    ASSERT_TRUE(e.Run(CommandId::FontBold));
    CPage& first = *e.View()->GetPage();
    ASSERT_TRUE(e.Run(CommandId::PageNew));
    CPage& second = e.Project().GetPage(1);
    (void)e.Frame().OpenPage(second);
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &second; }));
    e.Idle();
    EXPECT_TRUE(e.Ribbon().ActionListLabels(ToInt(CommandId::EditUndo)).isEmpty()) << "the new page has no history";

    // The first page's window takes the focus back.
    e.Frame().ActivatePageWindow(first);
    e.Idle();
    ASSERT_EQ(e.View()->GetPage(), &first);
    // A FocusIn sent to the view's parent widget does what a person's click into that window does.
    // That is what makes the frame select the first page and refill the undo list from it.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(e.View()->parentWidget(), &focus);
    EXPECT_EQ(e.Frame().GetSelectedPage(), &first);
    EXPECT_FALSE(e.Ribbon().ActionListLabels(ToInt(CommandId::EditUndo)).isEmpty());
}

TEST(EditorFollowsEdits, AnObjectRemovedOnTheCanvasEndsTheObjectsPanesDragAndTheTreeFollows)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    e.Idle();
    CPaneTree& tree = *e.Frame().ObjectsBar()->Tree();
    // The first child of the page item is taken to be "A"; after the removal only "B" is expected
    // to be left.
    QTreeWidgetItem* a = tree.topLevelItem(0)->child(0);
    ASSERT_NE(a, nullptr);
    const QPoint start = tree.visualItemRect(a).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, start);
    // A move just past the platform's drag distance starts the pane's drag.
    QTest::mouseMove(tree.viewport(), start + QPoint(QApplication::startDragDistance() + 2, 0));
    ASSERT_TRUE(tree.IsDragging());
    // The canvas deletes "A" while the pane drags it.
    e.View()->GetContainer().RemoveAt(0);
    // Taking the object off the canvas must end the drag and empty the tree at once, before any
    // idle pass.
    EXPECT_FALSE(tree.IsDragging());
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    // The release after the removal must drop nothing; the tree fills again only through idle
    // passes, with the one object left.
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, start + QPoint(0, 40));
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] {
        e.Idle();
        return tree.topLevelItemCount() == 2;
    }));
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("B"));
}

} // namespace

namespace {

// A person's path: an edit in the properties pane of a saved project, then New: the
// editor asks to save, Yes saves, and the project opened again holds the edit.
TEST(EditorFollowsEdits, NewAsksToSaveAnEditAndTheReopenedProjectHoldsIt)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    ASSERT_TRUE(e.Run(CommandId::InsertButton));
    // After Insert Button, dragging on an empty part of the canvas draws the new button, which is
    // then selected, so its properties fill the pane.
    e.Drag(e.OnCanvas(300, 300), e.OnCanvas(400, 360));
    e.Idle();
    auto* text = dynamic_cast<DPropButton*>(e.Item(u"Appearance", u"Text"));
    ASSERT_NE(text, nullptr);
    // typeInto ends with Enter, so the edit is applied and the project is marked modified.
    vx::test::typeInto(text->LineEdit(), QStringLiteral("Start pump"));
    e.Idle();
    ASSERT_TRUE(e.Frame().windowTitle().endsWith(QLatin1Char('*')));

    // The old messages are cleared so only the save question from New is counted. The queued Yes
    // answers that question.
    e.shell.prompts.messages.clear();
    e.shell.prompts.answers.push_back(Prompts::Answer::Yes);
    ASSERT_TRUE(e.Run(CommandId::FileNew));
    ASSERT_EQ(e.shell.prompts.messages.size(), 1u);
    EXPECT_EQ(e.shell.prompts.messages[0].text, QString::fromLatin1(CMainFrame::kSaveQuestion));
    // The file on disk holding the text shows that Yes saved the project before New replaced it.
    EXPECT_NE(e.SavedDocument().find("Start pump"), std::string::npos);

    // Opening the file again must give an unmodified project whose contents still hold the edit.
    e.shell.app->OpenDocumentFile(e.file);
    ASSERT_NE(e.shell.app->GetProject(), nullptr);
    EXPECT_FALSE(e.Project().IsModified());
    EXPECT_NE(CProjectFile::DocumentText(e.Project()).find("Start pump"), std::string::npos);
}

TEST(EditorFollowsEdits, NamedTagsAfterAnUnnamedRowAreSavedPlayedAndReopened)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    // "Add new numeric tag" leaves a row without a name; the named rows after it count.
    CTagsGrid& grid = e.Frame().TagsBar()->Grid();
    // This first Add leaves a row with no name, so the named rows after it are the ones being
    // tested.
    grid.AddNumericTag();
    for (const auto& [name, address] : {std::pair{u"Speed", u"10"}, std::pair{u"Level", u"14"}}) {
        grid.AddNumericTag();
        // Each new row is the last one, so its index is the row count minus 1.
        const int row = e.Project().Tags().RowCount() - 1;
        ASSERT_TRUE(e.Project().Tags().SetName(row, name));
        e.Project().Tags().SetAddress(row, address);
    }
    ASSERT_TRUE(e.Run(CommandId::FileSave));
    ASSERT_TRUE(e.Compiles());
    // Play writes the engine's tag file into the temporary folder that Open set up.
    const std::filesystem::path engineTags = e.temporary / std::string(CTargetCommands::kSimulationTags);
    const std::string played = vx::test::readFile(engineTags);
    for (const char* name : {"Speed", "Level"})
        EXPECT_NE(played.find(name), std::string::npos) << name << " in " << played;

    ASSERT_TRUE(e.Run(CommandId::FileClose));
    // The queued path answers the file dialog that FileOpen shows.
    e.shell.prompts.fileAnswers.push_back(QString::fromStdString(e.file.string()));
    ASSERT_TRUE(e.Run(CommandId::FileOpen));
    ASSERT_NE(e.shell.app->GetProject(), nullptr);
    std::vector<std::u16string> names;
    for (const CTagRow& row : e.Project().Tags().Rows())
        names.push_back(row.name + u"@" + row.address.Text());
    // Only the two named rows are expected after reopening, in the order they were added and with
    // their addresses; the unnamed row is not among them.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Speed@10", u"Level@14"}));
}

} // namespace
