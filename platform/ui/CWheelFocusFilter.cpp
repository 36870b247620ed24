#include "platform/ui/CWheelFocusFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The focus is on the editor or inside it (an editable combo box's line edit).
bool hasFocusWithin(const QWidget& editor)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &editor || editor.isAncestorOf(focus));
}

} // namespace

void CWheelFocusFilter::Install(QWidget& editor)
{
    // Qt::WheelFocus, a combo box's own, would focus it under the wheel before the filter asks.
    if (editor.focusPolicy() == Qt::WheelFocus)
        editor.setFocusPolicy(Qt::StrongFocus);
    editor.installEventFilter(new CWheelFocusFilter(&editor));
}

bool CWheelFocusFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType() || hasFocusWithin(*static_cast<QWidget*>(watched)))
        return QObject::eventFilter(watched, event);
    // Ignored, the event travels on to the editor's parent.
    event->ignore();
    return true;
}
