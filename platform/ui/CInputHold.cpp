/*
 * Holds input by installing each CInputHold as an application-wide event filter and counting live
 * holds in one shared counter, so IsHolding answers for every hold at once. The filter swallows
 * spontaneous input events, except those aimed at the active modal dialog or inside it. Pump
 * processes the other pending events at most once per interval.
 */
#include "platform/ui/CInputHold.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

namespace {

// Live holds, shared by every instance: nested holds each add one, and IsHolding stays true until
// the last one is destroyed.
int g_holds = 0;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Inside a dialog opened during the hold (a message of the work), which must answer.
bool insideModal(QObject* watched)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget == modal || modal->isAncestorOf(widget);
    if (auto* window = qobject_cast<QWindow*>(watched))
        return window == modal->windowHandle();
    return false;
}

} // namespace

CInputHold::CInputHold()
{
    ++g_holds;
    qApp->installEventFilter(this);
}

CInputHold::~CInputHold()
{
    qApp->removeEventFilter(this);
    --g_holds;
}

bool CInputHold::IsHolding() { return g_holds > 0; }

void CInputHold::Pump()
{
    // An invalid timer means Pump has not run yet, so the first call always processes events; a
    // call 10 ms after the last one returns at once.
    if (m_sincePump.isValid() && m_sincePump.elapsed() < kPumpIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePump.start();
}

bool CInputHold::eventFilter(QObject* watched, QEvent* event)
{
    // Only what comes from the person: the program's own events go on.
    if (!event->spontaneous() || !isInput(event->type()) || insideModal(watched))
        return false;
    // Ignored and consumed, the event reaches no widget.
    event->ignore();
    return true;
}
