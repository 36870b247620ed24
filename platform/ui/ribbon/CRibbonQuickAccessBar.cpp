/*
 * Keeps a toolbar of quick-access buttons for ribbon commands, plus a drop-down arrow that stays
 * last and opens a menu with one checkable choice per command. AddCommand makes a button that runs
 * the command through the owning CRibbonBar and inserts it, or a split tool button with a history
 * list, just before the last action. It then records an Entry linking the id, the action placed on
 * the bar, the button and the menu choice. SetPlace and the choice's toggled signal keep each
 * other in step. rebuildMenu has to run again whenever entries are added.
 */
#include "platform/ui/ribbon/CRibbonQuickAccessBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "platform/ui/ribbon/CRibbonBar.h"

// The customise arrow is added first, so later insertions before actions().last() keep it at the
// end. rebuildMenu fills the menu before any command exists.
CRibbonQuickAccessBar::CRibbonQuickAccessBar(CRibbonBar& bar) : QToolBar(&bar), m_bar(bar)
{
    setObjectName(QStringLiteral("quickAccessBar"));
    setIconSize(QSize(16, 16));
    setMovable(false);
    m_menu = new QMenu(tr("Customize Quick Access Toolbar"), this);
    auto* customize = new QToolButton(this);
    customize->setObjectName(QStringLiteral("quickAccessCustomize"));
    customize->setArrowType(Qt::DownArrow);
    customize->setAutoRaise(true);
    customize->setPopupMode(QToolButton::InstantPopup);
    customize->setMenu(m_menu);
    addWidget(customize)->setObjectName(QStringLiteral("quickAccessCustomizeAction"));
    rebuildMenu();
}

// Linear search that returns the first entry with this id, or null.
const CRibbonQuickAccessBar::Entry* CRibbonQuickAccessBar::find(int id) const
{
    for (const Entry& entry : m_entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

void CRibbonQuickAccessBar::AddCommand(int id, QuickAccessPlace place)
{
    // A known id gets no second button; only its place changes.
    if (find(id)) {
        SetPlace(id, place);
        return;
    }
    const CRibbonCommand* command = m_bar.FindCommand(id);
    // An id the bar cannot find still gets a button, labelled with its number and with no icon.
    const QString label = command ? command->label : QString::number(id);
    const QIcon icon = command ? command->icon : QIcon();
    auto* button = new QAction(icon, label, this);
    button->setToolTip(label);
    connect(button, &QAction::triggered, this, [this, id] { m_bar.Execute(id, nullptr); });
    // Buttons go before the customise arrow, in the order they were added.
    QAction* before = actions().isEmpty() ? nullptr : actions().last();
    // where is the action whose visibility stands for the command on the bar. For step lists it is
    // the widget's action, not the button.
    QAction* where = button;
    if (command && command->actionList == RibbonActionList::Steps)
        where = addStepsButton(id, button, before);
    else
        insertAction(before, button);
    where->setVisible(place == QuickAccessPlace::Shown);
    m_bar.RegisterAction(id, button);
    auto* choice = new QAction(label, this);
    choice->setCheckable(true);
    choice->setChecked(place == QuickAccessPlace::Shown);
    // toggled also fires when SetPlace calls setChecked. SetPlace only does so when the state
    // differs, so the round trip stops after one pass.
    connect(choice, &QAction::toggled, this, [this, id](bool shown) {
        SetPlace(id, shown ? QuickAccessPlace::Shown : QuickAccessPlace::Listed);
    });
    m_entries.push_back({id, where, button, choice});
    rebuildMenu();
}

// The main part of the split button runs the default action. Picking item k in the arrow's list
// runs ExecuteSteps(id, k + 1), so the third label runs three steps.
QAction* CRibbonQuickAccessBar::addStepsButton(int id, QAction* button, QAction* before)
{
    auto* tool = new QToolButton(this);
    tool->setDefaultAction(button);
    tool->setAutoRaise(true);
    tool->setPopupMode(QToolButton::MenuButtonPopup);
    auto* list = new QMenu(tool);
    list->setObjectName(QStringLiteral("steps%1").arg(id));
    // The list is the history as it is when it opens.
    connect(list, &QMenu::aboutToShow, this, [this, id, list] {
        list->clear();
        const QStringList labels = m_bar.ActionListLabels(id);
        for (int k = 0; k < labels.size(); ++k)
            list->addAction(labels[k], this, [this, id, k] { m_bar.ExecuteSteps(id, k + 1); });
    });
    tool->setMenu(list);
    // insertWidget returns the QAction that stands for the widget on the bar. Its visibility is
    // what SetPlace toggles.
    QAction* place = insertWidget(before, tool);
    // A widget's place hands its own enabled state to the widget whenever it changes (the
    // button shown, hidden or moved), so it follows the command's.
    place->setEnabled(button->isEnabled());
    connect(button, &QAction::enabledChanged, place, &QAction::setEnabled);
    return place;
}

// Unknown ids are ignored.
void CRibbonQuickAccessBar::SetPlace(int id, QuickAccessPlace place)
{
    const Entry* entry = find(id);
    if (!entry)
        return;
    const bool shown = place == QuickAccessPlace::Shown;
    entry->place->setVisible(shown);
    if (entry->choice->isChecked() != shown)
        entry->choice->setChecked(shown);
}

bool CRibbonQuickAccessBar::IsShown(int id) const
{
    const Entry* entry = find(id);
    return entry && entry->place->isVisible();
}

std::vector<int> CRibbonQuickAccessBar::CommandIds() const
{
    std::vector<int> ids;
    for (const Entry& entry : m_entries)
        ids.push_back(entry.id);
    return ids;
}

// The customise arrow matches no entry, and hidden entries are skipped, so only shown commands
// come back, in bar order.
std::vector<int> CRibbonQuickAccessBar::ShownCommandIds() const
{
    std::vector<int> ids;
    // In the order the bar shows them.
    for (QAction* action : actions())
        for (const Entry& entry : m_entries)
            if (entry.place == action && action->isVisible())
                ids.push_back(entry.id);
    return ids;
}

// Hides every entry, then moves each listed id just before the customise arrow, so the list order
// becomes the bar order. Ids not yet known are added first. Entries not listed stay in the menu,
// unchecked.
void CRibbonQuickAccessBar::SetShownCommands(const std::vector<int>& ids)
{
    for (const Entry& entry : m_entries)
        SetPlace(entry.id, QuickAccessPlace::Listed);
    QAction* customize = actions().last();
    for (int id : ids) {
        if (!find(id))
            AddCommand(id, QuickAccessPlace::Shown);
        const Entry* entry = find(id);
        // Removing and reinserting moves the action; insertAction alone would leave it where it
        // was.
        removeAction(entry->place);
        insertAction(customize, entry->place);
        SetPlace(id, QuickAccessPlace::Shown);
    }
}

// Returns the button, not the placed action, which differs for step-list commands.
QAction* CRibbonQuickAccessBar::ButtonAction(int id) const
{
    const Entry* entry = find(id);
    return entry ? entry->button : nullptr;
}

void CRibbonQuickAccessBar::rebuildMenu()
{
    // QMenu::clear deletes only the actions the menu owns. The choices are owned by the bar and
    // survive, while the old More Commands action is deleted and made anew.
    m_menu->clear();
    m_menu->addSection(tr("Customize Quick Access Toolbar"));
    for (const Entry& entry : m_entries)
        m_menu->addAction(entry.choice);
    m_menu->addSeparator();
    m_menu->addAction(tr("&More Commands..."), this, [this] { m_bar.RequestCustomize(); });
}
