/*
 * Lets the user choose which command ids the quick access bar shows. The constructor seeds
 * m_chosen from the ids the bar shows now, fills the category combo and wires its signals. Picking
 * a category fills the left list from that category's ids. Add and Remove edit m_chosen, and each
 * edit rebuilds the right list from it. Only Apply hands m_chosen to the bar; in this code,
 * accepting the dialog does not call it.
 */
#include "platform/ui/ribbon/CRibbonCustomizeDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/ribbon/CRibbonBar.h"
#include "platform/ui/ribbon/CRibbonQuickAccessBar.h"

namespace {

// When the bar knows no command for id, the item shows the id as a number and has no icon. The id
// is stored under Qt::UserRole for idOf to read back.
QListWidgetItem* itemOf(const CRibbonBar& bar, int id)
{
    const CRibbonCommand* command = bar.FindCommand(id);
    auto* item = new QListWidgetItem(command ? command->icon : QIcon(), command ? command->label : QString::number(id));
    item->setData(Qt::UserRole, id);
    return item;
}

// With no current item this returns 0, which AddCommand takes as nothing chosen.
int idOf(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : 0; }

} // namespace

CRibbonCustomizeDialog::CRibbonCustomizeDialog(CRibbonBar& bar, const QString& title,
                                               std::vector<RibbonCommandCategory> categories, QWidget* parent)
    : QDialog(parent), m_bar(bar), m_categories(std::move(categories)), m_chosen(bar.QuickAccess().ShownCommandIds())
{
    setWindowTitle(title);
    auto* outer = new QVBoxLayout(this);
    auto* chooser = new QHBoxLayout;
    auto* chooseLabel = new QLabel(tr("&Choose commands from:"), this);
    chooser->addWidget(chooseLabel);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("categories"));
    for (const RibbonCommandCategory& category : m_categories)
        m_category->addItem(category.name);
    // Alt+C reaches the box; a label without a buddy would show the ampersand.
    chooseLabel->setBuddy(m_category);
    chooser->addWidget(m_category, 1);
    outer->addLayout(chooser);

    auto* lists = new QHBoxLayout;
    m_commands = new QListWidget(this);
    m_commands->setObjectName(QStringLiteral("commands"));
    lists->addWidget(m_commands, 1);
    auto* buttons = new QVBoxLayout;
    auto* add = new QPushButton(tr("&Add >>"), this);
    auto* remove = new QPushButton(tr("<< &Remove"), this);
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    lists->addLayout(buttons);
    m_chosenList = new QListWidget(this);
    m_chosenList->setObjectName(QStringLiteral("quickAccess"));
    lists->addWidget(m_chosenList, 1);
    outer->addLayout(lists, 1);

    // A property sheet without an apply button.
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    outer->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the combo's items are added, so the signal for index 0 fired too early
    // to fill the list.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this](int index) { ShowCategory(index); });
    connect(add, &QPushButton::clicked, this, [this] { AddCommand(idOf(m_commands->currentItem())); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveCommand(idOf(m_chosenList->currentItem())); });
    connect(m_commands, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { AddCommand(idOf(item)); });

    // Fills the list for the first category, because that signal was missed; with no categories
    // ShowCategory returns and the list stays empty.
    ShowCategory(0);
    fillChosen();
}

void CRibbonCustomizeDialog::ShowCategory(int index)
{
    // Rejects -1, which a cleared combo reports, and any index past the categories.
    if (index < 0 || index >= CategoryCount())
        return;
    // When called from currentIndexChanged the index already matches, so the signal is not raised
    // again.
    if (m_category->currentIndex() != index)
        m_category->setCurrentIndex(index);
    m_commands->clear();
    for (int id : m_categories[std::size_t(index)].ids)
        m_commands->addItem(itemOf(m_bar, id));
}

// Reads the ids back from the left list in row order.
std::vector<int> CRibbonCustomizeDialog::ListedCommands() const
{
    std::vector<int> ids;
    for (int row = 0; row < m_commands->count(); ++row)
        ids.push_back(idOf(m_commands->item(row)));
    return ids;
}

void CRibbonCustomizeDialog::AddCommand(int id)
{
    // The 0 case covers no selection, and the find check keeps each id in m_chosen at most once; a
    // new id goes to the end.
    if (id == 0 || std::find(m_chosen.begin(), m_chosen.end(), id) != m_chosen.end())
        return;
    m_chosen.push_back(id);
    fillChosen();
}

void CRibbonCustomizeDialog::RemoveCommand(int id)
{
    // An id not in m_chosen leaves everything as it was.
    const auto found = std::find(m_chosen.begin(), m_chosen.end(), id);
    if (found == m_chosen.end())
        return;
    m_chosen.erase(found);
    fillChosen();
}

void CRibbonCustomizeDialog::Apply() { m_bar.QuickAccess().SetShownCommands(m_chosen); }

// Rebuilds the whole list so its rows follow m_chosen's order; the current selection is lost.
void CRibbonCustomizeDialog::fillChosen()
{
    m_chosenList->clear();
    for (int id : m_chosen)
        m_chosenList->addItem(itemOf(m_bar, id));
}
