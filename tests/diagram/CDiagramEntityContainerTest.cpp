/*
 * Tests for CDiagramEntityContainer: the bounded undo and redo stacks of labelled snapshots,
 * z-order moves, group numbering, copy and paste through a clipboard handler, the paper line, and
 * the host notices sent before an entity goes. A RecordingHost created in a test collects the
 * container's notices even though it is never passed in. The last tests cover group numbers at the
 * top of the int32 range, where making a group renumbers the page instead.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "diagram/CDiagramClipboardHandler.h"
#include "diagram/CDiagramEntityContainer.h"
#include "diagram/EntityTextLine.h"
#include "tests/diagram/DiagramTestSupport.h"

using namespace diagramtest;

namespace {

// Joins the one-letter names in index order. Index 0 is the bottom of the z-order and the last
// index the front.
std::u16string names(const CDiagramEntityContainer& container)
{
    std::u16string out;
    for (int32_t i = 0; i < container.GetSize(); ++i)
        out += container.GetAt(i)->GetName();
    return out;
}

// Adds one 10-by-10 entity at the origin per letter.
void fill(CDiagramEntityContainer& container, std::u16string_view letters)
{
    for (char16_t letter : letters)
        container.Add(makeEntity(0, 0, 10, 10, std::u16string(1, letter)));
}

} // namespace

// With a depth of 30, the 31st snapshot pushes out edit 1, so edit 2 becomes the oldest.
TEST(CDiagramEntityContainer, KeepsAtMostThirtySnapshots)
{
    RecordingHost host;
    CDiagramEntityContainer container;
    for (int i = 1; i <= 31; ++i)
        container.Snapshot(u"edit " + EntityTextLine::FormatInt(i));
    ASSERT_EQ(container.GetUndoStack().size(), 30u);
    EXPECT_EQ(container.GetUndoStack().front()->label, u"edit 2"); // the oldest went
    EXPECT_EQ(container.GetUndoStack().back()->label, u"edit 31");
    ASSERT_EQ(host.undoLabels.size(), 30u);
    EXPECT_EQ(host.undoLabels.front(), u"edit 31"); // newest first
    EXPECT_TRUE(host.redoLabels.empty());

    // A depth of 0 empties the stack, and later snapshots are not kept.
    container.SetUndoDepth(0);
    EXPECT_TRUE(container.GetUndoStack().empty());
    container.Snapshot(u"ignored");
    EXPECT_FALSE(container.CanUndo());
}

TEST(CDiagramEntityContainer, UndoAndRedoRestoreFreshClones)
{
    RecordingHost host;
    CDiagramEntityContainer container;
    container.SetPaperSize(800, 480);
    fill(container, u"ab");
    CDiagramEntity* before = container.GetAt(0);

    container.Snapshot(u"delete/cut");
    container.RemoveAt(0);
    container.SetPaperSize(320, 240);
    EXPECT_EQ(names(container), u"b");

    // Undo brings back the paper size stored in the snapshot as well as the entities. The new
    // objects keep their derived type and are given this container as parent.
    container.Undo();
    EXPECT_EQ(names(container), u"ab");
    EXPECT_EQ(container.GetPaperSize(), (CDiagramPoint{800, 480}));
    EXPECT_NE(dynamic_cast<TestEntity*>(container.GetAt(0)), nullptr);
    EXPECT_EQ(container.GetAt(0)->GetParent(), &container);
    EXPECT_NE(container.GetAt(0), before);
    ASSERT_EQ(container.GetRedoStack().size(), 1u);
    EXPECT_EQ(container.GetRedoStack().back()->label, u"delete/cut");
    EXPECT_FALSE(container.CanUndo());

    // The redo snapshot holds the state from just before the undo: "b" on 320 by 240.
    container.Redo();
    EXPECT_EQ(names(container), u"b");
    EXPECT_EQ(container.GetPaperSize(), (CDiagramPoint{320, 240}));
    ASSERT_EQ(container.GetUndoStack().size(), 1u);
    EXPECT_EQ(container.GetUndoStack().back()->label, u"delete/cut");

    // Snapshots hold detached clones that point at no container.
    for (const auto& entity : container.GetUndoStack().back()->entities)
        EXPECT_EQ(entity->GetParent(), nullptr);

    container.Undo(); // both stacks empty afterwards in turn: nothing happens
    container.Undo();
    EXPECT_EQ(names(container), u"ab");
}

TEST(CDiagramEntityContainer, ANewEditClearsRedo)
{
    CDiagramEntityContainer container;
    fill(container, u"a");
    container.Snapshot(u"one");
    container.Undo();
    ASSERT_TRUE(container.CanRedo());
    // Any new snapshot after an undo drops the redo stack.
    container.Snapshot(u"two");
    EXPECT_FALSE(container.CanRedo());
}

TEST(CDiagramEntityContainer, ZOrderMovesAtBothEnds)
{
    CDiagramEntityContainer container;
    fill(container, u"abc");
    CDiagramEntity* a = container.GetAt(0);
    CDiagramEntity* c = container.GetAt(2);

    // c is already at the front and a at the bottom, so both calls move nothing, yet each still
    // records a snapshot.
    container.PopUp(c);
    container.PushDown(a);
    EXPECT_EQ(names(container), u"abc");
    EXPECT_EQ(container.GetUndoStack().size(), 2u); // recorded all the same

    // PopUp and PushDown move one place: "abc" becomes "bac", then c drops below a to give "bca".
    // ToFront and ToBottom move to the last or first index.
    container.PopUp(a);
    EXPECT_EQ(names(container), u"bac");
    container.PushDown(c);
    EXPECT_EQ(names(container), u"bca");
    container.ToFront(container.GetAt(0));
    EXPECT_EQ(names(container), u"cab");
    container.ToFront(container.GetAt(2));
    EXPECT_EQ(names(container), u"cab");
    container.ToBottom(container.GetAt(2));
    EXPECT_EQ(names(container), u"bca");
    container.ToBottom(container.GetAt(0));
    EXPECT_EQ(names(container), u"bca");
    EXPECT_EQ(container.GetUndoStack().back()->label, u"bottom");
}

TEST(CDiagramEntityContainer, GroupTakesTheNextNumber)
{
    // SetGroup raises the highest number seen to 5, so the new group is 6. Ungroup sets the
    // selected entities to 0 but leaves the highest at 6.
    CDiagramEntity::ResetHighestGroup();
    CDiagramEntityContainer container;
    fill(container, u"abc");
    container.GetAt(0)->SetGroup(2);
    container.GetAt(1)->SetGroup(5);
    container.GetAt(0)->Select(true);
    container.GetAt(1)->Select(true);
    EXPECT_EQ(container.Group(), 1);
    EXPECT_EQ(container.GetAt(0)->GetGroup(), 6);
    EXPECT_EQ(container.GetAt(1)->GetGroup(), 6);
    EXPECT_EQ(container.GetAt(2)->GetGroup(), 0);
    EXPECT_EQ(CDiagramEntity::GetHighestGroup(), 6);
    EXPECT_EQ(container.GetUndoStack().back()->label, u"group");

    container.Ungroup();
    EXPECT_EQ(container.GetAt(0)->GetGroup(), 0);
    EXPECT_EQ(CDiagramEntity::GetHighestGroup(), 6); // never lowered
}

TEST(CDiagramEntityContainer, PasteGivesCopiedGroupsANewNumber)
{
    CDiagramEntity::ResetHighestGroup();
    CDiagramEntityContainer container;
    fill(container, u"abc");
    for (int i = 0; i < 2; ++i) {
        container.GetAt(i)->SetGroup(4);
        container.GetAt(i)->Select(true);
    }
    container.CopySelected();
    EXPECT_EQ(container.ClipboardCount(), 2);
    container.UnselectAll();

    // The pasted clones are offset by 10: 0,0,10,10 lands at 10,10,20,20. They are selected,
    // invalidated once, and share one group other than 4.
    container.Paste();
    ASSERT_EQ(container.GetSize(), 5);
    const int32_t first = container.GetAt(3)->GetGroup();
    EXPECT_NE(first, 4);
    EXPECT_EQ(container.GetAt(4)->GetGroup(), first);
    EXPECT_TRUE(container.GetAt(3)->IsSelected());
    EXPECT_EQ(container.GetAt(3)->GetRect(), (CDiagramRect{10, 10, 20, 20}));
    EXPECT_EQ(static_cast<TestEntity*>(container.GetAt(3))->invalidated, 1);

    container.Paste(); // the kept clones stay: a second copy at the same place, another group
    ASSERT_EQ(container.GetSize(), 7);
    EXPECT_EQ(container.GetAt(5)->GetRect(), (CDiagramRect{10, 10, 20, 20}));
    EXPECT_NE(container.GetAt(5)->GetGroup(), first);
    EXPECT_EQ(container.GetUndoStack().back()->label, u"paste");
}

// The shared handler keeps detached clones, so the cut entity outlives the source container and is
// given the target as parent on paste.
TEST(CDiagramEntityContainer, ClipboardOutlivesItsSourcePage)
{
    CDiagramClipboardHandler shared;
    CDiagramEntityContainer target;
    target.SetClipboardHandler(&shared);
    {
        CDiagramEntityContainer source;
        source.SetClipboardHandler(&shared);
        fill(source, u"xy");
        source.GetAt(1)->Select(true);
        source.Cut(source.GetAt(1));
        EXPECT_EQ(names(source), u"x");
    }
    ASSERT_EQ(shared.Count(), 1);
    EXPECT_EQ(shared.Items()[0]->GetParent(), nullptr);

    target.Paste();
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target.GetAt(0)->GetName(), u"y");
    EXPECT_EQ(target.GetAt(0)->GetParent(), &target);
    // Clearing through the target empties the shared handler, which the source no longer uses.
    target.ClipboardClear();
    EXPECT_EQ(shared.Count(), 0);
}

TEST(CDiagramEntityContainer, PasteToPositionAddsThroughAdd)
{
    CDiagramEntity::ResetHighestGroup();
    RecordingHost host;
    CDiagramEntityContainer container;
    container.Add(makeEntity(100, 50, 120, 70, u"a"));
    container.Add(makeEntity(130, 80, 150, 100, u"b"));
    container.GetAt(0)->SetGroup(1);
    container.GetAt(1)->SetGroup(1);
    container.SelectAll();
    container.CopySelected();
    container.UnselectAll();
    container.SetModified(false);
    const int modifiedBefore = host.projectModified;

    // The copied set's top-left is 100,50 and it moves to 380,280. The second entity keeps its
    // offset of 30,30 from the first. Group 1 becomes 2, the next above the highest.
    container.PasteToPosition({400, 300});
    ASSERT_EQ(container.GetSize(), 4);
    EXPECT_TRUE(container.IsModified());
    EXPECT_GT(host.projectModified, modifiedBefore);
    // The set keeps its shape; its corner lands 20 pixels up and left of the point.
    EXPECT_EQ(container.GetAt(2)->GetRect(), (CDiagramRect{380, 280, 400, 300}));
    EXPECT_EQ(container.GetAt(3)->GetRect(), (CDiagramRect{410, 310, 430, 330}));
    EXPECT_EQ(container.GetAt(2)->GetParent(), &container);
    EXPECT_TRUE(container.GetAt(3)->IsSelected());
    EXPECT_EQ(container.GetAt(2)->GetGroup(), 2);
    EXPECT_EQ(container.GetAt(3)->GetGroup(), 2);
    EXPECT_EQ(container.GetUndoStack().back()->label, u"paste to position");

    container.ClipboardClear();
    // With an empty clipboard only the "paste to position" snapshot is recorded.
    container.PasteToPosition({0, 0}); // nothing kept: only the snapshot
    EXPECT_EQ(container.GetSize(), 4);
}

TEST(CDiagramEntityContainer, PaperLine)
{
    CDiagramEntityContainer container;
    // The line must be "paper:" followed by exactly two numbers. Each refused line leaves the
    // earlier size in place.
    EXPECT_TRUE(container.FromString(u"paper:800,480;"));
    EXPECT_EQ(container.GetPaperSize(), (CDiagramPoint{800, 480}));
    EXPECT_EQ(container.GetString(), u"paper:800,480;");
    for (const char16_t* line : {u"paper:800;", u"paper:1,2,3;", u"page:1,2;", u"paper", u""})
        EXPECT_FALSE(container.FromString(line));
    EXPECT_EQ(container.GetPaperSize(), (CDiagramPoint{800, 480}));
}

TEST(CDiagramEntityContainer, TellsTheHostBeforeAnEntityGoes)
{
    RecordingHost host;
    {
        CDiagramEntityContainer container;
        fill(container, u"abcdef");
        // host.removed gathers the names of entities about to go, in order. SetAt reports the
        // replaced "a", and Detach reports "z" even though the caller keeps it.
        container.RemoveAt(1);
        EXPECT_EQ(host.removed, u"b");
        container.SetAt(0, makeEntity(0, 0, 10, 10, u"z"));
        EXPECT_EQ(host.removed, u"ba");
        std::unique_ptr<CDiagramEntity> kept = container.Detach(0);
        EXPECT_EQ(host.removed, u"baz");
        container.GetAt(0)->Select(true);
        container.Cut(container.GetAt(0));
        EXPECT_EQ(host.removed, u"bazc");
        // After the cut the page holds d, e, f. Undo reports all three, then restores c, d, e, f,
        // which the destructor reports.
        container.Undo(); // the restore replaces every entity
        EXPECT_EQ(host.removed, u"bazcdef");
        host.removed.clear();
    }
    EXPECT_EQ(host.removed, u"cdef"); // a closing page lets go of all
}

TEST(CDiagramEntityContainer, EditsAndTheirSnapshots)
{
    CDiagramEntityContainer container;
    fill(container, u"abc");
    // The snapshot is taken before checking the selection, so even an empty delete is undoable.
    container.DeleteSelected(); // nothing selected: still a snapshot
    EXPECT_EQ(container.GetSize(), 3);
    EXPECT_EQ(container.GetUndoStack().back()->label, u"delete/cut");

    container.GetAt(0)->Select(true);
    container.GetAt(2)->Select(true);
    EXPECT_EQ(container.GetSelectCount(), 2);
    container.DeleteSelected();
    EXPECT_EQ(names(container), u"b");

    CDiagramEntity stranger;
    // An entity from outside the container gives -1 and records no snapshot. A duplicate returns
    // the clone's new index, 1 here.
    EXPECT_EQ(container.Duplicate(&stranger), -1);
    EXPECT_EQ(container.GetUndoStack().size(), 2u);
    EXPECT_EQ(container.Duplicate(container.GetAt(0)), 1);
    EXPECT_EQ(container.GetUndoStack().back()->label, u"duplicate");

    // Out-of-range indices are ignored.
    EXPECT_EQ(container.GetAt(-1), nullptr);
    EXPECT_EQ(container.GetAt(2), nullptr);
    container.RemoveAt(5);
    container.Swap(0, 9);
    container.SelectAt(9, true);
    container.Remove(&stranger);
    EXPECT_EQ(container.GetSize(), 2);

    // Detach hands ownership to the caller and clears the entity's parent.
    std::unique_ptr<CDiagramEntity> taken = container.Detach(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetParent(), nullptr);
    EXPECT_EQ(container.GetSize(), 1);
}

namespace {

// A page whose first entity holds the top group number, as a file may give it; "b" and
// "c" form group 7, "d" and "e" are selected and in no group.
struct TopGroupPage {
    // No group number above this fits in int32_t, so a new group cannot be made by counting up.
    static constexpr int32_t kTop = std::numeric_limits<int32_t>::max();

    TopGroupPage()
    {
        // Clears the highest group seen before filling, so each page starts from the same state.
        CDiagramEntity::ResetHighestGroup();
        fill(container, u"abcde");
        container.GetAt(0)->SetGroup(kTop);
        container.GetAt(1)->SetGroup(7);
        container.GetAt(2)->SetGroup(7);
        container.GetAt(3)->Select(true);
        container.GetAt(4)->Select(true);
    }
    std::vector<int32_t> Groups() const
    {
        std::vector<int32_t> groups;
        for (int32_t i = 0; i < container.GetSize(); ++i)
            groups.push_back(container.GetAt(i)->GetGroup());
        return groups;
    }

    RecordingHost host;
    CDiagramEntityContainer container;
};

// Pairs a name for SCOPED_TRACE with a function pointer. The captureless lambdas in the table
// convert to it.
struct GroupingStep {
    const char* name;
    void (*run)(CDiagramEntityContainer&);
};

} // namespace

TEST(CDiagramEntityContainer, GroupsMadeAtTheTopOfTheRangeStayApartAndUndoGivesTheOldNumbersBack)
{
    const GroupingStep steps[] = {
        {"Group", [](CDiagramEntityContainer& c) { (void)c.Group(); }},
        {"Paste", [](CDiagramEntityContainer& c) {
             c.CopySelected();
             c.Paste();
         }},
        {"Paste to position", [](CDiagramEntityContainer& c) {
             c.CopySelected();
             c.PasteToPosition({300, 200});
         }},
    };
    for (const GroupingStep& step : steps) {
        SCOPED_TRACE(step.name);
        // A fresh page for each step keeps the steps from sharing group numbers.
        TopGroupPage page;
        // The copies carry groups of their own, as grouped objects copied do.
        page.container.GetAt(3)->SetGroup(9);
        page.container.GetAt(4)->SetGroup(9);
        const std::vector<int32_t> before = page.Groups();

        step.run(page.container);
        const std::vector<int32_t> after = page.Groups();
        const int32_t made = after.back();
        ASSERT_GT(made, 0);
        EXPECT_EQ(after[after.size() - 2], made) << "the two objects share their new group";
        // The page's old groups were numbered again and kept apart: a, then b and c.
        EXPECT_EQ(after[0], 1);
        EXPECT_EQ(after[1], 2);
        EXPECT_EQ(after[2], 2);
        for (std::size_t i = 0; i + 2 < after.size(); ++i)
            EXPECT_NE(after[i], made) << i;
        // Copies of the kept entities raise it to their numbers on their way, as copies do.
        EXPECT_GE(CDiagramEntity::GetHighestGroup(), made);

        // One step: its undo gives back the numbers the file had.
        page.container.Undo();
        EXPECT_EQ(page.Groups(), before);
        page.container.Redo();
        EXPECT_EQ(page.Groups(), after);
    }
}

TEST(CDiagramEntityContainer, AGroupMadeAfterARenumberingPassesOverTheNumbersOfTheOtherPages)
{
    TopGroupPage page;
    // Another page, read with the file, holds groups 4 and 5.
    CDiagramEntityContainer other;
    fill(other, u"xyzw");
    other.GetAt(0)->SetGroup(4);
    other.GetAt(1)->SetGroup(5);

    (void)page.container.Group();   // only this page is numbered again: 1 and 2, and 3 made
    ASSERT_EQ(CDiagramEntity::GetHighestGroup(), 3);
    EXPECT_EQ(other.GetAt(0)->GetGroup(), 4);

    other.GetAt(2)->Select(true);
    other.GetAt(3)->Select(true);
    (void)other.Group();
    EXPECT_EQ(other.GetAt(2)->GetGroup(), 6);
    EXPECT_EQ(other.GetAt(3)->GetGroup(), 6);
    EXPECT_EQ(other.GetAt(1)->GetGroup(), 5);
}

TEST(CDiagramEntityContainer, NewGroupsBelowTheTopRenumberNothing)
{
    TopGroupPage page;
    page.container.GetAt(0)->SetGroup(100);
    CDiagramEntity::ResetHighestGroup();
    // The highest is left at max - 2, so exactly two numbers remain above it.
    CDiagramEntity::RaiseHighestGroup(std::numeric_limits<int32_t>::max() - 2);
    // Both numbers fit above the highest, so the page keeps 100 and 7.
    const std::vector<int32_t> made = page.container.NewGroups(2);
    EXPECT_EQ(made, (std::vector<int32_t>{std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()}));
    EXPECT_EQ(page.container.GetAt(0)->GetGroup(), 100);
    EXPECT_EQ(page.container.GetAt(1)->GetGroup(), 7);
}
