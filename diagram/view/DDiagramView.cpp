/*
 * Connects a CDiagramEditor to a Qt scroll area in both directions. Qt's mouse, key, wheel and
 * context-menu events are turned into the editor's own events, and the cursor in each
 * DiagramResponse is shown on the viewport. As the editor's CDiagramWindow, the view repaints
 * regions, copies the editor's scroll state onto the bars, runs the pan timer and shows menus and
 * messages. Painting goes through an off-screen gfx::Surface the size of the viewport, which is
 * then put on screen as an image. m_syncingBars is shared by ScrollLayoutChanged and
 * scrollContentsBy, so bar changes made for the editor are not sent back to it.
 */
#include "diagram/view/DDiagramView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <optional>

#include "platform/ui/Prompts.h"

namespace {

// While the pan timer runs, the editor gets the cursor position every 10 ms.
constexpr int kPanInterval = 10; // milliseconds

// Only Shift, Control and Alt are carried over, so Qt's keypad flag is dropped here. For example,
// Shift+Control gives kModifierShift | kModifierControl.
uint32_t modifiersOf(Qt::KeyboardModifiers modifiers)
{
    uint32_t result = kModifierNone;
    if (modifiers & Qt::ShiftModifier)
        result |= kModifierShift;
    if (modifiers & Qt::ControlModifier)
        result |= kModifierControl;
    if (modifiers & Qt::AltModifier)
        result |= kModifierAlt;
    return result;
}

// The position is rounded to whole viewport pixels by toPoint.
DiagramMouseEvent mouseEventOf(const QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    return {{point.x(), point.y()}, modifiersOf(event->modifiers())};
}

// The editor's key for a Qt key, or none for keys it does not know.
std::optional<DiagramKeyEvent> keyEventOf(const QKeyEvent* event)
{
    const uint32_t modifiers = modifiersOf(event->modifiers());
    // Read on its own because modifiersOf drops the keypad flag; it is needed only to tell keypad
    // plus and minus from the main-row keys.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    // Qt's letter keys are consecutive, so Key_C gives 'A' + 2 = 'C'. The letter is always upper
    // case; Shift travels in the modifiers.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return DiagramKeyEvent{DiagramKey::Character, char16_t(u'A' + (key - Qt::Key_A)), modifiers};
    switch (key) {
    case Qt::Key_Left: return DiagramKeyEvent{DiagramKey::Left, 0, modifiers};
    case Qt::Key_Right: return DiagramKeyEvent{DiagramKey::Right, 0, modifiers};
    case Qt::Key_Up: return DiagramKeyEvent{DiagramKey::Up, 0, modifiers};
    case Qt::Key_Down: return DiagramKeyEvent{DiagramKey::Down, 0, modifiers};
    case Qt::Key_PageUp: return DiagramKeyEvent{DiagramKey::PageUp, 0, modifiers};
    case Qt::Key_PageDown: return DiagramKeyEvent{DiagramKey::PageDown, 0, modifiers};
    case Qt::Key_Delete: return DiagramKeyEvent{DiagramKey::Delete, 0, modifiers};
    case Qt::Key_Insert: return DiagramKeyEvent{DiagramKey::Insert, 0, modifiers};
    // The main Return key and the keypad Enter key both become Enter.
    case Qt::Key_Return:
    case Qt::Key_Enter: return DiagramKeyEvent{DiagramKey::Enter, 0, modifiers};
    case Qt::Key_Escape: return DiagramKeyEvent{DiagramKey::Escape, 0, modifiers};
    case Qt::Key_Backspace: return DiagramKeyEvent{DiagramKey::Backspace, 0, modifiers};
    // The main-row plus and minus keys break out to nullopt, so they stay with Qt's own handling.
    case Qt::Key_Plus:
        if (keypad)
            return DiagramKeyEvent{DiagramKey::KeypadPlus, 0, modifiers};
        break;
    case Qt::Key_Minus:
        if (keypad)
            return DiagramKeyEvent{DiagramKey::KeypadMinus, 0, modifiers};
        break;
    default: break;
    }
    // An unknown key gives nullopt, and each caller then leaves the event to the base class.
    return std::nullopt;
}

// Arrow, None and any value not listed give the arrow cursor.
Qt::CursorShape shapeOf(DiagramCursor cursor)
{
    switch (cursor) {
    case DiagramCursor::SizeAll: return Qt::SizeAllCursor;
    case DiagramCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case DiagramCursor::SizeNS: return Qt::SizeVerCursor;
    case DiagramCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case DiagramCursor::SizeWE: return Qt::SizeHorCursor;
    case DiagramCursor::Cross: return Qt::CrossCursor;
    case DiagramCursor::Arrow:
    case DiagramCursor::None: break;
    }
    return Qt::ArrowCursor;
}

// The explicit length means the view needs no terminating null.
QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

DDiagramView::DDiagramView(CDiagramEditor& editor, CDiagramEntityContainer* container, QWidget* parent)
    : QAbstractScrollArea(parent), m_editor(editor)
{
    // Strong focus lets both Tab and a click give the view keyboard focus, which keyPressEvent
    // needs.
    setFocusPolicy(Qt::StrongFocus);
    // With tracking on, mouseMoveEvent arrives even with no button held, so the editor can answer
    // every move with a cursor.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole exposed area itself, so Qt need not clear the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_panTimer.setInterval(kPanInterval);
    connect(&m_panTimer, &QTimer::timeout, this, [this] {
        // The cursor is mapped into viewport coordinates and may lie outside the viewport, past an
        // edge the editor pans toward.
        const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
        apply(m_editor.OnPanTimer({cursor.x(), cursor.y()}));
    });
    // Passes this view as the editor's window, together with the viewport size at construction.
    m_editor.Create(container, this, {viewport()->width(), viewport()->height()});
}

DDiagramView::~DDiagramView()
{
    // The editor outlives its window; it must not call back into a destroyed one.
    m_editor.SetWindow(nullptr);
}

void DDiagramView::InvalidateRect(const CDiagramRect& rect)
{
    // The editor's rect is turned into left, top, width and height, and only that part of the
    // viewport is repainted.
    viewport()->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void DDiagramView::ScrollLayoutChanged()
{
    // Showing or hiding a bar resizes the viewport, which may come back here.
    const bool outer = m_syncingBars;
    // The previous value is saved and restored below instead of being cleared. A nested call, made
    // when a bar's resize comes back here, then leaves the flag set for the outer call still in
    // progress.
    m_syncingBars = true;
    const auto sync = [](QScrollBar* bar, const ScrollBarState& state) {
        // Qt's maximum is the highest bar position, so it is the total minus one page. For
        // example, range 1000 and page 300 give 0..700. A hidden bar, or a page larger than the
        // range, gives 0..0.
        bar->setRange(0, state.shown ? std::max(state.range - state.page, 0) : 0);
        bar->setPageStep(std::max(state.page, 1));
        // Qt clamps the value into the range. Any scrollContentsBy this triggers returns early
        // while the flag is set.
        bar->setValue(state.position);
    };
    sync(horizontalScrollBar(), m_editor.GetViewport().GetBar(ScrollAxis::Horizontal));
    sync(verticalScrollBar(), m_editor.GetViewport().GetBar(ScrollAxis::Vertical));
    m_syncingBars = outer;
}

void DDiagramView::SetPanTimer(bool running)
{
    if (running)
        m_panTimer.start();
    else
        m_panTimer.stop();
}

void DDiagramView::TrackMenu(std::span<const CDiagramMenuItem> items, CDiagramPoint clientPoint)
{
    QMenu menu(this);
    for (const CDiagramMenuItem& item : items) {
        // Command 0 marks a separator.
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(toQString(item.caption));
        // The command number rides in the action's data and is handed back to OnCommand.
        action->setData(item.command);
        action->setEnabled(item.enabled);
    }
    // exec blocks until the menu closes and returns null when it is dismissed, in which case no
    // command is sent.
    if (QAction* chosen = menu.exec(viewport()->mapToGlobal(QPoint(clientPoint.x, clientPoint.y))))
        m_editor.OnCommand(chosen->data().toInt());
}

void DDiagramView::ShowMessage(std::u16string_view text)
{
    // Shows an information box with an empty title and a single OK button.
    Prompts::message(this, {QString(), toQString(text), Prompts::Icon::Information, Prompts::Buttons::Ok});
}

bool DDiagramView::event(QEvent* event)
{
    // A key the editor acts on is its own, even where a window shortcut would match;
    // the editor already leaves the window's own shortcuts alone.
    if (event->type() == QEvent::ShortcutOverride) {
        const std::optional<DiagramKeyEvent> key = keyEventOf(static_cast<QKeyEvent*>(event));
        // Keys keyEventOf does not know, or the editor does not want, go on to the base class and
        // so can still match shortcuts.
        if (key && m_editor.HandlesKey(*key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void DDiagramView::paintEvent(QPaintEvent* event)
{
    const QSize size = viewport()->size();
    // A zero-sized viewport paints nothing and leaves the surface as it was.
    if (size.isEmpty())
        return;
    // The surface is rebuilt only when the viewport size changes.
    if (m_surface.width() != size.width() || m_surface.height() != size.height())
        m_surface = gfx::Surface(size.width(), size.height());
    // When the surface could not be made, nothing is drawn.
    if (!m_surface.isValid())
        return;
    {
        // The device context lives only inside this block, so it is gone before the surface's
        // pixels are read below.
        gfx::DeviceContext dc(m_surface);
        const QRect area = event->rect();
        // QRect's right and bottom are inclusive, hence the +1. For example, an area at x 10 with
        // width 20 has right() 29 and is passed as 30.
        dc.intersectClipRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
        m_editor.Paint(dc);
    }
    const gfx::ConstPixelBuffer pixels = std::as_const(m_surface).pixels();
    // The image wraps the surface's memory with its stride and reads it as premultiplied ARGB32.
    const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height, pixels.stride,
                       QImage::Format_ARGB32_Premultiplied);
    QPainter painter(viewport());
    // Only the exposed area is copied, at the same coordinates in the image and on the viewport.
    painter.drawImage(event->rect(), image, event->rect());
}

void DDiagramView::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first, and then the editor gets the viewport's current
    // size.
    QAbstractScrollArea::resizeEvent(event);
    m_editor.OnSize(viewport()->width(), viewport()->height());
}

void DDiagramView::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        // A left press also takes focus, so the keys that follow reach the editor.
        setFocus(Qt::MouseFocusReason);
        apply(m_editor.OnLButtonDown(mouseEventOf(event)));
        break;
    case Qt::RightButton: apply(m_editor.OnRButtonDown(mouseEventOf(event))); break;
    case Qt::MiddleButton: apply(m_editor.OnMButtonDown(mouseEventOf(event))); break;
    // Other buttons are left to the base class and not accepted here.
    default: QAbstractScrollArea::mousePressEvent(event); return;
    }
    event->accept();
}

void DDiagramView::mouseMoveEvent(QMouseEvent* event)
{
    // Thanks to mouse tracking, this runs for every move, with or without a button held.
    apply(m_editor.OnMouseMove(mouseEventOf(event)));
    event->accept();
}

void DDiagramView::mouseReleaseEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: apply(m_editor.OnLButtonUp(mouseEventOf(event))); break;
    case Qt::RightButton: apply(m_editor.OnRButtonUp(mouseEventOf(event))); break;
    default: QAbstractScrollArea::mouseReleaseEvent(event); return;
    }
    event->accept();
}

void DDiagramView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Qt gives the second press as the double click: it is a press as well.
    apply(m_editor.OnLButtonDown(mouseEventOf(event)));
    // The double click is reported after that press.
    apply(m_editor.OnLButtonDblClk(mouseEventOf(event)));
    event->accept();
}

void DDiagramView::keyPressEvent(QKeyEvent* event)
{
    const std::optional<DiagramKeyEvent> key = keyEventOf(event);
    // Keys the editor does not know, or answers with Handled::No, go to the base class.
    if (!key || m_editor.OnKeyDown(*key).handled == Handled::No) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DDiagramView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button's own release opens the menu, whether the platform sends this
    // event after the press or after the release: it must not climb to the windows
    // area behind the page, whose menu would take the release.
    event->accept();
    // A menu asked for by the mouse is only accepted here; the editor opens it from the button
    // events.
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    // The menu key: at the mouse when it is over the page, else in the page's middle.
    QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    // The menu key was pressed while the cursor was outside the viewport.
    if (!viewport()->rect().contains(at))
        at = viewport()->rect().center();
    apply(m_editor.OnContextMenuKey({{at.x(), at.y()}, modifiersOf(event->modifiers())}));
}

void DDiagramView::wheelEvent(QWheelEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Only the vertical wheel delta is passed; horizontal wheel movement is not given to the
    // editor.
    const DiagramResponse response =
        m_editor.OnMouseWheel({event->angleDelta().y(), {point.x(), point.y()}, modifiersOf(event->modifiers())});
    if (response.handled == Handled::No) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    apply(response);
    event->accept();
}

// Qt calls this after a bar's value changes. The deltas are unused because the editor is given
// both bars' absolute positions.
void DDiagramView::scrollContentsBy(int, int)
{
    if (m_syncingBars)
        return;
    m_editor.SetScrollPosition(ScrollAxis::Horizontal, horizontalScrollBar()->value());
    m_editor.SetScrollPosition(ScrollAxis::Vertical, verticalScrollBar()->value());
}

void DDiagramView::apply(const DiagramResponse& response)
{
    // The response's cursor is the only part of it that the view uses.
    viewport()->setCursor(shapeOf(response.cursor));
}
