/*
 * Keeps a tree pane of the active page's objects under two root rows: visible objects under root 0
 * and invisible ones under root 1. Each object row carries its running position and its container
 * index. Rebuild reuses rows in place and maps each object's serial to its row. UpdateItemStates
 * and ShowSelectionOf then bold the selected objects' rows and keep a count, so root 0 is bold
 * only when nothing is selected. m_shown records which container the rows describe, and removals
 * drop every row and queue a single rebuild. Click, drag, rename and delete handlers act through
 * the container index stored in the row.
 */
#include "editor/views/panes/CObjectsBar.h"

#include <QMetaObject>
#include <QSignalBlocker>
#include <array>

#include "diagram/CDiagramEntityContainer.h"
#include "diagram/CommandId.h"
#include "editor/document/CObjectTypeTable.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/document/CProjectPrompts.h"
#include "editor/views/CEditorHost.h"
#include "editor/views/panes/ActivePage.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/PaneTreeItems.h"

namespace {

// The context menu for object rows; MenuFor offers it only when a row maps to an object, never on
// the roots.
constexpr std::array kObjectMenu{
    PaneMenuItem{u"Rename", ToInt(CommandId::RenameObject)},
    PaneMenuItem{u"Delete", ToInt(CommandId::DeleteObject)},
};

// Indexed by the group number GroupOf returns.
constexpr std::array<std::u16string_view, CObjectsBar::kGroupCount> kRootTexts{CObjectsBar::kVisibleRoot,
                                                                                 CObjectsBar::kLogicalRoot};
// Property groups and captions used to read and write the name and to find the action script.
constexpr std::u16string_view kNameGroup = u"none";
constexpr std::u16string_view kNameCaption = u"Name";
constexpr std::u16string_view kScriptGroup = u"Behavior";
constexpr std::u16string_view kScriptCaption = u"_Action script";

QString qText(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// The icon comes from the type table only for a type index from 1 to kPageObjectType that is also
// inside the table; type 0 or anything larger gets kNoImage.
int32_t imageOf(const CEditorObject& object)
{
    const auto rows = CObjectTypeTable::Rows();
    const int32_t type = object.GetObjectTypeIndex();
    return type > 0 && type < int32_t(rows.size()) && type <= kPageObjectType ? rows[std::size_t(type)].icon
                                                                              : PaneTreeItems::kNoImage;
}

// Returns early when the weight already matches, so the font is set only on a change.
void setBold(QTreeWidgetItem& item, bool bold)
{
    QFont font = item.font(0);
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    item.setFont(0, font);
}

// Returns null for an index out of range or an entity that is not a CEditorObject; callers skip
// such rows on null.
CEditorObject* editorObjectAt(const CDiagramEntityContainer& container, int32_t index)
{
    return index >= 0 && index < container.GetSize() ? dynamic_cast<CEditorObject*>(container.GetAt(index)) : nullptr;
}

} // namespace

CObjectsBar::CObjectsBar(CEditorHost& host, CommandTable& commands, QWidget* parent)
    : CTreePane(host, commands, QStringLiteral("objectsTree"), parent)
{
}

CObjectsBar::~CObjectsBar() = default;

std::span<const PaneMenuItem> CObjectsBar::ObjectMenu() { return kObjectMenu; }

// Invisible objects go to group 1, all others to group 0.
int32_t CObjectsBar::GroupOf(const CEditorObject& object) { return object.IsInvisible() ? 1 : 0; }

// A lock takes precedence over a script. A script counts only when its trimmed text reaches
// kScriptOverlayLength characters.
PaneItemData::Overlay CObjectsBar::OverlayOf(const CEditorObject& object)
{
    if (object.IsLocked(kLockOverlayBits))
        return PaneItemData::Overlay::Locked;
    const CPropertyBase* script = object.FindProperty(kScriptGroup, kScriptCaption);
    if (script && std::size_t(QString::fromStdU16String(script->GetValueText()).trimmed().size()) >= kScriptOverlayLength)
        return PaneItemData::Overlay::Script;
    return PaneItemData::Overlay::None;
}

CDiagramEntityContainer* CObjectsBar::container() const { return ActivePage::Container(m_host); }

// Rows without a parent are the roots and never map to an object. The stored index is checked
// against the container again before use.
CEditorObject* CObjectsBar::objectOf(const QTreeWidgetItem* item) const
{
    CDiagramEntityContainer* objects = container();
    if (!objects || !item || !item->parent())
        return nullptr;
    return editorObjectAt(*objects, PaneItemData::ObjectIndex(PaneTreeItems::Data(*item)));
}

// Reuses the top-level row at the group's index or appends one. Because a new row goes at the end,
// groups must be built in order 0, then 1, for the index to match. Text and data are reset each
// time.
QTreeWidgetItem* CObjectsBar::groupRoot(int32_t group)
{
    QTreeWidgetItem* root = group < Tree()->topLevelItemCount() ? Tree()->topLevelItem(group) : nullptr;
    if (!root)
        root = new QTreeWidgetItem(Tree());
    PaneTreeItems::Set(*root, qText(kRootTexts[std::size_t(group)]), IconStrip::Insert, PaneTreeItems::kNoImage,
                       PaneItemData::GroupRoot(group));
    return root;
}

void CObjectsBar::Rebuild()
{
    // Signals are blocked so that filling rows does not fire the tree's item handlers.
    const QSignalBlocker blocker(Tree());
    CDiagramEntityContainer* objects = container();
    if (!objects) {
        dropItems();
        return;
    }
    // Later calls compare against this to tell whether the rows still describe the active
    // container.
    m_shown = objects;
    m_items.clear();
    // Counts across both groups, so rows under root 1 continue the numbering from root 0.
    int32_t position = 0;
    for (int32_t group = 0; group < kGroupCount; ++group) {
        QTreeWidgetItem* root = groupRoot(group);
        int children = 0;
        for (int32_t i = 0; i < objects->GetSize(); ++i) {
            const CEditorObject* object = editorObjectAt(*objects, i);
            if (!object || GroupOf(*object) != group)
                continue;
            // Existing rows are overwritten in order; surplus rows are deleted after the scan.
            QTreeWidgetItem* item = children < root->childCount() ? root->child(children) : new QTreeWidgetItem(root);
            ++children;
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            PaneTreeItems::Set(*item, QString::fromStdU16String(CObjectNames::GetName(*object, NameKind::Current)),
                               IconStrip::Insert, imageOf(*object), PaneItemData::ObjectItem(position++, i));
            // Keyed by serial, so ShowSelectionOf and drag can find an object's row without
            // rescanning.
            m_items.emplace(KeyOf(*object), item);
        }
        while (root->childCount() > children)
            delete root->takeChild(root->childCount() - 1);
        root->setExpanded(true);
    }
    UpdateItemStates();
}

// Returns false without touching rows when the container, the root count or the row count no
// longer matches. A row that stops mapping to an object returns false midway, leaving earlier rows
// already updated.
bool CObjectsBar::UpdateItemStates()
{
    CDiagramEntityContainer* objects = container();
    if (!objects || objects != m_shown || Tree()->topLevelItemCount() != kGroupCount)
        return false;
    int32_t editorObjects = 0;
    for (int32_t i = 0; i < objects->GetSize(); ++i)
        editorObjects += editorObjectAt(*objects, i) != nullptr;
    int items = 0;
    for (int group = 0; group < kGroupCount; ++group)
        items += Tree()->topLevelItem(group)->childCount();
    if (items != editorObjects)
        return false;
    const QSignalBlocker blocker(Tree());
    int bold = 0;
    for (int group = 0; group < kGroupCount; ++group) {
        QTreeWidgetItem* root = Tree()->topLevelItem(group);
        for (int k = 0; k < root->childCount(); ++k) {
            QTreeWidgetItem* item = root->child(k);
            const CEditorObject* object = objectOf(item);
            if (!object)
                return false;
            bold += object->IsSelected();
            setBold(*item, object->IsSelected());
            PaneTreeItems::SetOverlay(*item, IconStrip::Insert, OverlayOf(*object));
        }
    }
    m_boldItems = bold;
    // Root 0 is bold only when no object row is bold.
    setBold(*Tree()->topLevelItem(0), m_boldItems == 0);
    return true;
}

CObjectsBar::ObjectKey CObjectsBar::KeyOf(const CEditorObject& object)
{
    return object.GetSerial();
}

// Updates one row only. An object missing from m_items means the rows are stale, so a rebuild is
// queued instead.
void CObjectsBar::ShowSelectionOf(const CDiagramEntity& entity)
{
    // Another page's object, or the tree waits for a rebuild that marks every item.
    if (!m_shown || entity.GetParent() != m_shown || container() != m_shown)
        return;
    const auto* object = dynamic_cast<const CEditorObject*>(&entity);
    if (!object)
        return;
    const auto found = m_items.find(KeyOf(*object));
    if (found == m_items.end()) {
        queueRebuild();
        return;
    }
    const QSignalBlocker blocker(Tree());
    markSelected(*found->second, entity.IsSelected());
}

// The count changes only when the weight actually changes, so repeated calls with the same state
// do not make it drift.
void CObjectsBar::markSelected(QTreeWidgetItem& item, bool selected)
{
    if (item.font(0).bold() == selected)
        return;
    setBold(item, selected);
    m_boldItems += selected ? 1 : -1;
    setBold(*Tree()->topLevelItem(0), m_boldItems == 0);
}

// Returns 0 when no row is current.
int32_t CObjectsBar::GetSelectedItemData() const
{
    const QTreeWidgetItem* item = Tree()->currentItem();
    return item ? PaneTreeItems::Data(*item) : 0;
}

bool CObjectsBar::IsObjectItemSelected() const { return objectOf(Tree()->currentItem()) != nullptr; }

// Only object rows can be renamed; roots are refused before the tree is asked.
bool CObjectsBar::StartLabelEdit() { return IsObjectItemSelected() && Tree()->StartLabelEdit(); }

Qt::KeyboardModifiers CObjectsBar::GetClickModifiers() const { return Tree()->ClickModifiers(); }

void CObjectsBar::DeleteSelectedObject()
{
    CDiagramEntityContainer* objects = container();
    QTreeWidgetItem* item = Tree()->currentItem();
    if (!objects || !objectOf(item))
        return;
    // The index is read from the row before the container changes, since the removal shifts the
    // later indices.
    const int32_t index = PaneItemData::ObjectIndex(PaneTreeItems::Data(*item));
    // What the actions pane holds back goes into its object before the object may go.
    m_host.StoreActionScript();
    // The snapshot comes before RemoveAt, and the rows are rebuilt afterwards because their
    // indices are stale.
    objects->Snapshot(kRemoveLabel);
    objects->RemoveAt(index);
    ActivePage::Redraw(m_host);
    Rebuild();
}

void CObjectsBar::dropItems()
{
    const QSignalBlocker blocker(Tree());
    // The drag is cancelled and its state reset before the rows go, since that state holds data
    // copied from them.
    Tree()->CancelDrag();
    OnDragEnded();
    Tree()->clear();
    m_items.clear();
    m_boldItems = 0;
    m_shown = nullptr;
}

void CObjectsBar::queueRebuild()
{
    // Many objects go or come in one change (an Undo puts back the whole page): one
    // rebuild follows them all.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before Rebuild, so a removal during the rebuild can queue
            // another one.
            m_rebuildQueued = false;
            Rebuild();
        },
        Qt::QueuedConnection);
}

void CObjectsBar::OnEntityRemoved(const CDiagramEntityContainer&, const CDiagramEntity&)
{
    // The positions the items hold are about to be wrong: show nothing until the
    // container has settled, then rebuild.
    dropItems();
    queueRebuild();
}

// Any row click posts SelectObject, roots included; a double click posts it only for object rows.
void CObjectsBar::OnClicked(QTreeWidgetItem*) { Post(ToInt(CommandId::SelectObject)); }

void CObjectsBar::OnDoubleClicked(QTreeWidgetItem* item)
{
    if (objectOf(item))
        Post(ToInt(CommandId::SelectObject));
}

std::span<const PaneMenuItem> CObjectsBar::MenuFor(QTreeWidgetItem* item) const
{
    return objectOf(item) ? ObjectMenu() : std::span<const PaneMenuItem>();
}

bool CObjectsBar::OnDragStarted(QTreeWidgetItem* item)
{
    CDiagramEntityContainer* objects = container();
    CEditorObject* object = objectOf(item);
    if (!objects || !object)
        return false;
    // The dragged object becomes the only selection, and one snapshot is taken before any swap.
    ActivePage::SelectOnly(m_host, *object);
    ActivePage::Redraw(m_host);
    UpdateItemStates();
    objects->Snapshot(kZOrderLabel);
    m_draggedData = PaneTreeItems::Data(*item);
    // A group of -1 means no drag is under way; OnDraggedOver ignores hovering until this is set.
    m_draggedGroup = GroupOf(*object);
    return true;
}

void CObjectsBar::OnDraggedOver(QTreeWidgetItem* item)
{
    CDiagramEntityContainer* objects = container();
    const CEditorObject* hovered = objectOf(item);
    // Objects move only within their own group, so a visible object cannot be dragged among
    // invisible ones.
    if (m_draggedGroup < 0 || !objects || !hovered || GroupOf(*hovered) != m_draggedGroup)
        return;
    int32_t from = PaneItemData::ObjectIndex(m_draggedData);
    const int32_t to = PaneItemData::ObjectIndex(PaneTreeItems::Data(*item));
    const CEditorObject* dragged = editorObjectAt(*objects, from);
    if (!dragged || from == to)
        return;
    // One z-order step at a time, so the objects between keep their order.
    for (; from < to; ++from)
        objects->Swap(from, from + 1);
    for (; from > to; --from)
        objects->Swap(from, from - 1);
    // The hovered row's index now holds the dragged object, so the next hover starts from there.
    m_draggedData = PaneTreeItems::Data(*item);
    Rebuild();
    // The rebuild reuses the rows in place: the highlight goes with the dragged object,
    // the selected one, to its new row.
    if (const auto moved = m_items.find(KeyOf(*dragged)); moved != m_items.end())
        Tree()->setCurrentItem(moved->second);
    ActivePage::Redraw(m_host);
}

void CObjectsBar::OnDragEnded()
{
    m_draggedGroup = -1;
    m_draggedData = 0;
}

bool CObjectsBar::OnEndLabelEdit(QTreeWidgetItem& item, const QString& text)
{
    CDiagramEntityContainer* objects = container();
    CEditorObject* object = objectOf(&item);
    // Empty names are refused, and the row keeps its old text.
    if (!objects || !object || text.isEmpty())
        return false;
    const std::u16string name = text.toStdU16String();
    for (int32_t i = 0; i < objects->GetSize(); ++i) {
        const CEditorObject* other = editorObjectAt(*objects, i);
        // An object's own current name is allowed; only another object's current name refuses the
        // edit and shows kNameTaken.
        if (other && other != object && CObjectNames::GetName(*other, NameKind::Current) == name) {
            m_host.GetPrompts().ShowMessage(kNameTaken);
            return false;
        }
    }
    // The name goes into the object's properties; the properties pane is refilled and the project
    // marked modified afterwards.
    object->GetProperties().SetPropertyValue(kNameGroup, kNameCaption, CPropertyValue(name));
    m_host.RequestPropertiesRefill(PropertiesRefill::Full);
    m_host.MarkProjectModified();
    return true;
}
