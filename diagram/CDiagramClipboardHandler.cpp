/*
 * Keeps detached, selected copies of entities, each shifted 10 units right and down from where it
 * was copied, and pastes fresh clones of them. CopyOne and CopySelected empty the list first, so
 * each copy replaces the one before. Paste leaves the list intact, so the same items can be pasted
 * again. RenumberGroups gives each pasted group a new number before the clones reach the container
 * in one AddNewAll call.
 */
#include "diagram/CDiagramClipboardHandler.h"

#include <map>

#include "diagram/CDiagramEntityContainer.h"

CDiagramClipboardHandler::~CDiagramClipboardHandler()
{
    Clear();
}

// The clone has no container, so selecting it sends no group message. The move goes through
// SetRect, so the clone's size limits apply again.
void CDiagramClipboardHandler::Keep(const CDiagramEntity& entity)
{
    std::unique_ptr<CDiagramEntity> clone = entity.CloneDetached();
    clone->Select(true);
    clone->MoveRect(10, 10);
    m_items.push_back(std::move(clone));
}

void CDiagramClipboardHandler::CopyOne(const CDiagramEntity& entity)
{
    Clear();
    Keep(entity);
}

void CDiagramClipboardHandler::CopySelected(const CDiagramEntityContainer& container)
{
    Clear();
    for (int32_t i = 0; i < container.GetSize(); ++i)
        if (const CDiagramEntity* entity = container.GetAt(i); entity->IsSelected())
            Keep(*entity);
}

// Example: kept groups 7, 0, 7, 3 give order {7→0, 3→1}. With fresh numbers {a, b} the result is
// a, 0, a, b. Group 0 means ungrouped and stays 0.
std::vector<int32_t> CDiagramClipboardHandler::RenumberGroups(CDiagramEntityContainer& container) const
{
    // The kept groups in the order they are met, each given the next new number.
    std::map<int32_t, int32_t> order;
    for (const auto& item : m_items)
        if (item->GetGroup() != 0)
            order.try_emplace(item->GetGroup(), int32_t(order.size()));
    const std::vector<int32_t> fresh = container.NewGroups(int32_t(order.size()));
    std::vector<int32_t> groups;
    groups.reserve(m_items.size());
    for (const auto& item : m_items)
        groups.push_back(item->GetGroup() == 0 ? 0 : fresh[std::size_t(order.at(item->GetGroup()))]);
    return groups;
}

void CDiagramClipboardHandler::Paste(CDiagramEntityContainer& container)
{
    const std::vector<int32_t> groups = RenumberGroups(container);
    std::vector<std::unique_ptr<CDiagramEntity>> clones;
    clones.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        // The item is cloned again, not moved, so the clipboard still holds its items after the
        // paste.
        std::unique_ptr<CDiagramEntity> clone = m_items[i]->CloneDetached();
        clone->SetGroup(groups[i]);
        // Selected before it joins the page: its group is new there, so no other entity
        // needs selecting with it, and the page is not walked once per copy.
        clone->Select(true);
        clone->SetParent(&container);
        clone->Invalidate();
        clones.push_back(std::move(clone));
    }
    container.AddNewAll(std::move(clones));
}

int32_t CDiagramClipboardHandler::Count() const
{
    return int32_t(m_items.size());
}

void CDiagramClipboardHandler::Clear()
{
    while (!m_items.empty())
        m_items.pop_back();
}

std::span<const std::unique_ptr<CDiagramEntity>> CDiagramClipboardHandler::Items() const
{
    return m_items;
}
