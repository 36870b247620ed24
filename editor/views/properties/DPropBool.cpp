/*
 * Edits a boolean property with a True/False combo box, index 0 for True and 1 for False; a choice
 * is applied at once, and a mixed value shows no choice.
 */
#include "editor/views/properties/DPropBool.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/ui/CWheelFocusFilter.h"

namespace {

enum Choice { kTrue = 0, kFalse = 1 };

} // namespace

QWidget* DPropBool::MakeEditor(QWidget* parent)
{
    m_combo = new QComboBox(parent);
    m_combo->addItems({QStringLiteral("True"), QStringLiteral("False")});
    CWheelFocusFilter::Install(*m_combo);
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        UserChanged(CPropertyValue(index == kTrue));
        OnEndEdit();
    });
    return m_combo;
}

void DPropBool::ShowValue()
{
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(IsMixed() ? -1 : GetValue().ToBool() ? kTrue : kFalse);
}
