/*
 * Keeps the entries of one target's action script in m_entries and shows them as a two-level tree:
 * a bold group row for each trigger, with a child row for each entry. Each child row stores its
 * entry index in the hidden trigger column. Every structural edit (add trigger, duplicate, delete,
 * drag step) first changes m_entries and then calls RebuildRows, which regroups the entries,
 * renumbers them in row order and recreates every item, so an index read from an item holds only
 * until the next rebuild. Edits set the dirty flag through Changed or the drag, and Store writes
 * the serialized script into the target's property as an undo step. StoreTypedScript merges
 * consecutive typed stores into one step while the page's snapshot count and undo depth stay where
 * the previous store left them.
 */
#include "editor/views/actions/CActionsEditor.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <set>

#include "diagram/CDiagramEntityContainer.h"
#include "diagram/CommandId.h"
#include "editor/document/ActionTable.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CPropertyContainer.h"
#include "editor/document/CPropertyValue.h"
#include "editor/document/CSelectable.h"
#include "editor/project/document/CProjectSettings.h"
#include "editor/views/CEditorHost.h"
#include "editor/views/actions/CActionReferences.h"
#include "editor/views/actions/CDlgTrigger.h"
#include "editor/views/actions/CTargetGuard.h"
#include "editor/views/icons/CEditorIcons.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr std::u16string_view kBehavior = u"Behavior";
constexpr std::u16string_view kActionScript = u"_Action script";
// Child rows carry their entry index under this role in TriggerColumn; group rows carry kGroupData
// instead.
constexpr int kEntryRole = Qt::UserRole;
// -1, so a group row and a missing item both read as "no entry", the same value SelectedEntry uses
// for none.
constexpr int kGroupData = -1;
// Widths of the trigger, action and parameters columns in column order; the constructor indexes
// this array by column, so it needs as many members as there are columns.
constexpr std::array<int, 3> kColumnWidths{10, 100, 200};

QString qt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// The entry index of a row, or kGroupData for a group row or a null item; callers check the value
// against m_entries.size() before indexing.
int32_t itemData(const QTreeWidgetItem* item)
{
    return item ? item->data(CActionsEditor::TriggerColumn, kEntryRole).toInt() : kGroupData;
}

QIcon actionIcon(std::u16string_view action)
{
    // Looks the action name up in the action table of the current project format and takes the
    // icon for the index found.
    return CEditorIcons::ActionIcon(int(FindActionByName(action, CProjectSettings::kFormatVersion)));
}

std::optional<std::u16string> runTriggerDialog(QWidget* parent, const CSelectable* target)
{
    // A page target is passed to the dialog as null, and Cancel yields no trigger.
    CDlgTrigger dialog(target && !target->IsPage() ? target : nullptr, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetTriggerText();
}

} // namespace

CActionsEditor::CActionsEditor(CEditorHost& host, QWidget* parent)
    : QTreeWidget(parent), m_host(host), m_target(std::make_unique<CTargetGuard>(host)),
      m_chooseTrigger(runTriggerDialog)
{
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("Trigger"), QStringLiteral("Action"), QStringLiteral("Parameters")});
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, kColumnWidths[std::size_t(column)]);
    // The trigger column only carries data: group rows already show their trigger in the action
    // column.
    setColumnHidden(TriggerColumn, true);
    header()->setVisible(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        // Drag steps rebuild the rows and move the current item many times; those changes are not
        // reported here, and mouseReleaseEvent emits once instead.
        if (!IsDragging())
            emit RowSelectionChanged();
    });
}

CActionsEditor::~CActionsEditor() = default;

void CActionsEditor::SetTarget(CSelectable* target)
{
    m_target->Set(target);
}

CSelectable* CActionsEditor::GetTarget() const
{
    return m_target->Get();
}

void CActionsEditor::DropTarget()
{
    // Nothing is stored: the dirty flag is cleared without writing, and RemoveAllRows blocks
    // signals so no selection change is reported for the vanishing rows.
    m_target->Clear();
    EndTyping();
    m_entries.clear();
    m_dirty = false;
    m_dragEntry = -1;
    RemoveAllRows();
}

bool CActionsEditor::OnSelectableGoing(const CSelectable& going)
{
    // Anything other than the target or its page leaves the grid untouched.
    if (!m_target->Forget(going))
        return false;
    DropTarget();
    return true;
}

void CActionsEditor::SetEntries(std::vector<CActionsGridData> entries)
{
    m_entries = std::move(entries);
}

void CActionsEditor::RemoveAllRows()
{
    // Blocks signals so clearing emits no currentItemChanged while the rows go.
    const QSignalBlocker blocker(this);
    clear();
}

void CActionsEditor::RebuildRows(int32_t select)
{
    std::set<std::u16string_view> withActions;
    for (const CActionsGridData& entry : m_entries)
        if (!entry.IsPlaceholder())
            withActions.insert(entry.trigger);
    // One bucket per trigger in the order of first use; a placeholder whose trigger has an
    // action stays out.
    std::map<std::u16string_view, std::size_t> groupOf;
    std::vector<std::vector<int32_t>> groups;
    for (int32_t i = 0; i < int32_t(m_entries.size()); ++i) {
        const CActionsGridData& entry = m_entries[std::size_t(i)];
        if (entry.IsPlaceholder() && withActions.contains(entry.trigger))
            continue;
        // try_emplace gives a new trigger the next bucket and a repeated trigger its first bucket,
        // so entries of one trigger become contiguous and keep their relative order. Example:
        // triggers A, B, A give buckets A: [0, 2] and B: [1].
        const auto [found, added] = groupOf.try_emplace(entry.trigger, groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(i);
    }
    std::vector<CActionsGridData> ordered;
    ordered.reserve(m_entries.size() + m_triggerNames.size());
    int32_t selected = -1;
    for (const std::vector<int32_t>& group : groups)
        for (const int32_t i : group) {
            // select is an index from before the regrouping and is translated to the entry's new
            // position; in the example, select 1 (the B entry) becomes 2.
            if (i == select)
                selected = int32_t(ordered.size());
            ordered.push_back(std::move(m_entries[std::size_t(i)]));
        }
    // Triggers that are to be offered though no entry has them yet.
    std::set<std::u16string> collapsed;
    // collapsed both drops repeated names and marks these groups to be built collapsed.
    for (const std::u16string& name : m_triggerNames)
        if (!groupOf.contains(name) && collapsed.insert(name).second)
            ordered.push_back({name, std::u16string(CActionsGridData::kEmpty), {}, 0});
    // Indices now equal positions, so after the rebuild the index stored in a row addresses
    // m_entries directly.
    for (int32_t i = 0; i < int32_t(ordered.size()); ++i)
        ordered[std::size_t(i)].index = i;
    m_entries = std::move(ordered);

    const QSignalBlocker blocker(this);
    clear();
    // Placeholder rows use the palette's disabled text colour.
    const QBrush placeholderText = palette().brush(QPalette::Disabled, QPalette::Text);
    QTreeWidgetItem* groupItem = nullptr;
    for (const CActionsGridData& entry : m_entries) {
        // Entries of one trigger are contiguous now, so comparing with the last group row's
        // trigger is enough to decide when to start a new group.
        if (!groupItem || groupItem->text(TriggerColumn) != qt(entry.trigger)) {
            groupItem = new QTreeWidgetItem(this);
            groupItem->setText(TriggerColumn, qt(entry.trigger));
            groupItem->setText(ActionColumn, qt(entry.trigger));
            groupItem->setData(TriggerColumn, kEntryRole, kGroupData);
            QFont bold = groupItem->font(ActionColumn);
            bold.setBold(true);
            groupItem->setFont(ActionColumn, bold);
            // Groups that exist only because their trigger is offered start collapsed; all other
            // groups start expanded.
            groupItem->setExpanded(!collapsed.contains(entry.trigger));
        }
        auto* row = new QTreeWidgetItem(groupItem);
        row->setText(TriggerColumn, qt(entry.trigger));
        row->setText(ActionColumn, qt(entry.action));
        row->setIcon(ActionColumn, actionIcon(entry.action));
        row->setText(ParametersColumn, qt(entry.parameters));
        row->setData(TriggerColumn, kEntryRole, entry.index);
        if (entry.IsPlaceholder())
            for (int column = 0; column < columnCount(); ++column)
                row->setForeground(column, placeholderText);
    }
    // The blocker is still in scope, so this selection emits no RowSelectionChanged.
    if (selected >= 0)
        setCurrentItem(EntryItem(selected), ActionColumn);
}

bool CActionsEditor::IsActionRow(int32_t entry) const
{
    // Out-of-range indices, kGroupData among them, count as no action row.
    return entry >= 0 && entry < int32_t(m_entries.size()) && !m_entries[std::size_t(entry)].IsPlaceholder();
}

int32_t CActionsEditor::SelectedEntry() const
{
    const QTreeWidgetItem* item = currentItem();
    // A current item that is not selected counts as none; a group row yields kGroupData, which is
    // -1.
    const int32_t entry = item && item->isSelected() ? itemData(item) : -1;
    return entry < int32_t(m_entries.size()) ? entry : -1;
}

std::optional<std::u16string> CActionsEditor::SelectedGroup() const
{
    const QTreeWidgetItem* item = currentItem();
    // Only a selected top-level row carrying kGroupData counts as a group row.
    if (!item || !item->isSelected() || item->parent() || itemData(item) != kGroupData)
        return std::nullopt;
    return item->text(TriggerColumn).toStdU16String();
}

void CActionsEditor::SelectEntry(int32_t entry)
{
    // A negative or unknown entry clears the current item.
    if (QTreeWidgetItem* item = EntryItem(entry))
        setCurrentItem(item, ActionColumn);
    else
        setCurrentItem(nullptr);
}

void CActionsEditor::SelectGroup(std::u16string_view trigger)
{
    setCurrentItem(GroupItem(trigger), ActionColumn);
}

QTreeWidgetItem* CActionsEditor::EntryItem(int32_t entry) const
{
    if (entry < 0)
        return nullptr;
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = topLevelItem(g);
        // Only child rows are searched, so a group row is never returned.
        for (int r = 0; r < group->childCount(); ++r)
            if (itemData(group->child(r)) == entry)
                return group->child(r);
    }
    return nullptr;
}

QTreeWidgetItem* CActionsEditor::GroupItem(std::u16string_view trigger) const
{
    for (int g = 0; g < topLevelItemCount(); ++g)
        if (topLevelItem(g)->text(TriggerColumn) == qt(trigger))
            return topLevelItem(g);
    return nullptr;
}

void CActionsEditor::SetEntryAction(int32_t entry, std::u16string_view action)
{
    if (entry < 0 || entry >= int32_t(m_entries.size()))
        return;
    m_entries[std::size_t(entry)].action = action;
    // The entry changes even when it has no row; an existing row is updated in place with signals
    // blocked, without a rebuild.
    if (QTreeWidgetItem* item = EntryItem(entry)) {
        const QSignalBlocker blocker(this);
        item->setText(ActionColumn, qt(action));
        item->setIcon(ActionColumn, actionIcon(action));
        // Setting the empty action greys the row like a placeholder; any other action gives it the
        // active text colour.
        const QBrush text = palette().brush(action == CActionsGridData::kEmpty ? QPalette::Disabled : QPalette::Active,
                                            QPalette::Text);
        for (int column = 0; column < columnCount(); ++column)
            item->setForeground(column, text);
    }
}

void CActionsEditor::SetEntryParameters(int32_t entry, std::u16string_view parameters)
{
    if (entry < 0 || entry >= int32_t(m_entries.size()))
        return;
    m_entries[std::size_t(entry)].parameters = parameters;
    if (QTreeWidgetItem* item = EntryItem(entry)) {
        const QSignalBlocker blocker(this);
        item->setText(ParametersColumn, qt(parameters));
    }
}

std::string CActionsEditor::WriteScript(ScriptForm form) const
{
    // The entries are serialized with a CActionReferences built from the current project and
    // target; form selects which form of the script is produced.
    return CActionScriptRows::ToScript(m_entries, CActionReferences(m_host.GetProject(), GetTarget()), form);
}

void CActionsEditor::StoreScript()
{
    // Ending the typing run first makes a later typed store take its own undo step instead of
    // joining this one.
    EndTyping();
    Store(UndoStep::Own);
}

void CActionsEditor::StoreTypedScript()
{
    const CSelectable* target = GetTarget();
    const CDiagramEntityContainer* page = target ? target->GetOwnerEditor() : nullptr;
    // Joins only when the previous typed store was for the same target and the page has taken or
    // undone nothing since: its snapshot count and undo stack size are still the ones recorded
    // after that store.
    const bool joins = page && m_typing && m_typing->target == target->GetSerial()
                       && m_typing->snapshots == page->GetSnapshotCount()
                       && m_typing->undoDepth == page->GetUndoStack().size();
    if (!Store(joins ? UndoStep::JoinNewest : UndoStep::Own)) {
        // Nothing stored: a run that took no step yet has nothing to join.
        if (!joins)
            EndTyping();
        return;
    }
    target = GetTarget();
    page = target ? target->GetOwnerEditor() : nullptr;
    if (page)
        m_typing = TypingRun{target->GetSerial(), page->GetSnapshotCount(), page->GetUndoStack().size()};
    else
        EndTyping();
}

bool CActionsEditor::Store(UndoStep step)
{
    CSelectable* target = GetTarget();
    // With no target, or no change since the last store, there is nothing to store and the caller
    // gets false.
    if (!target || !m_dirty)
        return false;
    // The script is produced as UTF-8 and widened for the property value.
    const std::u16string text = utf8ToWide(WriteScript(ScriptForm::Stored));
    // Clean before the store: whatever the store sets off finds nothing left to store.
    m_dirty = false;
    // step decides whether this change takes its own undo step or joins the newest one.
    return target->GetProperties().SetPropertyValue(kBehavior, kActionScript, CPropertyValue(text), step);
}

std::unique_ptr<QMenu> CActionsEditor::CreateContextMenu(const QPoint& position)
{
    // With no target the entries belong to nothing, so no menu is shown.
    if (!GetTarget())
        return nullptr;
    QTreeWidgetItem* row = itemAt(position);
    const int32_t entry = itemData(row);
    const bool onActionRow = IsActionRow(entry);
    auto menu = std::make_unique<QMenu>(this);
    QAction* add = menu->addAction(QStringLiteral("Add trigger..."), this, [this] { OnAddTrigger(); });
    // Each action's data holds its command id.
    add->setData(ToInt(CommandId::ActionsAddTrigger));
    QAction* duplicate = menu->addAction(QStringLiteral("Duplicate"), this, [this, entry] { OnDuplicate(entry); });
    duplicate->setData(ToInt(CommandId::ActionsDuplicateRow));
    // Duplicate and Delete are disabled on group rows, placeholders and empty space. The row item
    // itself is still passed to Delete, which decides what to remove from it.
    duplicate->setEnabled(onActionRow);
    QAction* remove = menu->addAction(QStringLiteral("Delete"), this, [this, row] { OnDelete(row); });
    remove->setData(ToInt(CommandId::ActionsDeleteRow));
    remove->setEnabled(onActionRow);
    return menu;
}

void CActionsEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse's event comes through the viewport in its coordinates, the menu key's to
    // the view in its own: the global point means the same place for both.
    const QPoint position = viewport()->mapFromGlobal(event->globalPos());
    if (const std::unique_ptr<QMenu> menu = CreateContextMenu(position))
        menu->exec(event->globalPos());
}

void CActionsEditor::OnAddTrigger()
{
    CSelectable* target = GetTarget();
    if (!target)
        return;
    // No trigger (Cancel) leaves the entries and the dirty flag unchanged.
    const std::optional<std::u16string> trigger = m_chooseTrigger(this, target);
    if (!trigger)
        return;
    // Inserted at the front, so a new trigger's group comes first. If the trigger already has a
    // real action, RebuildRows leaves this placeholder out.
    m_entries.insert(m_entries.begin(), {*trigger, std::u16string(CActionsGridData::kEmpty), {}, 0});
    RebuildRows(-1);
    if (QTreeWidgetItem* group = GroupItem(*trigger))
        group->setExpanded(true);
    Changed();
}

void CActionsEditor::OnDuplicate(int32_t entry)
{
    if (entry < 0 || entry >= int32_t(m_entries.size()))
        return;
    // A copy, because the insert can reallocate m_entries and invalidate a reference into it.
    const CActionsGridData copy = m_entries[std::size_t(entry)];
    m_entries.insert(m_entries.begin() + entry + 1, copy);
    // The copy lands right after the original in the same group, and the original stays selected.
    RebuildRows(entry);
    Changed();
}

void CActionsEditor::OnDelete(QTreeWidgetItem* row)
{
    if (!row)
        return;
    const int32_t entry = itemData(row);
    // An entry row removes that one entry; a group row (kGroupData) removes every entry of its
    // trigger, placeholders included.
    if (entry >= 0 && entry < int32_t(m_entries.size())) {
        m_entries.erase(m_entries.begin() + entry);
    } else {
        const std::u16string trigger = row->text(TriggerColumn).toStdU16String();
        std::erase_if(m_entries, [&](const CActionsGridData& data) { return data.trigger == trigger; });
    }
    RebuildRows(-1);
    // Focus goes back to the grid, whose focus-out stores the script.
    setFocus();
    Changed();
}

void CActionsEditor::Changed()
{
    // Grid commands end here: the grid becomes dirty, the project is marked modified and listeners
    // get EntriesChanged. Nothing is stored yet.
    m_dirty = true;
    m_host.MarkProjectModified();
    emit EntriesChanged();
}

bool CActionsEditor::StepEntry(int32_t& entry, int direction)
{
    // direction is +1 or -1. Example: in A a0, A a1, B b2, stepping a1 by +1 only changes its
    // trigger to B, and the rebuild puts it first in B as a0, a1, b2.
    const int32_t neighbour = entry + direction;
    if (entry < 0 || neighbour < 0 || neighbour >= int32_t(m_entries.size()))
        return false;
    CActionsGridData& dragged = m_entries[std::size_t(entry)];
    const CActionsGridData& next = m_entries[std::size_t(neighbour)];
    if (next.trigger == dragged.trigger) {
        std::swap(m_entries[std::size_t(entry)], m_entries[std::size_t(neighbour)]);
        entry = neighbour;
    } else {
        // Over the border the entry joins the neighbour's group, at the side it came from.
        dragged.trigger = next.trigger;
    }
    RebuildRows(entry);
    // Read back from the selection because the rebuild renumbers the entries.
    entry = SelectedEntry();
    return entry >= 0;
}

int CActionsEditor::VisualRow(const QTreeWidgetItem* item) const
{
    // Counts group and child rows top to bottom, children of collapsed groups included. Example:
    // group A with two rows, then group B, gives A 0, its rows 1 and 2, and B 3.
    int row = 0;
    for (int g = 0; g < topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = topLevelItem(g);
        if (group == item)
            return row;
        ++row;
        for (int r = 0; r < group->childCount(); ++r, ++row)
            if (group->child(r) == item)
                return row;
    }
    return -1;
}

bool CActionsEditor::MoveEntryTowards(int32_t& entry, const QTreeWidgetItem* target)
{
    const int goal = VisualRow(target);
    const int start = VisualRow(EntryItem(entry));
    if (goal < 0 || start < 0 || goal == start)
        return false;
    const int direction = goal > start ? 1 : -1;
    bool moved = false;
    // Each step moves the entry one row or one group border; the bound ends any loop.
    for (std::size_t steps = 0; steps <= 2 * m_entries.size(); ++steps) {
        // Measured afresh on each step because every step rebuilds the rows. An entry alone in its
        // group keeps its row number when it crosses the border, because its emptied group
        // vanishes.
        const int now = VisualRow(EntryItem(entry));
        if (direction > 0 ? now >= goal : now <= goal)
            break;
        if (!StepEntry(entry, direction))
            break;
        moved = true;
    }
    return moved;
}

void CActionsEditor::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* row = itemAt(event->position().toPoint());
    const int32_t entry = itemData(row);
    // Only a left press on a real action row starts a drag; group rows, placeholders and other
    // buttons get the tree's own handling.
    if (event->button() != Qt::LeftButton || !IsActionRow(entry)) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Selected before m_dragEntry is set, so this press still emits RowSelectionChanged.
    setCurrentItem(row, ActionColumn);
    m_dragEntry = entry;
    m_dragMoved = false;
    // Accepted without calling the base handler, which keeps the tree's own selection and drag
    // handling out.
    event->accept();
}

void CActionsEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (!IsDragging()) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    const QTreeWidgetItem* over = itemAt(event->position().toPoint());
    // Only a move over another row steps the entry; m_dragEntry follows the entry to its new
    // index.
    if (over && over != EntryItem(m_dragEntry) && MoveEntryTowards(m_dragEntry, over)) {
        m_dragMoved = true;
        // Dirty without calling Changed: the project is marked modified and the script stored
        // once, on release.
        m_dirty = true;
    }
    event->accept();
}

void CActionsEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (!IsDragging()) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    const int32_t entry = m_dragEntry;
    m_dragEntry = -1;
    {
        // The selection is restored with signals blocked; the single RowSelectionChanged below
        // reports the final row.
        const QSignalBlocker blocker(this);
        SelectEntry(entry);
    }
    if (m_dragMoved) {
        m_host.MarkProjectModified();
        // StoreScript ends any typing run and stores the move as an undo step of its own.
        StoreScript();
        emit EntriesChanged();
    }
    m_dragMoved = false;
    emit RowSelectionChanged();
    event->accept();
}

void CActionsEditor::focusOutEvent(QFocusEvent* event)
{
    // Leaving the grid stores any pending change; a grid that is not dirty stores nothing.
    StoreScript();
    QTreeWidget::focusOutEvent(event);
}
