#pragma once
// A person's wheel: the window system hands the event to the deepest widget under the
// pointer as a spontaneous event, which Qt passes on to the parents while it is ignored.
// (A wheel event sent by the program reaches only its receiver.)

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace vx::test {

// One notch of a common mouse wheel, in eighths of a degree.
inline constexpr int kWheelNotch = 120;

// Turns the wheel by notches (positive: down, towards the content below) with the
// pointer over the middle of what is seen of over; false when nothing of it is seen
// there.
inline bool turnWheel(QWidget& over, int notches)
{
    const QRect seen = over.visibleRegion().boundingRect();
    if (seen.isEmpty())
        return false;
    QWidget* window = over.window();
    const QPoint inWindow = over.mapTo(window, seen.center());
    QWidget* target = window->childAt(inWindow);
    if (!target || (target != &over && !over.isAncestorOf(target)))
        return false;
    const QPoint local = target->mapFrom(window, inWindow);
    QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, -notches * kWheelNotch),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
    return true;
}

} // namespace vx::test
