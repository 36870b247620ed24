/*
 * Builds the application menu from command ids: each item carries its id in its action data, is
 * registered with the bar as an action and a command, and runs the command through the bar's
 * Execute when triggered. Icons come from the bar's Image, using the small-strip index that
 * SetApplicationImages stores as a property on the menu. The recent-files submenu is rebuilt from
 * the stored path list both when it is added and whenever the list changes. Bottom commands are
 * set off from the rest by one separator.
 */
#include "platform/ui/ribbon/CRibbonApplicationMenu.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "platform/ui/ribbon/CRibbonBar.h"

namespace {

// Room around a caption, as the style leaves it around an item's text.
constexpr int kSubLabelPadding = 24;

// Keeps the text before the first line feed; the full label, key tip included, still goes to
// RegisterCommand.
QString withoutKeyTip(const QString& label)
{
    const qsizetype feed = label.indexOf(u'\n');
    return feed < 0 ? label : label.left(feed);
}

} // namespace

CRibbonApplicationMenu::CRibbonApplicationMenu(CRibbonBar& bar) : QMenu(&bar), m_bar(bar)
{
    setObjectName(QStringLiteral("applicationMenu"));
}

QAction* CRibbonApplicationMenu::makeAction(int id, const QString& label, int image, QObject* parent)
{
    // Before SetApplicationImages runs the property is invalid and toInt gives 0, so the item
    // takes its image from strip 0.
    const QIcon icon = m_bar.Image(property("smallStrip").toInt(), image);
    auto* action = new QAction(icon, withoutKeyTip(label), parent);
    action->setData(id);
    // Menu items pass no control, so Execute records no acted control for them.
    connect(action, &QAction::triggered, this, [this, id] { m_bar.Execute(id, nullptr); });
    m_bar.RegisterAction(id, action);
    m_bar.RegisterCommand(id, label, icon);
    return action;
}

QAction* CRibbonApplicationMenu::AddCommand(int id, const QString& label, int image)
{
    QAction* action = makeAction(id, label, image, this);
    addAction(action);
    return action;
}

QMenu* CRibbonApplicationMenu::AddSubMenu(int id, const QString& label, int image)
{
    auto* menu = new QMenu(withoutKeyTip(label), this);
    const QIcon icon = m_bar.Image(property("smallStrip").toInt(), image);
    menu->setIcon(icon);
    // The submenu's own action carries the id, which lets mouseReleaseEvent run that command on a
    // click.
    QAction* action = menu->menuAction();
    action->setData(id);
    addAction(action);
    m_bar.RegisterAction(id, action);
    m_bar.RegisterCommand(id, label, icon);
    return menu;
}

void CRibbonApplicationMenu::AddSubLabel(QMenu& menu, const QString& label)
{
    menu.addSection(label);
    // A section's caption does not widen its menu: the menu is made wide enough for it.
    QStyleOptionMenuItem option;
    option.initFrom(&menu);
    // Both sides count: a margin of 4 and a panel width of 1 give 2 * (4 + 1) + 24 = 34 pixels
    // beyond the caption's text.
    const int margins = 2 * (menu.style()->pixelMetric(QStyle::PM_MenuHMargin, &option, &menu)
                             + menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, &option, &menu))
        + kSubLabelPadding;
    const QFont font = menu.font();
    // Only widens, so an earlier, wider caption keeps its minimum.
    menu.setMinimumWidth(std::max(menu.minimumWidth(), QFontMetrics(font).horizontalAdvance(label) + margins));
}

QAction* CRibbonApplicationMenu::AddSubCommand(QMenu& menu, int id, const QString& label, int image)
{
    QAction* action = makeAction(id, label, image, &menu);
    menu.addAction(action);
    return action;
}

void CRibbonApplicationMenu::AddSeparatorItem() { addSeparator(); }

void CRibbonApplicationMenu::AddRecentFiles(const QString& title)
{
    m_recentMenu = addMenu(title);
    m_recentMenu->setObjectName(QStringLiteral("recentFiles"));
    fillRecent();
}

void CRibbonApplicationMenu::SetRecentFiles(const QStringList& paths)
{
    m_recentFiles = paths;
    fillRecent();
}

void CRibbonApplicationMenu::fillRecent()
{
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    for (int index = 0; index < m_recentFiles.size(); ++index) {
        // "1 name.vxp", as the list numbers its entries.
        const QString text = QStringLiteral("&%1 %2").arg(index + 1).arg(QFileInfo(m_recentFiles[index]).fileName());
        QAction* action = m_recentMenu->addAction(text);
        action->setToolTip(m_recentFiles[index]);
        // The lambda holds the index, not the path; since the menu is rebuilt on every change,
        // each index matches the current list.
        connect(action, &QAction::triggered, this, [this, index] { OpenRecentFile(index); });
    }
    m_recentMenu->setEnabled(!m_recentFiles.isEmpty());
}

void CRibbonApplicationMenu::OpenRecentFile(int index)
{
    // An index outside the list, or no open handler set, does nothing.
    if (index < 0 || index >= m_recentFiles.size() || !m_openRecent)
        return;
    // A copy: opening may change the list.
    const QString path = m_recentFiles[index];
    m_openRecent(path);
}

QAction* CRibbonApplicationMenu::AddBottomCommand(int id, const QString& label, int image)
{
    // The separator goes in only before the first bottom command.
    if (m_bottom.empty())
        addSeparator();
    QAction* action = AddCommand(id, label, image);
    m_bottom.push_back(action);
    return action;
}

QAction* CRibbonApplicationMenu::FindItem(int id) const
{
    // Items of the menu itself are searched first, then those of every descendant submenu; the
    // first action whose data equals id wins.
    const QList<QMenu*> menus = findChildren<QMenu*>();
    for (QAction* action : actions())
        if (action->data().isValid() && action->data().toInt() == id)
            return action;
    for (const QMenu* menu : menus)
        for (QAction* action : menu->actions())
            if (action->data().isValid() && action->data().toInt() == id)
                return action;
    return nullptr;
}

void CRibbonApplicationMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // An item with sub-items runs its own command on a click, as on the original ribbon.
    QAction* action = actionAt(event->position().toPoint());
    // Only an enabled submenu item carrying an id runs a command here; every other click goes to
    // QMenu as usual.
    if (action && action->menu() && action->data().isValid() && action->isEnabled()) {
        const int id = action->data().toInt();
        // The menu is closed before the command runs.
        close();
        m_bar.Execute(id, nullptr);
        return;
    }
    QMenu::mouseReleaseEvent(event);
}
