/*
 * Shows the project's pages as children of a single root item and turns clicks, drags, renames and
 * context menus into page commands. Each page item carries PaneItemData with kPageItem in its low
 * part and the page's index in its high part. pageOf maps an item back to a page through that
 * index, so the items have to be rebuilt whenever pages are inserted, moved or removed. Rebuild
 * reuses items by position and trims the extra ones. A drag moves the page in the project as soon
 * as it passes over another page, then rebuilds.
 */
#include "editor/views/panes/CProjectBar.h"

#include <QSignalBlocker>
#include <array>

#include "diagram/CommandId.h"
#include "editor/project/document/CProject.h"
#include "editor/views/CEditorHost.h"
#include "editor/views/panes/CPageWindows.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/PaneItemData.h"
#include "editor/views/panes/PaneTreeItems.h"

namespace {

// Context menu of the root item.
constexpr std::array kRootMenu{
    PaneMenuItem{u"Insert new page at top", ToInt(CommandId::InsertPageAtTop)},
    PaneMenuItem{u"Insert new page at bottom", ToInt(CommandId::InsertPageAtBottom)},
};

// Context menu of a page item.
constexpr std::array kPageMenu{
    PaneMenuItem{u"Insert new page before", ToInt(CommandId::InsertPageBefore)},
    PaneMenuItem{u"Append new page after ", ToInt(CommandId::AppendPageAfter)},
    PaneMenuItem{u"Rename", ToInt(CommandId::RenamePage)},
    PaneMenuItem{u"Delete", ToInt(CommandId::DeletePage)},
    PaneMenuItem{u"Duplicate", ToInt(CommandId::DuplicatePage)},
};

// A page item has a parent, which leaves out the root, and kPageItem in the low part of its data.
bool isPageItem(const QTreeWidgetItem* item)
{
    return item && item->parent() && PaneItemData::Low(PaneTreeItems::Data(*item)) == PaneItemData::kPageItem;
}

} // namespace

CProjectBar::CProjectBar(CEditorHost& host, CommandTable& commands, QWidget* parent)
    : CTreePane(host, commands, QStringLiteral("projectTree"), parent)
{
}

CProjectBar::~CProjectBar() = default;

std::span<const PaneMenuItem> CProjectBar::RootMenu() { return kRootMenu; }
std::span<const PaneMenuItem> CProjectBar::PageMenu() { return kPageMenu; }

// The root is the first top-level item; nullptr while the tree is empty.
QTreeWidgetItem* CProjectBar::root() const { return Tree()->topLevelItemCount() ? Tree()->topLevelItem(0) : nullptr; }

void CProjectBar::Rebuild(int32_t select)
{
    // Tree signals stay blocked while items are rewritten and reselected.
    const QSignalBlocker blocker(Tree());
    CProject* project = m_host.GetProject();
    if (!project) {
        // With no project, any drag is cancelled and m_draggedPage reset before the items go, so a
        // later drag-over never works from a page index that no longer exists.
        Tree()->CancelDrag();
        m_draggedPage = -1;
        Tree()->clear();
        return;
    }
    QTreeWidgetItem* top = root();
    // The root is created once and then kept across rebuilds.
    if (!top) {
        top = new QTreeWidgetItem(Tree());
        PaneTreeItems::Set(*top, QString::fromUtf16(kRootText.data(), kRootText.size()), IconStrip::Page, kRootImage,
                           0);
    }
    const int32_t count = project->GetPageCount();
    for (int32_t i = 0; i < count; ++i) {
        const CPage& page = project->GetPage(i);
        // Items are reused by position. With 3 items and 5 pages, items 0 to 2 are relabelled and
        // two are appended; with 5 items and 3 pages, the loop below deletes items 4 and then 3.
        QTreeWidgetItem* item = i < top->childCount() ? top->child(i) : new QTreeWidgetItem(top);
        // Editable, so a label edit can reach OnEndLabelEdit.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // The icon index is the page type plus kPageImageBase, so the icon follows the page type.
        PaneTreeItems::Set(*item, QString::fromStdU16String(page.GetName()), IconStrip::Page,
                           page.GetPageType() + kPageImageBase, PaneItemData::PageItem(i));
    }
    while (top->childCount() > count)
        delete top->takeChild(top->childCount() - 1);
    top->setExpanded(true);
    // A select of -1, or any index out of range, leaves the current item as it is.
    if (select >= 0 && select < count) {
        Tree()->setCurrentItem(top->child(select));
        Tree()->scrollToItem(top->child(select));
    }
    // Every rebuild with a project marks it modified, even one that changes nothing.
    m_host.MarkProjectModified();
}

bool CProjectBar::SelectFirstPage()
{
    QTreeWidgetItem* top = root();
    if (!top || top->childCount() == 0)
        return false;
    // With signals blocked the selection change reports nothing, so the OpenPage command is posted
    // here.
    const QSignalBlocker blocker(Tree());
    top->setExpanded(true);
    Tree()->setCurrentItem(top->child(0));
    Tree()->scrollToItem(top->child(0));
    Post(ToInt(CommandId::OpenPage));
    return true;
}

bool CProjectBar::SelectPageByName(std::u16string_view name)
{
    QTreeWidgetItem* top = root();
    if (!top)
        return false;
    const QString text = QString::fromUtf16(name.data(), qsizetype(name.size()));
    // Compares the shown text exactly, case included; the first match wins.
    for (int i = 0; i < top->childCount(); ++i)
        if (top->child(i)->text(0) == text) {
            const QSignalBlocker blocker(Tree());
            Tree()->setCurrentItem(top->child(i));
            Tree()->scrollToItem(top->child(i));
            return true;
        }
    return false;
}

CPage* CProjectBar::pageOf(const QTreeWidgetItem* item) const
{
    CProject* project = m_host.GetProject();
    if (!project || !isPageItem(item))
        return nullptr;
    // The index is checked against the page count because the item may predate a change of the
    // pages.
    const int32_t index = PaneItemData::High(PaneTreeItems::Data(*item));
    return index < project->GetPageCount() ? &project->GetPage(index) : nullptr;
}

int32_t CProjectBar::GetSelectedPageIndex() const
{
    const QTreeWidgetItem* item = Tree()->currentItem();
    // -1 when there is no current item or it is not a page item with a valid index.
    return pageOf(item) ? PaneItemData::High(PaneTreeItems::Data(*item)) : -1;
}

CPage* CProjectBar::GetSelectedPage() const { return pageOf(Tree()->currentItem()); }

bool CProjectBar::IsPageItemSelected() const { return GetSelectedPage() != nullptr; }

// Only a page can be renamed from here; the root never starts a label edit.
bool CProjectBar::StartLabelEdit() { return IsPageItemSelected() && Tree()->StartLabelEdit(); }

void CProjectBar::OnClicked(QTreeWidgetItem* item)
{
    if (isPageItem(item))
        Post(ToInt(CommandId::ActivatePage));
}

void CProjectBar::OnDoubleClicked(QTreeWidgetItem* item)
{
    if (isPageItem(item))
        Post(ToInt(CommandId::OpenPage));
}

std::span<const PaneMenuItem> CProjectBar::MenuFor(QTreeWidgetItem* item) const
{
    if (isPageItem(item))
        return PageMenu();
    // The root gets its own menu; any other item, or none, gets an empty one.
    return item && item == root() ? RootMenu() : std::span<const PaneMenuItem>();
}

bool CProjectBar::OnDragStarted(QTreeWidgetItem* item)
{
    if (!pageOf(item))
        return false;
    m_draggedPage = PaneItemData::High(PaneTreeItems::Data(*item));
    return true;
}

void CProjectBar::OnDraggedOver(QTreeWidgetItem* item)
{
    CProject* project = m_host.GetProject();
    // Ignored when no drag is under way, there is no project, the target is not a page, or the
    // dragged index is past the page count.
    if (m_draggedPage < 0 || !project || !pageOf(item) || m_draggedPage >= project->GetPageCount())
        return;
    const int32_t to = PaneItemData::High(PaneTreeItems::Data(*item));
    if (to == m_draggedPage)
        return;
    // The page moves at once and the dragged index follows it. Dragging page 0 over page 2 moves
    // it to 2; passing back over page 1 then moves it to 1. Rebuild(to) selects it at its new
    // place.
    project->MovePage(m_draggedPage, to);
    m_draggedPage = to;
    Rebuild(to);
}

bool CProjectBar::OnEndLabelEdit(QTreeWidgetItem& item, const QString& text)
{
    CProject* project = m_host.GetProject();
    CPage* page = pageOf(&item);
    // An empty name is refused.
    if (!project || !page || text.isEmpty())
        return false;
    const std::u16string name = text.toStdU16String();
    // Any page already holding the name refuses the edit, the edited page included, so renaming a
    // page to its own name returns false.
    if (project->FindPage(name, PageName::Current) >= 0)
        return false;
    page->SetName(name);
    // m_windows may be null; when set, the page's window title takes the new name.
    if (m_windows)
        m_windows->SetPageWindowTitle(*page, name);
    m_host.MarkProjectModified();
    // The properties and actions panes show page references by their current names.
    m_host.RequestPropertiesRefill(PropertiesRefill::Full);
    return true;
}
