/*
 * Holds one page's entities as owning pointers in a vector, whose order ToFront and ToBottom
 * change by moving an entity to the end or the start. It also keeps the paper size, a modified
 * flag and two stacks of deep snapshots for undo and redo. Most editing commands first call
 * Snapshot, then change the list, then call Refresh, which goes through the host. Every removal
 * tells the host about the entity while it still exists. Cut, copy and paste go through the
 * clipboard handler that was set, or through the container's own handler.
 */
#include "diagram/CDiagramEntityContainer.h"

#include <algorithm>
#include <limits>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "diagram/CDiagramHost.h"
#include "diagram/EntityTextLine.h"

CDiagramEntityContainer::CDiagramEntityContainer() = default;

// ReleaseAll runs first so the host hears of each live entity. The snapshot clones were never
// added to the page, so no EntityRemoved is sent for them.
CDiagramEntityContainer::~CDiagramEntityContainer()
{
    ReleaseAll();
    ClearStack(m_undo);
    ClearStack(m_redo);
}

std::u16string CDiagramEntityContainer::GetString() const
{
    using EntityTextLine::FormatInt;
    // A paper of 800 by 600 gives "paper:800,600;".
    return u"paper:" + FormatInt(m_paperWidth) + u"," + FormatInt(m_paperHeight) + u";";
}

// Reads the GetString form. "paper:800,600;" splits into "paper" and "800,600;", the last
// character is dropped, and what is left must split into exactly two numbers.
bool CDiagramEntityContainer::FromString(std::u16string_view line)
{
    using namespace EntityTextLine;
    const std::vector<std::u16string> parts = Split(line, u':');
    if (parts.size() != 2 || Trim(parts[0]) != u"paper")
        return false;
    std::u16string_view size = parts[1];
    // The empty check guards remove_suffix, which needs at least one character.
    if (!size.empty())
        size.remove_suffix(1); // the closing ";"
    const std::vector<std::u16string> numbers = Split(size, u',');
    if (numbers.size() != 2)
        return false;
    SetPaperSize(ParseInt(numbers[0]), ParseInt(numbers[1]));
    return true;
}

// Appends one line per entity in list order without clearing lines. The paper line from GetString
// is not part of it.
void CDiagramEntityContainer::Export(std::vector<std::u16string>& lines) const
{
    for (const auto& entity : m_entities)
        lines.push_back(entity->Export());
}

void CDiagramEntityContainer::SetClipboardHandler(CDiagramClipboardHandler* handler)
{
    m_clipboard = handler;
}

CDiagramClipboardHandler& CDiagramEntityContainer::GetClipboardHandler()
{
    // A handler set from outside wins, so containers given the same handler share one clipboard.
    return m_clipboard ? *m_clipboard : m_ownClipboard;
}

CDiagramEntity* CDiagramEntityContainer::GetAt(int32_t index) const
{
    // Out-of-range indexes give null instead of failing, and SelectAt relies on that.
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_entities[size_t(index)].get();
}

void CDiagramEntityContainer::Add(std::unique_ptr<CDiagramEntity> entity)
{
    // Null is ignored. The parent is set before the push. No snapshot or refresh happens here;
    // callers do those.
    if (!entity)
        return;
    entity->SetParent(this);
    m_entities.push_back(std::move(entity));
    SetModified(true);
}

void CDiagramEntityContainer::AddNewAll(std::vector<std::unique_ptr<CDiagramEntity>> entities)
{
    for (auto& entity : entities)
        AddNew(std::move(entity));
}

void CDiagramEntityContainer::RemoveAt(int32_t index)
{
    // Any out-of-range index does nothing, including the -1 that IndexOf gives, so Remove of an
    // unknown entity is harmless.
    if (index < 0 || index >= GetSize())
        return;
    // The host is told before erase, because erasing the owning pointer destroys the entity.
    CDiagramHost::Get().EntityRemoved(*this, *m_entities[size_t(index)]);
    m_entities.erase(m_entities.begin() + index);
    SetModified(true);
}

// Does not set the modified flag itself; Clear does.
void CDiagramEntityContainer::ReleaseAll()
{
    CDiagramHost& host = CDiagramHost::Get();
    for (const auto& entity : m_entities)
        host.EntityRemoved(*this, *entity);
    m_entities.clear();
}

std::unique_ptr<CDiagramEntity> CDiagramEntityContainer::Detach(int32_t index)
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    CDiagramHost::Get().EntityRemoved(*this, *m_entities[size_t(index)]);
    std::unique_ptr<CDiagramEntity> entity = std::move(m_entities[size_t(index)]);
    m_entities.erase(m_entities.begin() + index);
    // Ownership passes to the caller, and the entity no longer points at this container.
    entity->SetParent(nullptr);
    SetModified(true);
    return entity;
}

void CDiagramEntityContainer::Clear()
{
    ReleaseAll();
    SetModified(true);
}

void CDiagramEntityContainer::DeleteSelected()
{
    // One snapshot covers the whole deletion, so a single Undo brings every removed entity back.
    Snapshot(u"delete/cut");
    // The walk runs backwards so an erase never shifts an index still to be visited. With indexes
    // 1 and 2 selected out of 4, removing 2 first leaves 1 in place.
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        if (m_entities[size_t(i)]->IsSelected())
            RemoveAt(i);
    Refresh();
}

void CDiagramEntityContainer::Remove(CDiagramEntity* entity)
{
    RemoveAt(IndexOf(entity));
}

void CDiagramEntityContainer::SelectAll()
{
    for (int32_t i = 0; i < GetSize(); ++i)
        m_entities[size_t(i)]->Select(true);
}

void CDiagramEntityContainer::UnselectAll()
{
    for (int32_t i = 0; i < GetSize(); ++i)
        m_entities[size_t(i)]->Select(false);
}

void CDiagramEntityContainer::SelectEntity(CDiagramEntity* entity, bool selected)
{
    if (entity)
        entity->Select(selected);
}

void CDiagramEntityContainer::SelectAt(int32_t index, bool selected)
{
    if (CDiagramEntity* entity = GetAt(index))
        entity->Select(selected);
}

void CDiagramEntityContainer::Undo()
{
    if (m_undo.empty())
        return;
    const std::u16string label = m_undo.back()->label;
    // The current state goes onto the redo stack before the undo top is restored, so Redo can come
    // back to it. The returned item, which is null when undo is off or memory ran out, lets the
    // owner state see the state being left.
    CUndoItem* redo = PushState(m_redo, label);
    Restore(m_undo, redo);
    // Going back is a change of the page like any other.
    SetModified(true);
    Refresh();
}

void CDiagramEntityContainer::Redo()
{
    if (m_redo.empty())
        return;
    const std::u16string label = m_redo.back()->label;
    CUndoItem* undo = PushState(m_undo, label);
    Restore(m_redo, undo);
    SetModified(true);
    Refresh();
}

void CDiagramEntityContainer::Snapshot(std::u16string_view label)
{
    if (m_maximumUndo <= 0)
        return;
    ClearRedo();
    // With a depth of 3 and 3 items, the oldest one is dropped, so after the push there are 3
    // again.
    while (int32_t(m_undo.size()) >= m_maximumUndo)
        m_undo.erase(m_undo.begin());
    PushState(m_undo, label);
    ++m_snapshotCount;
    // Both lists are sent because ClearRedo has just emptied the redo stack.
    UpdateUndoButtonList(m_undo, CommandId::EditUndo);
    UpdateUndoButtonList(m_redo, CommandId::EditRedo);
}

void CDiagramEntityContainer::ClearStack(UndoStack& stack)
{
    while (!stack.empty())
        stack.erase(stack.begin());
}

void CDiagramEntityContainer::ClearUndo()
{
    ClearStack(m_undo);
}

void CDiagramEntityContainer::ClearRedo()
{
    ClearStack(m_redo);
}

// Captures a deep copy of every entity, the paper size and, when a source is set, the owner's
// state. Returns the pushed item, or null when undo is off.
CUndoItem* CDiagramEntityContainer::PushState(UndoStack& stack, std::u16string_view label)
{
    if (m_maximumUndo <= 0)
        return nullptr;
    while (true) {
        try {
            auto item = std::make_unique<CUndoItem>();
            item->paperWidth = m_paperWidth;
            item->paperHeight = m_paperHeight;
            item->label = label;
            item->entities.reserve(m_entities.size());
            for (const auto& entity : m_entities)
                item->entities.push_back(entity->CloneDetached());
            if (m_undoStateSource)
                item->ownerState = m_undoStateSource->CaptureUndoState();
            stack.push_back(std::move(item));
            return stack.back().get();
        } catch (const std::bad_alloc&) {
            // Old snapshots give way to the new one; the edit itself always goes ahead.
            if (stack.empty())
                return nullptr;
            stack.erase(stack.begin());
        }
    }
}

void CDiagramEntityContainer::Restore(UndoStack& stack, CUndoItem* counterpart)
{
    if (stack.empty())
        return;
    // The item is popped, so it is gone from its stack once the restore ends.
    std::unique_ptr<CUndoItem> item = std::move(stack.back());
    stack.pop_back();
    // Clear notifies the host for each current entity and marks the page modified. The stored
    // entities are cloned again and added, so Add makes this container their parent.
    Clear();
    for (const auto& entity : item->entities)
        Add(entity->CloneDetached());
    SetPaperSize(item->paperWidth, item->paperHeight);
    if (m_undoStateSource && item->ownerState)
        m_undoStateSource->RestoreUndoState(*item->ownerState, counterpart ? counterpart->ownerState.get() : nullptr);
}

CUndoOwnerState* CDiagramEntityContainer::GetNewestUndoState() const
{
    // Null when there is no undo item or the newest one carries no owner state.
    return m_undo.empty() ? nullptr : m_undo.back()->ownerState.get();
}

void CDiagramEntityContainer::UpdateUndoButtonList(const UndoStack& stack, CommandId command)
{
    std::vector<std::u16string> labels;
    labels.reserve(stack.size());
    // The labels go newest first. An undo stack of move, group, paste, pushed in that order, gives
    // paste, group, move.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        labels.push_back((*it)->label);
    CDiagramHost::Get().UpdateUndoButtonList(command, labels);
}

void CDiagramEntityContainer::ForgetHistory()
{
    ClearUndo();
    ClearRedo();
    // The buttons receive the now empty lists.
    UpdateUndoButtonList(m_undo, CommandId::EditUndo);
    UpdateUndoButtonList(m_redo, CommandId::EditRedo);
}

int32_t CDiagramEntityContainer::Group()
{
    // Always returns 1. A new number is used up even when nothing is selected.
    Snapshot(u"group");
    const int32_t group = NewGroups(1).front();
    for (const auto& entity : m_entities)
        if (entity->IsSelected())
            entity->SetGroup(group);
    SetModified(true);
    return 1;
}

// Candidates start above the process-wide highest number and skip any number this page already
// uses. With a highest of 7, a page using 8 and 10, and a count of 2, the result is 9 and 11, and
// the highest becomes 11. The candidate is 64-bit so it can pass the int32 maximum without
// overflow.
std::vector<int32_t> CDiagramEntityContainer::NewGroups(int32_t count)
{
    std::unordered_set<int32_t> used;
    for (const auto& entity : m_entities)
        if (entity->GetGroup() != 0)
            used.insert(entity->GetGroup());
    std::vector<int32_t> groups;
    // A number another page holds may lie above the highest one after a renumbering:
    // each new number is also checked against this page's.
    for (int64_t candidate = int64_t(CDiagramEntity::GetHighestGroup()) + 1; int32_t(groups.size()) < count;
         ++candidate) {
        // Past the int32 range, this page's groups are renumbered from 1 and the numbers gathered
        // so far are thrown away.
        if (candidate > std::numeric_limits<int32_t>::max()) {
            used = RenumberGroups();
            groups.clear();
            // Set to the highest number, not one past it, because the loop's ++candidate still
            // runs after continue.
            candidate = CDiagramEntity::GetHighestGroup();
            continue;
        }
        if (!used.contains(int32_t(candidate)))
            groups.push_back(int32_t(candidate));
    }
    if (!groups.empty())
        CDiagramEntity::RaiseHighestGroup(groups.back());
    return groups;
}

std::unordered_set<int32_t> CDiagramEntityContainer::RenumberGroups()
{
    // The numbers of this page's groups from 1, in the order they are met; whoever
    // called takes the snapshot first, so its undo gives the old numbers back.
    CDiagramEntity::ResetHighestGroup();
    std::unordered_map<int32_t, int32_t> renumbered;
    for (const auto& entity : m_entities) {
        if (entity->GetGroup() == 0)
            continue;
        // The size is read before the insert, and try_emplace keeps the first mapping. Groups 5,
        // 9, 5, 3 become 1, 2, 1, 3.
        const auto found = renumbered.try_emplace(entity->GetGroup(), int32_t(renumbered.size()) + 1).first;
        entity->SetGroup(found->second);
    }
    // NewGroups treats these new numbers as taken.
    std::unordered_set<int32_t> used;
    for (const auto& [from, to] : renumbered)
        used.insert(to);
    SetModified(true);
    return used;
}

int32_t CDiagramEntityContainer::Ungroup()
{
    Snapshot(u"ungroup");
    for (const auto& entity : m_entities)
        if (entity->IsSelected())
            entity->SetGroup(0);
    SetModified(true);
    return 1;
}

int32_t CDiagramEntityContainer::Duplicate(CDiagramEntity* entity)
{
    // An entity not on this page gives -1 before any snapshot is taken.
    if (IndexOf(entity) < 0)
        return -1;
    Snapshot(u"duplicate");
    std::unique_ptr<CDiagramEntity> clone = entity->CloneDetached();
    // The copy lands 10 pixels right of and below the original.
    clone->SetRect(clone->GetLeft() + 10, clone->GetTop() + 10, clone->GetRight() + 10, clone->GetBottom() + 10);
    CDiagramEntity* added = clone.get();
    AddNew(std::move(clone));
    added->Select(true);
    Refresh();
    // The index is looked up again after AddNew.
    return IndexOf(added);
}

void CDiagramEntityContainer::Cut(CDiagramEntity* entity)
{
    if (IndexOf(entity) < 0)
        return;
    // The snapshot comes before the copy and the removal, so Undo brings the entity back. The
    // clipboard is not part of a snapshot.
    Snapshot(u"cut");
    Copy(entity);
    Remove(entity);
    Refresh();
}

void CDiagramEntityContainer::Copy(CDiagramEntity* entity)
{
    if (entity)
        GetClipboardHandler().CopyOne(*entity);
}

void CDiagramEntityContainer::PopUp(CDiagramEntity* entity)
{
    // A snapshot is taken even when the entity is absent or already last. Otherwise it moves one
    // step toward the end, so index 2 of 5 becomes 3.
    Snapshot(u"pop up");
    const int32_t index = IndexOf(entity);
    if (index >= 0 && index + 1 < GetSize())
        Swap(index, index + 1);
    Refresh();
}

void CDiagramEntityContainer::PushDown(CDiagramEntity* entity)
{
    Snapshot(u"push down");
    // Moves one step toward the start. At index 0, or when the entity is absent, nothing moves.
    const int32_t index = IndexOf(entity);
    if (index > 0)
        Swap(index, index - 1);
    Refresh();
}

void CDiagramEntityContainer::ToFront(CDiagramEntity* entity)
{
    MoveTo(entity, u"front", MovePlace::Top);
}

void CDiagramEntityContainer::ToBottom(CDiagramEntity* entity)
{
    MoveTo(entity, u"bottom", MovePlace::Bottom);
}

// Top means the end of the vector and Bottom its start. Erasing and then inserting keeps the other
// entities in their order. An absent entity still gets a snapshot and a refresh but no
// modification.
void CDiagramEntityContainer::MoveTo(CDiagramEntity* entity, std::u16string_view label, MovePlace place)
{
    Snapshot(label);
    const int32_t index = IndexOf(entity);
    if (index >= 0) {
        std::unique_ptr<CDiagramEntity> moved = std::move(m_entities[size_t(index)]);
        m_entities.erase(m_entities.begin() + index);
        m_entities.insert(place == MovePlace::Top ? m_entities.end() : m_entities.begin(), std::move(moved));
        SetModified(true);
    }
    Refresh();
}

void CDiagramEntityContainer::Paste()
{
    Snapshot(u"paste");
    GetClipboardHandler().Paste(*this);
    Refresh();
}

void CDiagramEntityContainer::CopySelected()
{
    GetClipboardHandler().CopySelected(*this);
}

int32_t CDiagramEntityContainer::ClipboardCount()
{
    return GetClipboardHandler().Count();
}

void CDiagramEntityContainer::ClipboardClear()
{
    GetClipboardHandler().Clear();
}

void CDiagramEntityContainer::PasteToPosition(CDiagramPoint point)
{
    Snapshot(u"paste to position");
    CDiagramClipboardHandler& handler = GetClipboardHandler();
    const auto items = handler.Items();
    // An empty clipboard still leaves a snapshot.
    if (items.empty()) {
        Refresh();
        return;
    }
    // The kept clones carry the +10 of the copy; the set lands with its top-left
    // corner 20 pixels up and left of the point, as the page editor has always done.
    int64_t left = std::numeric_limits<int32_t>::max();
    int64_t top = std::numeric_limits<int32_t>::max();
    for (const auto& item : items) {
        const CDiagramRect rect = item->GetRect();
        left = std::min<int64_t>(left, rect.left);
        top = std::min<int64_t>(top, rect.top);
    }
    // Used index for index with items, one group per item.
    const std::vector<int32_t> groups = handler.RenumberGroups(*this);
    // Items at left 110 and 150 with top 60, pasted at (300, 200), give dx 180 and dy 130. The
    // left edges become 280 and 320, keeping their spacing.
    const int64_t dx = int64_t(point.x) - left - 10;
    const int64_t dy = int64_t(point.y) - top - 10;
    std::vector<std::unique_ptr<CDiagramEntity>> clones;
    std::vector<CDiagramEntity*> added;
    clones.reserve(items.size());
    added.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        std::unique_ptr<CDiagramEntity> clone = items[i]->CloneDetached();
        clone->SetGroup(groups[i]);
        const CDiagramRect rect = items[i]->GetRect();
        auto moved = [](int64_t value) {
            // Clamped to the int32 range before narrowing.
            return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
        };
        clone->SetIntRect(moved(rect.left - 10 + dx), moved(rect.top - 10 + dy), moved(rect.right - 10 + dx),
                          moved(rect.bottom - 10 + dy));
        // Selected before it joins the page, as a paste does: its group is new there.
        clone->Select(true);
        added.push_back(clone.get());
        clones.push_back(std::move(clone));
    }
    AddNewAll(std::move(clones));
    // Each pasted entity is told to drop any cached picture; the base keeps none.
    for (CDiagramEntity* entity : added)
        entity->Invalidate();
    Refresh();
}

int32_t CDiagramEntityContainer::SendMessageToObjects(int32_t command, MessageTargets targets,
                                                      CDiagramEntity* sender, CDiagramWindow* parent,
                                                      MarkModified mark)
{
    // By index: a command may remove or reorder entities, and the walk stops at the
    // first entity that acts, so nothing is touched after such a change.
    for (int32_t i = 0; i < GetSize(); ++i) {
        CDiagramEntity* entity = m_entities[size_t(i)].get();
        if (targets == MessageTargets::SelectedOnly && !entity->IsSelected())
            continue;
        // The flag is set before each call, even when the entity ignores the command.
        if (mark == MarkModified::Yes)
            SetModified(true);
        // The first non-zero result is returned; 0 means no entity acted.
        if (const int32_t result = entity->DoMessage(command, sender, parent); result != 0)
            return result;
    }
    return 0;
}

int32_t CDiagramEntityContainer::GetSelectCount() const
{
    return int32_t(std::count_if(m_entities.begin(), m_entities.end(),
                                 [](const auto& entity) { return entity->IsSelected(); }));
}

int32_t CDiagramEntityContainer::IndexOf(const CDiagramEntity* entity) const
{
    // A linear search by pointer; null or a foreign entity gives -1.
    for (size_t i = 0; i < m_entities.size(); ++i)
        if (m_entities[i].get() == entity)
            return int32_t(i);
    return -1;
}

void CDiagramEntityContainer::SetAt(int32_t index, std::unique_ptr<CDiagramEntity> entity)
{
    // On a bad index the passed entity is destroyed when this returns, since the parameter owns
    // it.
    if (index < 0 || index >= GetSize() || !entity)
        return;
    entity->SetParent(this);
    // The host hears of the old entity, which the assignment then destroys.
    CDiagramHost::Get().EntityRemoved(*this, *m_entities[size_t(index)]);
    m_entities[size_t(index)] = std::move(entity);
    SetModified(true);
}

void CDiagramEntityContainer::Swap(int32_t first, int32_t second)
{
    if (first < 0 || second < 0 || first >= GetSize() || second >= GetSize())
        return;
    std::swap(m_entities[size_t(first)], m_entities[size_t(second)]);
    SetModified(true);
}

// Sets no modified flag and takes no snapshot. FromString and Restore call it.
void CDiagramEntityContainer::SetPaperSize(int32_t width, int32_t height)
{
    m_paperWidth = width;
    m_paperHeight = height;
}

void CDiagramEntityContainer::SetModified(bool modified)
{
    m_modified = modified;
    // Clearing the flag stays local; setting it also marks the whole project modified through the
    // host.
    if (modified)
        CDiagramHost::Get().SetProjectModified();
}

void CDiagramEntityContainer::SetUndoDepth(int32_t depth)
{
    // A negative depth becomes 0, which turns Snapshot and PushState off. Lowering the depth from
    // 5 to 2 drops the 3 oldest undo items, and the redo stack is left as it is.
    m_maximumUndo = std::max(depth, 0);
    while (int32_t(m_undo.size()) > m_maximumUndo)
        m_undo.erase(m_undo.begin());
}

void CDiagramEntityContainer::Refresh()
{
    CDiagramHost::Get().RefreshObjects(*this);
}
