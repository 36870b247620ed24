/*
 * Builds the ribbon: an application button with its menu and a quick access bar on top, then a tab
 * row whose right end takes extra buttons and menus, then one stacked page per category kept in
 * step with the tabs. Controls and actions are registered against command ids. Execute records
 * which control acted and how many steps it asked for, then runs the command through CommandTable
 * only when its state is enabled. An idle hook calls UpdateControls, which pushes each command's
 * state onto every registered widget and action; MayOverwrite and the edited property keep model
 * values from replacing what the user is acting on.
 */
#include "platform/ui/ribbon/CRibbonBar.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/ui/IdleHook.h"
#include "platform/ui/ribbon/CRibbonApplicationMenu.h"
#include "platform/ui/ribbon/CRibbonCategory.h"
#include "platform/ui/ribbon/CRibbonColourButton.h"
#include "platform/ui/ribbon/CRibbonGallery.h"
#include "platform/ui/ribbon/CRibbonKeyTips.h"
#include "platform/ui/ribbon/CRibbonQuickAccessBar.h"
#include "platform/ui/ribbon/RibbonLabel.h"
#include "platform/ui/ribbon/RibbonTypedText.h"

namespace {

// Width and height of the application button in pixels; its 32-pixel icon leaves 4 pixels of room.
constexpr int kApplicationButtonSize = 36;

// A doubled ampersand is parked on a placeholder while single ones are removed, so "Save && E&xit"
// becomes "Save & Exit".
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The category's height, and as wide as the window lets it be.
class CRibbonCategoryScroll : public QScrollArea {
public:
    // A resizable widget stretches the category to the viewport when there is room; with less room
    // the horizontal bar appears, and vertical scrolling is never offered.
    explicit CRibbonCategoryScroll(QWidget* category)
    {
        setWidget(category);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    QSize sizeHint() const override
    {
        // The height includes the horizontal bar's, so the bar, when shown, does not cover the
        // bottom of the category.
        return {widget()->sizeHint().width(), widget()->sizeHint().height() + horizontalScrollBar()->sizeHint().height()};
    }
    // A minimum width of 0 lets the window shrink below the category, while the height stays that
    // of the hint.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

} // namespace

CRibbonBar::CRibbonBar(CommandTable& commands, QWidget* parent) : QWidget(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("ribbonBar"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    m_applicationButton = new QToolButton(this);
    m_applicationButton->setObjectName(QStringLiteral("applicationButton"));
    m_applicationButton->setFixedSize(kApplicationButtonSize, kApplicationButtonSize);
    m_applicationButton->setIconSize(QSize(32, 32));
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    m_applicationButton->setAutoRaise(true);
    m_applicationMenu = new CRibbonApplicationMenu(*this);
    m_applicationButton->setMenu(m_applicationMenu);
    top->addWidget(m_applicationButton);
    m_quickAccess = new CRibbonQuickAccessBar(*this);
    top->addWidget(m_quickAccess);
    top->addStretch(1);
    outer->addLayout(top);

    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(2);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("ribbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    tabRow->addWidget(m_tabs);
    tabRow->addStretch(1);
    m_tabRowRight = new QWidget(this);
    auto* right = new QHBoxLayout(m_tabRowRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    tabRow->addWidget(m_tabRowRight);
    outer->addLayout(tabRow);

    m_pages = new QStackedWidget(this);
    m_pages->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(m_pages);
    // Tab and page indexes stay equal because AddCategory adds one page and one tab together.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    m_keyTipMode = new CRibbonKeyTips(*this);
    // The controls take their state whenever the event loop goes idle, as menus do.
    auto* idle = new IdleHook(this);
    idle->add([this] { UpdateControls(); });
    // With a fixed vertical policy the bar keeps its hint height when the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

CRibbonBar::~CRibbonBar() = default;

QIcon CRibbonBar::Image(int strip, int index) const
{
    // Without an image source, or for a negative index such as -1, the icon is empty.
    if (!m_images || index < 0)
        return {};
    return m_images(strip, index);
}

QColor CRibbonBar::ChooseColour(const QColor& current, QWidget* parent) const
{
    // A chooser set by the owner replaces the standard colour dialog, which returns an invalid
    // colour when cancelled.
    if (m_colourChooser)
        return m_colourChooser(current, parent);
    return QColorDialog::getColor(current, parent);
}

void CRibbonBar::SetApplicationImages(RibbonImages images)
{
    // makeAction and AddSubMenu read these properties, so only items added after this call get
    // icons from these strips.
    m_applicationMenu->setProperty("smallStrip", images.small);
    m_applicationMenu->setProperty("largeStrip", images.large);
}

CRibbonCategory& CRibbonBar::AddCategory(const QString& name, RibbonImages images)
{
    auto* category = new CRibbonCategory(*this, name, images);
    m_categories.push_back(category);
    // A window narrower than the category scrolls it sideways rather than growing.
    auto* scroll = new CRibbonCategoryScroll(category);
    m_pages->addWidget(scroll);
    m_tabs->addTab(name);
    return *category;
}

CRibbonCategory* CRibbonBar::FindCategory(const QString& name) const
{
    // Mnemonics are removed from the stored name only, so a category named "&Home" is found as
    // "Home".
    for (CRibbonCategory* category : m_categories)
        if (withoutMnemonic(category->Name()) == name)
            return category;
    return nullptr;
}

void CRibbonBar::SetActiveCategory(int index) { m_tabs->setCurrentIndex(index); }

int CRibbonBar::ActiveCategory() const { return m_tabs->currentIndex(); }

QToolButton* CRibbonBar::AddTabRowMenu(const QString& label, const QIcon& icon, QMenu* menu)
{
    // A key tip in the label is not shown; only the text part goes on the button, and the split
    // label goes to markKeyTip.
    const RibbonLabel split = SplitRibbonLabel(label);
    auto* button = new QToolButton(m_tabRowRight);
    button->setText(split.text);
    button->setToolTip(withoutMnemonic(split.text));
    button->setIcon(icon);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    markKeyTip(button, split);
    // Passing the menu's own window flags keeps it a popup while the button becomes its parent.
    menu->setParent(button, menu->windowFlags());
    button->setMenu(menu);
    m_tabRowRight->layout()->addWidget(button);
    return button;
}

QToolButton* CRibbonBar::AddTabRowButton(int id, const QString& label, const QIcon& icon)
{
    auto* button = new QToolButton(m_tabRowRight);
    button->setIcon(icon);
    button->setToolTip(withoutMnemonic(label));
    button->setAutoRaise(true);
    // A button with an icon shows its label only as a tooltip.
    if (icon.isNull())
        button->setText(label);
    // The clicked button becomes the acting control, so the value getters read from it.
    connect(button, &QToolButton::clicked, this, [this, id, button] { Execute(id, button); });
    m_tabRowRight->layout()->addWidget(button);
    RegisterControl(id, ControlKind::Button, button);
    RegisterCommand(id, label, icon);
    return button;
}

void CRibbonBar::AddHiddenCommand(int id, const QString& label, const QIcon& icon, RibbonActionList actionList)
{
    RegisterCommand(id, label, icon);
    // RegisterCommand ignores an id it already knows, so an entry registered earlier is marked
    // hidden here as well.
    for (CRibbonCommand& command : m_commandList)
        if (command.id == id) {
            command.hidden = true;
            command.actionList = actionList;
        }
}

void CRibbonBar::SetActionListSource(int id, std::function<QStringList()> source)
{
    // One source per id: a second call replaces the first.
    for (auto& [listId, existing] : m_actionLists)
        if (listId == id) {
            existing = std::move(source);
            return;
        }
    m_actionLists.emplace_back(id, std::move(source));
}

QStringList CRibbonBar::ActionListLabels(int id) const
{
    // An id without a source, or with an empty function, gives an empty list.
    for (const auto& [listId, source] : m_actionLists)
        if (listId == id && source)
            return source();
    return {};
}

void CRibbonBar::ExecuteSteps(int id, int count)
{
    // Execute reads m_pendingSteps while it runs, and resetting it afterwards makes plain calls
    // count one: ExecuteSteps(id, 3) records 3 for id, and a later click records 1.
    m_pendingSteps = count;
    Execute(id, nullptr);
    m_pendingSteps = 0;
}

int CRibbonBar::ActionSteps(int id) const
{
    for (const auto& [stepsId, steps] : m_steps)
        if (stepsId == id)
            return steps;
    // An id never executed counts one step.
    return 1;
}

void CRibbonBar::RegisterControl(int id, ControlKind kind, QWidget* widget)
{
    // One id may have several controls: ControlWidget returns the first registered, ControlWidgets
    // all of them.
    m_controls.push_back({id, kind, widget});
    widget->setProperty("commandId", id);
}

void CRibbonBar::RegisterAction(int id, QAction* action)
{
    m_actions.emplace_back(id, action);
    action->setProperty("commandId", id);
}

void CRibbonBar::RegisterCommand(int id, const QString& label, const QIcon& icon)
{
    // The first registration keeps its label, icon and key tip; later calls for the same id change
    // nothing.
    if (FindCommand(id))
        return;
    const RibbonLabel split = SplitRibbonLabel(label);
    m_commandList.push_back({id, withoutMnemonic(split.text), icon, false});
    if (!split.keyTip.isEmpty())
        SetKeyTip(id, split.keyTip);
}

const CRibbonCommand* CRibbonBar::FindCommand(int id) const
{
    const auto found = std::find_if(m_commandList.begin(), m_commandList.end(),
                                    [id](const CRibbonCommand& command) { return command.id == id; });
    return found == m_commandList.end() ? nullptr : &*found;
}

QWidget* CRibbonBar::ControlWidget(int id) const
{
    for (const CRibbonControl& control : m_controls)
        if (control.id == id)
            return control.widget;
    return nullptr;
}

std::vector<QWidget*> CRibbonBar::ControlWidgets(int id) const
{
    std::vector<QWidget*> widgets;
    for (const CRibbonControl& control : m_controls)
        if (control.id == id)
            widgets.push_back(control.widget);
    return widgets;
}

QWidget* CRibbonBar::actedControl(int id) const
{
    // The control that last executed id wins over the first registered one, so with two controls
    // for one command the getters read the one the user used.
    for (const auto& [acted, widget] : m_acted)
        if (acted == id)
            return widget;
    return ControlWidget(id);
}

QString CRibbonBar::ControlText(int id) const
{
    QWidget* widget = actedControl(id);
    // A null widget fails every cast and gives an empty text.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

bool CRibbonBar::MayOverwrite(int id, const QWidget* widget) const
{
    // While Execute asks for id's state, its update handler may push the model's old value, and
    // refusing here keeps what the user just chose.
    if (m_acting == id)
        return false;
    const auto* slider = qobject_cast<const QSlider*>(widget);
    // A slider being dragged keeps its position until it is released.
    return !slider || !slider->isSliderDown();
}

void CRibbonBar::SetControlText(int id, const QString& text)
{
    CRibbonUpdateGuard guard(*this);
    for (const CRibbonControl& control : m_controls)
        if (control.id == id && control.kind != ControlKind::Button && MayOverwrite(id, control.widget))
            showText(control, text);
}

QVariant CRibbonBar::ControlData(int id) const
{
    if (auto* combo = qobject_cast<QComboBox*>(actedControl(id))) {
        // A typed text that is one of the items answers that item's data.
        const int index = combo->findText(combo->currentText());
        // findText matches whole text with case by default, so "arial" does not find the item
        // "Arial" and gives an invalid QVariant.
        return index < 0 ? QVariant() : combo->itemData(index);
    }
    return {};
}

int CRibbonBar::ControlValue(int id) const
{
    QWidget* widget = actedControl(id);
    if (auto* slider = qobject_cast<QSlider*>(widget))
        return slider->value();
    if (auto* gallery = qobject_cast<CRibbonGallery*>(widget))
        return gallery->ChosenIndex();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentIndex();
    // 0 also for an id without controls, or for a widget of another kind.
    return 0;
}

void CRibbonBar::SetControlValue(int id, int value)
{
    CRibbonUpdateGuard guard(*this);
    for (QWidget* widget : ControlWidgets(id)) {
        if (!MayOverwrite(id, widget))
            continue;
        // Every control of id takes the same value; for a combo box it is an item index, and -1
        // clears the choice.
        if (auto* slider = qobject_cast<QSlider*>(widget))
            slider->setValue(value);
        else if (auto* gallery = qobject_cast<CRibbonGallery*>(widget))
            gallery->Choose(value);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentIndex(value);
    }
}

QColor CRibbonBar::ControlColour(int id) const
{
    if (auto* button = qobject_cast<CRibbonColourButton*>(actedControl(id)))
        return button->Colour();
    return {};
}

void CRibbonBar::SetControlColour(int id, const QColor& colour)
{
    CRibbonUpdateGuard guard(*this);
    for (QWidget* widget : ControlWidgets(id))
        if (auto* button = qobject_cast<CRibbonColourButton*>(widget); button && MayOverwrite(id, widget))
            button->SetColour(colour);
}

void CRibbonBar::Execute(int id, QWidget* control)
{
    // While IsUpdating is true, a control's signal runs no command, so values set from the model
    // do not come back as commands.
    if (IsUpdating())
        return;
    if (control) {
        // What was typed is being stored now.
        control->setProperty(kRibbonEditedProperty, false);
        // Keeps the latest acting control per id, which actedControl then prefers over the first
        // registered one.
        const auto found = std::find_if(m_acted.begin(), m_acted.end(), [id](const auto& entry) { return entry.first == id; });
        if (found == m_acted.end())
            m_acted.emplace_back(id, control);
        else
            found->second = control;
    }
    // The count comes from ExecuteSteps while it runs, else 1, and is stored per id for
    // ActionSteps.
    const int steps = m_pendingSteps > 0 ? m_pendingSteps : 1;
    const auto counted = std::find_if(m_steps.begin(), m_steps.end(), [id](const auto& entry) { return entry.first == id; });
    if (counted == m_steps.end())
        m_steps.emplace_back(id, steps);
    else
        counted->second = steps;
    // A command nobody serves is disabled; a control that still fires (a key typed into
    // a disabled edit's popup) runs nothing. Its update handler, asked here, shows the
    // model's old value and must not put it over what the user just chose.
    bool enabled = false;
    {
        // exchange keeps any outer id so that a nested Execute restores it; meanwhile MayOverwrite
        // refuses writes to this id.
        const std::optional<int> outer = std::exchange(m_acting, id);
        enabled = m_commands.state(id).enabled;
        m_acting = outer;
    }
    if (enabled)
        m_commands.execute(id);
}

void CRibbonBar::applyState(const CRibbonControl& control, const CommandState& state)
{
    QWidget* widget = control.widget;
    if (widget->isEnabled() != state.enabled)
        widget->setEnabled(state.enabled);
    if (state.checked) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // setChecked does nothing on an uncheckable button, so the button is made checkable
            // first.
            if (!button->isCheckable())
                button->setCheckable(true);
            if (button->isChecked() != *state.checked)
                button->setChecked(*state.checked);
        }
    }
    // Without text from the update handler the control's text stays as it is.
    if (!state.text)
        return;
    // What the user is typing stays until the edit acts, also when the focus has left
    // and the command is about to store it.
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == widget || widget->isAncestorOf(focus)))
        return;
    // Execute and showText clear this property; while it is true, the typed text is kept.
    if (widget->property(kRibbonEditedProperty).toBool())
        return;
    showText(control, *state.text);
}

void CRibbonBar::showText(const CRibbonControl& control, const QString& text)
{
    QWidget* widget = control.widget;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // A text the program puts in replaces what was typed: nothing is left to store.
        edit->setProperty(kRibbonEditedProperty, false);
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // An editable combo takes the text as typed text; a fixed one selects the matching item,
        // and a text matching none gives index -1, which clears the choice.
        if (combo->isEditable()) {
            combo->setProperty(kRibbonEditedProperty, false);
            if (combo->currentText() != text)
                combo->setEditText(text);
        } else if (const int index = combo->findText(text); index != combo->currentIndex()) {
            combo->setCurrentIndex(index);
        }
    } else if (auto* gallery = qobject_cast<CRibbonGallery*>(widget)) {
        gallery->ChooseByName(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && control.kind == ControlKind::Button) {
        // A key tip in the text is dropped, as in RegisterCommand.
        const QString shown = SplitRibbonLabel(text).text;
        if (button->text() != shown)
            button->setText(shown);
    }
}

void CRibbonBar::UpdateControls()
{
    CRibbonUpdateGuard guard(*this);
    for (const CRibbonControl& control : m_controls) {
        // State is asked once per control, so a command with two controls runs its update handler
        // twice in a pass.
        const CommandState state = m_commands.state(control.id);
        if (control.kind == ControlKind::Label) {
            // A label shows only whether its command is enabled.
            if (control.widget->isEnabled() != state.enabled)
                control.widget->setEnabled(state.enabled);
            continue;
        }
        applyState(control, state);
    }
    // Actions take only enabled and checked state; text from an update handler is not applied to
    // them.
    for (const auto& [id, action] : m_actions) {
        const CommandState state = m_commands.state(id);
        if (action->isEnabled() != state.enabled)
            action->setEnabled(state.enabled);
        if (state.checked) {
            // Once made checkable, an action stays checkable even when a later state has no
            // checked value.
            action->setCheckable(true);
            action->setChecked(*state.checked);
        }
    }
}

void CRibbonBar::RequestCustomize()
{
    // Nothing happens until an owner sets a customize handler.
    if (m_customize)
        m_customize();
}

QString CRibbonBar::KeyTip(int id) const
{
    // An id without a tip gives an empty string.
    for (const auto& [tipId, tip] : m_keyTips)
        if (tipId == id)
            return tip;
    return {};
}

void CRibbonBar::SetKeyTip(int id, const QString& tip)
{
    // One tip per id: setting it again replaces the old one.
    for (auto& [tipId, existing] : m_keyTips)
        if (tipId == id) {
            existing = tip;
            return;
        }
    m_keyTips.emplace_back(id, tip);
}
