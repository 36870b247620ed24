#include "editor/views/properties/DPropText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Enter, or the focus going elsewhere: the moments a line edit ends an edit.
bool endsEdit(const QEvent& event)
{
    if (event.type() == QEvent::FocusOut)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QWidget* DPropText::MakeEditor(QWidget* parent)
{
    m_edit = new QLineEdit(parent);
    m_edit->setFrame(false);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) { UserChanged(ValueOf(text)); });
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        OnEndEdit();
        // The box shows the value as it is stored ("+7" typed is 7).
        if (!IsRetired() && m_edit->text() != QString::fromStdU16String(GetValue().Text()))
            ShowValue();
    });
    return m_edit;
}

bool DPropText::eventFilter(QObject* watched, QEvent* event)
{
    // The line edit ends no edit on a text its validator refuses (a number too large):
    // the stored value comes back first, and the edit ends on that.
    if (watched == m_edit && !IsRetired() && endsEdit(*event) && !m_edit->hasAcceptableInput())
        RestoreOriginal();
    return DProp::eventFilter(watched, event);
}

void DPropText::ShowValue()
{
    const QSignalBlocker blocker(m_edit);
    m_edit->setText(QString::fromStdU16String(GetValue().Text()));
}

void DPropText::SetEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

CPropertyValue DPropText::ValueOf(const QString& text) const
{
    return CPropertyValue(text.toStdU16String());
}
