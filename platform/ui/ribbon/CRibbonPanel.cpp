/*
 * Builds one panel's controls and ties each to the bar. Each Add method creates a widget and
 * places it with addSmall or addLarge. It connects the widget's user signal to m_bar.Execute(id,
 * widget) and registers the control and command with the bar. Placement uses shared state:
 * m_columns holds columns, m_column is the column being filled up to kRows small widgets, and
 * m_group, while set, takes small widgets into one row. Large widgets and separators close the
 * current column. Edits and editable combos go through executeOnce and a focus-out filter, so one
 * edit runs its command once.
 */
#include "platform/ui/ribbon/CRibbonPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/ribbon/CRibbonBar.h"
#include "platform/ui/ribbon/CRibbonCategory.h"
#include "platform/ui/ribbon/CRibbonColourButton.h"
#include "platform/ui/ribbon/CRibbonGallery.h"
#include "platform/ui/ribbon/RibbonLabel.h"
#include "platform/ui/ribbon/RibbonTypedText.h"

namespace {

constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;
constexpr int kLargeButtonHeight = 66;
constexpr int kSliderWidth = 100;
// Room a combo's arrow and frame take beside its text.
constexpr int kComboChrome = 24;
// Dynamic property that marks a control whose queued run has not happened yet.
constexpr const char* kEnterPending = "ribbonEnterPending";

// Calls its handler when a watched widget loses the keyboard focus.
class FocusOutFilter : public QObject {
public:
    // Parented to the control, so it is deleted with it.
    FocusOutFilter(QObject* parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_handler();
        // The event is always passed on; the filter only watches.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

// Drops mnemonic ampersands but keeps a doubled one as a literal; the doubled pair is parked as
// \x01 so the single-& removal skips it. Example: "Save && &Close" becomes "Save & Close", and
// with key tip "S" the result is "Save & Close (S)".
QString toolTipOf(const RibbonLabel& label)
{
    QString tip = label.text;
    tip.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    tip.remove(u'&');
    tip.replace(u'\x01', u'&');
    if (!label.keyTip.isEmpty())
        tip += QStringLiteral(" (%1)").arg(label.keyTip);
    return tip;
}

} // namespace

CRibbonPanel::CRibbonPanel(CRibbonCategory& category, const QString& caption)
    : QFrame(&category), m_category(category), m_bar(category.Bar()), m_caption(caption)
{
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 1);
    outer->setSpacing(1);
    m_columns = new QHBoxLayout;
    m_columns->setSpacing(3);
    outer->addLayout(m_columns, 1);
    auto* title = new QLabel(caption, this);
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName(QStringLiteral("panelCaption"));
    outer->addWidget(title);
}

// An open group takes every small widget before any column logic runs.
void CRibbonPanel::addSmall(QWidget* widget)
{
    if (m_group) {
        m_group->addWidget(widget);
        return;
    }
    // A new column starts when none is open or the current one is full. Example: the fourth small
    // widget after three starts a column, and m_rowsUsed goes from 0 to 1.
    if (!m_column || m_rowsUsed == kRows) {
        m_column = new QVBoxLayout;
        m_column->setSpacing(1);
        // The trailing stretch pushes widgets to the top; inserting at count() - 1 keeps each new
        // widget above it.
        m_column->addStretch(1);
        m_columns->addLayout(m_column);
        m_rowsUsed = 0;
    }
    m_column->insertWidget(m_column->count() - 1, widget, 0, Qt::AlignLeft);
    ++m_rowsUsed;
}

void CRibbonPanel::addLarge(QWidget* widget)
{
    m_columns->addWidget(widget, 0, Qt::AlignTop);
    // Small widgets added after a large one start a new column to its right, not back in the
    // earlier column.
    m_column = nullptr;
}

void CRibbonPanel::connectButton(int id, QToolButton* button)
{
    connect(button, &QToolButton::clicked, this, [this, id, button] { m_bar.Execute(id, button); });
    m_bar.RegisterControl(id, ControlKind::Button, button);
}

QToolButton* CRibbonPanel::AddButton(int id, const QString& label, int image, RibbonButtonSize size)
{
    const RibbonImages strips = m_category.Images();
    // A large button uses the large strip only if the category has one (nonzero); otherwise it
    // falls back to the small strip.
    const int strip = size == RibbonButtonSize::Large && strips.large ? strips.large : strips.small;
    return AddButton(id, label, m_bar.Image(strip, image), size);
}

QToolButton* CRibbonPanel::AddButton(int id, const QString& label, const QIcon& icon, RibbonButtonSize size)
{
    const RibbonLabel split = SplitRibbonLabel(label);
    auto* button = new QToolButton(this);
    button->setText(split.text);
    button->setToolTip(toolTipOf(split));
    button->setIcon(icon);
    button->setAutoRaise(true);
    markKeyTip(button, split);
    if (size == RibbonButtonSize::Large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kLargeIcon, kLargeIcon));
        button->setMinimumHeight(kLargeButtonHeight);
        addLarge(button);
    } else {
        // A small button with no icon shows its text alone.
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kSmallIcon, kSmallIcon));
        addSmall(button);
    }
    connectButton(id, button);
    m_bar.RegisterCommand(id, label, icon);
    return button;
}

QToolButton* CRibbonPanel::AddMenuButton(int id, const QString& label, int image, RibbonButtonSize size,
                                         std::span<const RibbonMenuItem> items)
{
    // The button's main part still runs id through AddButton's connection; MenuButtonPopup keeps
    // it separate from the arrow.
    QToolButton* button = AddButton(id, label, image, size);
    auto* menu = new QMenu(button);
    for (const RibbonMenuItem& item : items) {
        // An id of 0 adds a section caption with no action or command.
        if (item.id == 0) {
            menu->addSection(item.label);
            continue;
        }
        const QIcon icon = m_bar.Image(m_category.Images().small, item.image);
        QAction* action = menu->addAction(icon, item.label);
        const int itemId = item.id;
        action->setData(itemId);
        // Menu items run with no source control.
        connect(action, &QAction::triggered, this, [this, itemId] { m_bar.Execute(itemId, nullptr); });
        m_bar.RegisterAction(itemId, action);
        m_bar.RegisterCommand(itemId, item.label, icon);
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

// The first call sets the flag and queues the run; calls made before that run are dropped.
// Example: returnPressed twice plus activated for one Enter gives one Execute. If control is
// destroyed first, the queued call does not run.
void CRibbonPanel::executeOnce(int id, QWidget* control)
{
    if (control->property(kEnterPending).toBool())
        return;
    control->setProperty(kEnterPending, true);
    QMetaObject::invokeMethod(
        control,
        [this, id, control] {
            // The flag is cleared before Execute, so a later event can queue a new run.
            control->setProperty(kEnterPending, false);
            m_bar.Execute(id, control);
        },
        Qt::QueuedConnection);
}

void CRibbonPanel::storeOnFocusOut(int id, QWidget* control, QLineEdit* edit)
{
    // Only a text typed since the command last ran is stored: leaving an edit as it was
    // runs nothing.
    connect(edit, &QLineEdit::textEdited, control, [control] { control->setProperty(kRibbonEditedProperty, true); });
    // textEdited fires only for typing, so text set by code never sets the property. The filter
    // goes on both the combo and its edit because focus can leave from either.
    auto* filter = new FocusOutFilter(control, [this, id, control] {
        if (control->property(kRibbonEditedProperty).toBool())
            executeOnce(id, control);
    });
    control->installEventFilter(filter);
    if (edit != control)
        edit->installEventFilter(filter);
}

void CRibbonPanel::connectCombo(int id, QComboBox* combo)
{
    QLineEdit* edit = combo->lineEdit();
    if (!edit) {
        // A non-editable combo runs on activated, which comes from user choices only.
        connect(combo, &QComboBox::activated, this, [this, id, combo] { m_bar.Execute(id, combo); });
        return;
    }
    // An editable combo passes one Enter on to its edit more than once, and activates the
    // item it matches as well, also when it loses the focus: the command runs once, when
    // the event has been handled.
    connect(combo, &QComboBox::activated, this, [this, id, combo] { executeOnce(id, combo); });
    connect(edit, &QLineEdit::returnPressed, this, [this, id, combo] { executeOnce(id, combo); });
    storeOnFocusOut(id, combo, edit);
}

QCheckBox* CRibbonPanel::AddCheckBox(int id, const QString& label)
{
    const RibbonLabel split = SplitRibbonLabel(label);
    auto* box = new QCheckBox(split.text, this);
    box->setToolTip(toolTipOf(split));
    markKeyTip(box, split);
    // The command toggles the setting; the update handler then gives the box its mark.
    connect(box, &QCheckBox::clicked, this, [this, id, box] { m_bar.Execute(id, box); });
    addSmall(box);
    m_bar.RegisterControl(id, ControlKind::Check, box);
    m_bar.RegisterCommand(id, label, {});
    return box;
}

QComboBox* CRibbonPanel::AddCombo(int id, const QStringList& items, int width, RibbonComboKind kind,
                                  const QVariantList& data)
{
    auto* combo = new QComboBox(this);
    combo->setEditable(kind == RibbonComboKind::Editable);
    // Typed text is never added as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what the command reads: no item is completed into the edit.
    if (kind == RibbonComboKind::Editable)
        combo->setCompleter(nullptr);
    for (qsizetype i = 0; i < items.size(); ++i)
        combo->addItem(items[i], i < data.size() ? data[i] : QVariant());
    if (width > 0)
        combo->setFixedWidth(width + kComboChrome);
    connectCombo(id, combo);
    addSmall(combo);
    m_bar.RegisterControl(id, ControlKind::Combo, combo);
    m_bar.RegisterCommand(id, {}, {});
    return combo;
}

QFontComboBox* CRibbonPanel::AddFontCombo(int id, int width)
{
    auto* combo = new QFontComboBox(this);
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (width > 0)
        combo->setFixedWidth(width + kComboChrome);
    connectCombo(id, combo);
    addSmall(combo);
    m_bar.RegisterControl(id, ControlKind::Combo, combo);
    m_bar.RegisterCommand(id, {}, {});
    return combo;
}

QLineEdit* CRibbonPanel::AddEdit(int id, const QString& label, int width)
{
    // The label and edit share a row widget that takes one slot, but the edit is what gets
    // registered and passed to Execute.
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    const RibbonLabel split = SplitRibbonLabel(label);
    if (!split.text.isEmpty())
        layout->addWidget(new QLabel(split.text, row));
    auto* edit = new QLineEdit(row);
    if (width > 0)
        edit->setFixedWidth(width);
    layout->addWidget(edit);
    // Enter runs the command directly, while leaving the edit goes through executeOnce.
    connect(edit, &QLineEdit::returnPressed, this, [this, id, edit] { m_bar.Execute(id, edit); });
    // The edit is its own control here, so the filter is installed once.
    storeOnFocusOut(id, edit, edit);
    addSmall(row);
    m_bar.RegisterControl(id, ControlKind::Edit, edit);
    m_bar.RegisterCommand(id, label, {});
    return edit;
}

QSlider* CRibbonPanel::AddSlider(int id, int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(minimum, maximum);
    slider->setFixedWidth(kSliderWidth);
    // A drag runs the command once, where it ends; keys run it at each step.
    slider->setTracking(false);
    // With tracking off, valueChanged comes at a drag's end and at each key step.
    connect(slider, &QSlider::valueChanged, this, [this, id, slider] { m_bar.Execute(id, slider); });
    addSmall(slider);
    m_bar.RegisterControl(id, ControlKind::Slider, slider);
    m_bar.RegisterCommand(id, {}, {});
    return slider;
}

CRibbonColourButton* CRibbonPanel::AddColourButton(int id, const QString& label, std::span<const QRgb> palette)
{
    auto* button = new CRibbonColourButton(m_bar, id, label, palette);
    button->setParent(this);
    addSmall(button);
    m_bar.RegisterControl(id, ControlKind::Color, button);
    m_bar.RegisterCommand(id, label, {});
    return button;
}

CRibbonGallery* CRibbonPanel::AddGallery(int id, const QString& label, const std::vector<RibbonGalleryItem>& items)
{
    auto* gallery = new CRibbonGallery(m_bar, id, items);
    gallery->setParent(this);
    gallery->setToolTip(label);
    addLarge(gallery);
    m_bar.RegisterControl(id, ControlKind::Gallery, gallery);
    m_bar.RegisterCommand(id, label, {});
    return gallery;
}

// An image alone becomes a pixmap; an image with text becomes a row; otherwise the label shows the
// text, even when it is empty.
QLabel* CRibbonPanel::AddLabel(const QString& text, int image, int id)
{
    auto* label = new QLabel(this);
    if (id != 0) {
        m_bar.RegisterControl(id, ControlKind::Label, label);
        m_bar.RegisterCommand(id, text, {});
    }
    const QIcon icon = m_bar.Image(m_category.Images().small, image);
    if (!icon.isNull() && text.isEmpty()) {
        label->setPixmap(icon.pixmap(kSmallIcon, kSmallIcon));
    } else if (!icon.isNull()) {
        // An image before the text, as the static captions show it.
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(3);
        auto* picture = new QLabel(row);
        picture->setPixmap(icon.pixmap(kSmallIcon, kSmallIcon));
        layout->addWidget(picture);
        label->setParent(row);
        label->setText(text);
        layout->addWidget(label);
        // The row, not the label, takes the slot, so this returns before the addSmall below; the
        // caller still gets the text label.
        addSmall(row);
        return label;
    } else {
        label->setText(text);
    }
    addSmall(label);
    return label;
}

void CRibbonPanel::BeginButtonGroup() { beginRow(QFrame::StyledPanel); }

void CRibbonPanel::BeginRow() { beginRow(QFrame::NoFrame); }

// The row takes one slot in the current column, or in an open group. Small widgets then go into
// the row until EndButtonGroup.
void CRibbonPanel::beginRow(QFrame::Shape frame)
{
    auto* row = new QFrame(this);
    row->setFrameShape(frame);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    addSmall(row);
    m_group = layout;
}

// Only closes the row; its slot stays counted in the column.
void CRibbonPanel::EndButtonGroup() { m_group = nullptr; }

void CRibbonPanel::AddSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // Sits between columns and closes the current one, so the next small widget starts a new
    // column.
    m_columns->addWidget(line);
    m_column = nullptr;
}
