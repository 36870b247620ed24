/*
 * The editor's interaction controller turns presses, drags, releases, wheel turns, key presses and
 * middle-button panning into selection changes, moves, resizes, paper resizing and rubber-band
 * selection, reading and writing the editor's private state directly. A left press picks a mode
 * (move, resize, insert, rubber band or paper resize) and the entities it works on; moves past the
 * drag threshold take the deferred undo snapshot once and then apply that mode; the release snaps,
 * selects in the band and clears the press state. Entity pointers kept from one event to the next
 * are checked with IsHeld before use, since an edit in between may have removed the entity. The
 * mode and the tick are atomics, and each change is published to the activity sink that the
 * background worker reads.
 */
#include "diagram/editor/CDiagramInteraction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "diagram/CDiagramHost.h"
#include "diagram/editor/CDiagramEditor.h"

namespace {

// Marker codes from DEHT_TOPLEFT to DEHT_RIGHTMIDDLE inclusive count as resize markers; callers
// treat any other code, such as none or body, as not resizing.
bool isResizeMarker(int32_t code)
{
    return code >= DEHT_TOPLEFT && code <= DEHT_RIGHTMIDDLE;
}

// Which sides a marker drags.
struct MovingSides {
    bool left = false, top = false, right = false, bottom = false;
};

// A corner marker sets two flags and a middle marker sets one; for example DEHT_TOPLEFT sets left
// and top. Any other code sets none.
MovingSides sidesOf(int32_t code)
{
    MovingSides sides;
    sides.left = code == DEHT_TOPLEFT || code == DEHT_BOTTOMLEFT || code == DEHT_LEFTMIDDLE;
    sides.right = code == DEHT_TOPRIGHT || code == DEHT_BOTTOMRIGHT || code == DEHT_RIGHTMIDDLE;
    sides.top = code == DEHT_TOPLEFT || code == DEHT_TOPMIDDLE || code == DEHT_TOPRIGHT;
    sides.bottom = code == DEHT_BOTTOMLEFT || code == DEHT_BOTTOMMIDDLE || code == DEHT_BOTTOMRIGHT;
    return sides;
}

// Copies the four stored sides as they are, in page pixels, without normalizing them.
DiagramBounds boundsOf(const CDiagramEntity& entity)
{
    return {entity.GetLeft(), entity.GetTop(), entity.GetRight(), entity.GetBottom()};
}

} // namespace

// The mode is stored atomically because the background worker reads it on its own thread; the sub
// mode is only read on this thread. Every change is published so the worker knows at once whether
// a resize is running.
void CDiagramInteraction::SetMode(int32_t mode, int32_t subMode)
{
    m_mode.store(mode, std::memory_order_relaxed);
    m_subMode = subMode;
    PublishActivity();
}

// Only kModeResize reports Resize; moves, paper resizing and the rubber band all report Other. The
// tick is the one from the last drag move.
void CDiagramInteraction::PublishActivity()
{
    m_activity->Publish({GetMode() == kModeResize ? ViewInteraction::Resize : ViewInteraction::Other,
                         GetInteractionTick()});
}

// Gives an empty rectangle unless a rubber-band press is in progress. The result is in canvas
// pixels and normalized, so a drag up and to the left still has positive extents: a start of
// (50,40) and an end of (10,20) give (10,20,50,40).
CDiagramRect CDiagramInteraction::GetRubberBand() const
{
    if (!m_buttonDown || GetMode() != kModeRubberBand)
        return {};
    return CDiagramRect{m_bandStart.x, m_bandStart.y, m_bandEnd.x, m_bandEnd.y}.Normalized();
}

// No value means no restraint applies; every caller tests for that before clamping.
std::optional<DiagramBounds> CDiagramInteraction::Area() const
{
    return RestraintArea(m_editor.m_restraint, m_editor.GetVirtualSize(), m_editor.m_margins);
}

// A stored pointer is used only while the container still lists it, because an undo, delete or
// paste between events may have removed that entity.
bool CDiagramInteraction::IsHeld(const CDiagramEntity* entity) const
{
    return entity && m_editor.GetContainer().IndexOf(entity) >= 0;
}

// Drops the press without committing it. The pending snapshot is cleared so a drag that never
// moved adds no undo step, and insert mode survives so a pending insertion is not cancelled.
void CDiagramInteraction::Abandon()
{
    m_buttonDown = false;
    m_dragStarted = false;
    m_pendingSnapshot = nullptr;
    m_anchor = m_target = m_clickCandidate = nullptr;
    const int32_t mode = GetMode();
    if (mode != kModeInsert)
        SetMode(kModeNone);
}

// Does nothing unless panning is on. The pan timer is only stopped when a window exists, and the
// whole window is repainted afterwards.
void CDiagramInteraction::StopPanning()
{
    if (!m_panning)
        return;
    m_panning = false;
    if (CDiagramWindow* window = m_editor.GetWindow())
        window->SetPanTimer(false);
    m_editor.RedrawWindow();
}

// The press is tried in a fixed order: a move of a multi-selection, then an insertion, then a
// marker or body of the single-selection path, and last the rubber band or the paper. Offsets are
// kept in page pixels and hit tests run in canvas pixels.
void CDiagramInteraction::LeftButtonDown(const DiagramMouseEvent& event, DiagramResponse& response)
{
    StopPanning();
    CDiagramEntityContainer& container = m_editor.GetContainer();
    const bool control = event.modifiers & kModifierControl;
    const double zoom = m_editor.GetZoom();
    const CDiagramPoint page = m_editor.ScreenToVirtual(event.point);
    // Hit tests compare the zoomed page with scaled rectangles, as they are drawn.
    const CDiagramPoint canvas = m_editor.GetViewport().ToCanvas(event.point);

    // Resets the press state. The click candidate is the one selected entity when Ctrl is up; at
    // release it decides whether the press was a plain click on it.
    m_buttonDown = true;
    m_dragStarted = false;
    m_pressClient = event.point;
    m_pendingSnapshot = nullptr;
    m_anchor = m_target = nullptr;
    m_clickCandidate = container.GetSelectCount() == 1 && !control ? m_editor.GetSelectedObject() : nullptr;
    // Insert mode is kept here so the insert branch below can still run.
    if (GetMode() != kModeInsert)
        SetMode(kModeNone);
    bool started = false;

    // With several entities selected and Ctrl up, a press on any selected one moves the whole
    // selection. The loop runs from the topmost entity down, and the anchor is the topmost hit
    // entity that is not position-locked. If every hit entity is locked the mode is still move,
    // but there is no anchor or target, so the drag moves nothing.
    if (container.GetSelectCount() > 1 && !control) {
        for (int32_t i = container.GetSize() - 1; i >= 0; --i) {
            CDiagramEntity* entity = container.GetAt(i);
            if (!entity->IsSelected() || !entity->GetScaledRect(zoom).Normalized().Contains(canvas))
                continue;
            SetMode(kModeMove);
            started = true;
            if (!m_anchor && !entity->IsLocked(kLockPosition)) {
                m_anchor = entity;
                m_offsetX = page.x - entity->GetLeft();
                m_offsetY = page.y - entity->GetTop();
            }
        }
        // The snapshot is deferred until the pointer really drags, so a plain click leaves no undo
        // step.
        if (started)
            m_pendingSnapshot = DiagramUndoLabel::kMultiMove;
    }

    // A press outside the restraint area cancels the insertion; the mode is then none, so the
    // single-selection path below handles the press as an ordinary click.
    if (GetMode() == kModeInsert && m_editor.GetInsertObject()) {
        const std::optional<DiagramBounds> area = Area();
        if (area && !AreaContains(*area, page)) {
            SetMode(kModeNone);
        } else {
            // This snapshot is taken at once, not deferred, because the entity is added right now.
            container.Snapshot(DiagramUndoLabel::kInsertVisual);
            m_editor.UnselectAll();
            std::unique_ptr<CDiagramEntity> clone = m_editor.GetInsertObject()->Clone();
            const double x = m_editor.m_snap ? m_editor.SnapX(page.x) : page.x;
            const double y = m_editor.m_snap ? m_editor.SnapY(page.y) : page.y;
            clone->SetRect(x, y, x, y); // its minimum size applies
            CDiagramEntity* added = clone.get();
            container.AddNew(std::move(clone));
            m_editor.RedrawWindow();
            // The new entity becomes the only selection and is resized from its bottom-right
            // marker for the rest of the drag. Its start size (after the minimum size has applied)
            // is kept for Shift ratio resizing.
            m_editor.SelectObject(*added, true);
            SetMode(kModeResize, DEHT_BOTTOMRIGHT);
            m_target = added;
            m_startWidth = added->GetRight() - added->GetLeft();
            m_startHeight = added->GetBottom() - added->GetTop();
            CDiagramHost::Get().RefreshObjects(container);
            started = true;
        }
    }

    // Reached when no multi-move or insertion has started. A marker of the topmost selected entity
    // comes first, then the bodies of the drawn entities, topmost first.
    if (!started && GetMode() == kModeNone) {
        CDiagramEntity* top = m_editor.GetSelectedObject();
        int32_t code = DEHT_NONE;
        if (top) {
            top->SetMarkerSize(8, 8); // as the topmost selected entity is drawn
            code = top->GetHitCode(canvas, top->GetScaledRect(zoom));
        }
        // Pressing a marker resizes that entity. Its start width and height are kept for keeping
        // the ratio in ResizeTarget.
        if (isResizeMarker(code)) {
            SetMode(kModeResize, code);
            m_target = top;
            m_startWidth = top->GetRight() - top->GetLeft();
            m_startHeight = top->GetBottom() - top->GetTop();
            started = true;
        } else {
            // Without Ctrl, a press away from the markers clears the selection first. With Ctrl,
            // the first drawn entity hit flips its selection and nothing is dragged.
            if (!control)
                m_editor.UnselectAll();
            for (int32_t i = container.GetSize() - 1; i >= 0; --i) {
                CDiagramEntity* entity = container.GetAt(i);
                if (entity->IsLogical() || !entity->GetScaledRect(zoom).Normalized().Contains(canvas))
                    continue;
                if (control) {
                    m_editor.SelectObject(*entity, !entity->IsSelected());
                    started = true; // a toggle, nothing else
                    m_clickCandidate = nullptr;
                    break;
                }
                m_editor.SelectObject(*entity, true);
                response.cursor = entity->GetCursor(DEHT_BODY);
                SetMode(kModeMove);
                m_target = entity;
                m_offsetX = page.x - entity->GetLeft();
                m_offsetY = page.y - entity->GetTop();
                started = true;
                break;
            }
        }
        // Both a body move and a marker resize take the single-move label. A Ctrl toggle leaves
        // the mode at none, so it sets no snapshot.
        if (GetMode() != kModeNone)
            m_pendingSnapshot = DiagramUndoLabel::kSingleMove;
    }

    // Nothing was hit, or the press was an insertion that got cancelled: the press starts the
    // rubber band or selects the paper.
    if (!started)
        StartRubberBandOrPaper(canvas);
    m_editor.RedrawWindow();
}

// The paper can only be resized when nothing is selected and paper resizing is on. A press inside
// the paper within kPaperResizeZone (10) canvas pixels of its right or bottom edge selects it;
// with the right edge at 800, a press at x 795 does. A paper selected by an earlier press stays
// selected, so its markers can be hit on a later press.
void CDiagramInteraction::StartRubberBandOrPaper(CDiagramPoint canvas)
{
    CDiagramEntityContainer& container = m_editor.GetContainer();
    if (container.GetSelectCount() == 0 && m_editor.m_paperResize) {
        const CDiagramRect paper = m_editor.GetScaledPaper();
        const int32_t zone = CDiagramEditor::kPaperResizeZone;
        const bool inside = paper.Contains(canvas);
        const bool nearEdge = inside && (canvas.x >= paper.right - zone || canvas.y >= paper.bottom - zone);
        if (nearEdge)
            m_editor.m_paperSelected = true;
        const int32_t code = m_editor.m_paperSelected ? m_editor.PaperHitTest(canvas) : 0;
        // A paper marker press takes its snapshot now and records the marker in the sub mode for
        // ResizePaper.
        if (isResizeMarker(code)) {
            container.Snapshot(DiagramUndoLabel::kPaperResize);
            SetMode(kModePaperResize, code);
            return;
        }
        // A press that was neither on a marker nor in the edge zone deselects the paper, and then
        // the rubber band starts at the press point.
        if (!nearEdge)
            m_editor.m_paperSelected = false;
    } else {
        m_editor.m_paperSelected = false;
    }
    SetMode(kModeRubberBand);
    m_bandStart = m_bandEnd = canvas;
}

// With no button held, only the pointer shape is answered, and the event is reported as not
// handled.
void CDiagramInteraction::MouseMove(const DiagramMouseEvent& event, DiagramResponse& response)
{
    if (!m_buttonDown) {
        response.cursor = CursorAt(event.point);
        response.handled = Handled::No;
        return;
    }
    // The pointer must move kDragThreshold client pixels from the press on either axis before
    // anything happens; after that the drag continues even if the pointer comes back inside the
    // threshold.
    if (!m_dragStarted && std::abs(event.point.x - m_pressClient.x) < kDragThreshold &&
        std::abs(event.point.y - m_pressClient.y) < kDragThreshold)
        return;
    // The none mode (a Ctrl toggle, or nothing hit) and insert mode ignore the drag.
    const int32_t mode = GetMode();
    if (mode == kModeNone || mode == kModeInsert)
        return;

    // The first real drag step records the deferred undo snapshot exactly once.
    if (!m_dragStarted) {
        if (m_pendingSnapshot)
            m_editor.GetContainer().Snapshot(m_pendingSnapshot);
        m_pendingSnapshot = nullptr;
        m_dragStarted = true;
    }
    // Stamps the tick of this move and publishes it, so the worker can tell how recently a resize
    // moved.
    m_tick.store(CDiagramHost::Get().TickCount(), std::memory_order_relaxed);
    PublishActivity();

    // Leaving the window scrolls it, so the drag can reach the rest of the paper.
    const CDiagramPoint client = m_editor.GetViewport().GetClientSize();
    // Only a pointer outside the client area auto-scrolls; the scroll bars are laid out again and
    // the window repainted only when the view actually moved.
    if (event.point.x < 0 || event.point.y < 0 || event.point.x >= client.x || event.point.y >= client.y) {
        if (m_editor.m_viewport.AutoScroll(event.point)) {
            m_editor.LayoutScrollBars();
            m_editor.RedrawWindow();
        }
    }

    const CDiagramPoint page = m_editor.ScreenToVirtual(event.point);
    const bool shift = event.modifiers & kModifierShift;
    switch (mode) {
    // Repaints the union of the old and new band, turned from canvas to client pixels and padded
    // by one pixel before and two after to cover the outline. With a scroll of (20,0), the band
    // (10,10,50,50) becomes (-11,9,32,52).
    case kModeRubberBand: {
        const CDiagramPoint scroll = m_editor.GetViewport().GetScrollPosition();
        auto toClient = [&](CDiagramRect r) {
            return CDiagramRect{r.left - scroll.x - 1, r.top - scroll.y - 1, r.right - scroll.x + 2,
                                r.bottom - scroll.y + 2};
        };
        const CDiagramRect before = toClient(GetRubberBand());
        m_bandEnd = m_editor.GetViewport().ToCanvas(event.point);
        m_editor.InvalidateClient(before.United(toClient(GetRubberBand())));
        break;
    }
    // Shift lifts the restraint for moves, but keeps the aspect ratio for resizes.
    case kModeMove: MoveSelection(page, !shift); break;
    case kModeResize: ResizeTarget(page, shift); break;
    case kModePaperResize: ResizePaper(page, event.point); break;
    default: break;
    }
}

// In the multi-selection case the anchor's snapped top-left decides one shift for all unlocked
// selected entities. LimitShift then shortens that shift against their combined box, so the group
// stops at the area edge as one piece and the entities keep their spacing.
void CDiagramInteraction::MoveSelection(CDiagramPoint page, bool keepRestraint)
{
    CDiagramEntityContainer& container = m_editor.GetContainer();
    const std::optional<DiagramBounds> area = keepRestraint ? Area() : std::nullopt;
    const CDiagramRect before = m_editor.SelectionScreenBounds();
    const bool snap = m_editor.m_snap;
    if (IsHeld(m_anchor)) {
        const double left = snap ? m_editor.SnapX(page.x - m_offsetX) : page.x - m_offsetX;
        const double top = snap ? m_editor.SnapY(page.y - m_offsetY) : page.y - m_offsetY;
        double dx = left - m_anchor->GetLeft();
        double dy = top - m_anchor->GetTop();
        std::vector<CDiagramEntity*> moving;
        DiagramBounds box{};
        for (CDiagramEntity* entity : m_editor.Selected()) {
            if (entity->IsLocked(kLockPosition))
                continue;
            const DiagramBounds b = boundsOf(*entity);
            box = moving.empty() ? b
                                 : DiagramBounds{std::min(box.left, b.left), std::min(box.top, b.top),
                                                 std::max(box.right, b.right), std::max(box.bottom, b.bottom)};
            moving.push_back(entity);
        }
        if (area && !moving.empty())
            LimitShift(box, *area, dx, dy);
        for (CDiagramEntity* entity : moving)
            entity->MoveRect(dx, dy);
    } else if (IsHeld(m_target) && m_target->IsSelected() && !m_target->IsLocked(kLockPosition)) {
        const double left = snap ? m_editor.SnapX(page.x - m_offsetX) : page.x - m_offsetX;
        const double top = snap ? m_editor.SnapY(page.y - m_offsetY) : page.y - m_offsetY;
        DiagramBounds rect{left, top, left + m_target->GetRight() - m_target->GetLeft(),
                           top + m_target->GetBottom() - m_target->GetTop()};
        if (area)
            rect = Confine(rect, *area);
        m_target->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    } else {
        // With no anchor or target still in the container, nothing changes and the page is not
        // marked modified.
        return;
    }
    container.SetModified(true);
    m_editor.InvalidateClient(before.United(m_editor.SelectionScreenBounds()));
}

// The sides the marker drags jump to the snapped pointer. hold then applies the minimum and
// maximum size (-1 means no limit) and the area to each moving side. For example, with a minimum
// width of 20 and r at 100, dragging the left marker to 95 sets l to 80.
void CDiagramInteraction::ResizeTarget(CDiagramPoint page, bool keepRatio)
{
    if (!IsHeld(m_target))
        return;
    CDiagramEntity& entity = *m_target;
    const CDiagramRect before = m_editor.SelectionScreenBounds();
    const double x = m_editor.m_snap ? m_editor.SnapX(page.x) : page.x;
    const double y = m_editor.m_snap ? m_editor.SnapY(page.y) : page.y;
    const MovingSides sides = sidesOf(GetSubMode());
    double l = entity.GetLeft(), t = entity.GetTop(), r = entity.GetRight(), b = entity.GetBottom();
    if (sides.left) l = x;
    if (sides.right) r = x;
    if (sides.top) t = y;
    if (sides.bottom) b = y;

    const CDiagramPoint minimum = entity.GetMinimumSize();
    const CDiagramPoint maximum = entity.GetMaximumSize();
    const std::optional<DiagramBounds> area = Area();
    // Each moving side keeps the size within the limits and the point within the restraint.
    auto hold = [&] {
        // A top or bottom middle marker moves neither horizontal side; the left-side rules then
        // run on the unchanged width and keep the left edge inside the area.
        if (sides.left || !sides.right) {
            if (minimum.x != -1 && r - l < minimum.x) l = r - minimum.x;
            if (maximum.x != -1 && r - l > maximum.x) l = r - maximum.x;
            if (area && l < area->left) l = area->left;
        }
        if (sides.right) {
            if (minimum.x != -1 && r - l < minimum.x) r = l + minimum.x;
            if (maximum.x != -1 && r - l > maximum.x) r = l + maximum.x;
            if (area && r > area->right) r = area->right;
        }
        if (sides.top || !sides.bottom) {
            if (minimum.y != -1 && b - t < minimum.y) t = b - minimum.y;
            if (maximum.y != -1 && b - t > maximum.y) t = b - maximum.y;
            if (area && t < area->top) t = area->top;
        }
        if (sides.bottom) {
            if (minimum.y != -1 && b - t < minimum.y) b = t + minimum.y;
            if (maximum.y != -1 && b - t > maximum.y) b = t + maximum.y;
            if (area && b > area->bottom) b = area->bottom;
        }
    };
    // A side marker keeps the ratio by moving the far side of the other axis.
    auto setWidth = [&](double width) {
        if (sides.left) l = r - width;
        else r = l + width;
    };
    auto setHeight = [&](double height) {
        if (sides.top) t = b - height;
        else b = t + height;
    };
    hold();
    // The ratio needs a start size on both axes; a zero extent has none to keep.
    if (keepRatio && m_startWidth > 0 && m_startHeight > 0) {
        const double w0 = m_startWidth, h0 = m_startHeight;
        double w = r - l, h = b - t;
        if (w0 * h > h0 * w) {
            setHeight(w * h0 / w0);
            hold();
            h = b - t;
            setWidth(h * w0 / h0);
        } else {
            setWidth(h * w0 / h0);
            hold();
            w = r - l;
            setHeight(w * h0 / w0);
        }
    }
    entity.SetRect(l, t, r, b);
    m_editor.GetContainer().SetModified(true);
    m_editor.InvalidateClient(before.United(m_editor.SelectionScreenBounds()));
}

// The page point is snapped, truncated and kept at 1 or more. Only right-side markers change the
// width and only bottom markers change the height; left and top markers leave the paper size as it
// is.
void CDiagramInteraction::ResizePaper(CDiagramPoint page, CDiagramPoint client)
{
    const double snappedX = m_editor.m_snap ? m_editor.SnapX(page.x) : page.x;
    const double snappedY = m_editor.m_snap ? m_editor.SnapY(page.y) : page.y;
    int32_t x = std::max(int32_t(snappedX), 1);
    int32_t y = std::max(int32_t(snappedY), 1);
    const int32_t code = GetSubMode();
    const CDiagramPoint paper = m_editor.GetVirtualSize();
    int32_t width = (code == DEHT_TOPRIGHT || code == DEHT_BOTTOMRIGHT || code == DEHT_RIGHTMIDDLE) ? x : paper.x;
    int32_t height = (code == DEHT_BOTTOMLEFT || code == DEHT_BOTTOMMIDDLE || code == DEHT_BOTTOMRIGHT) ? y : paper.y;

    const Restraint restraint = m_editor.m_restraint;
    // With any restraint the paper never shrinks past the furthest right and bottom edge of any
    // entity, logical ones included. With margin restraint the right margin is added and the paper
    // is never narrower than both margins: an entity reaching 500 with a right margin of 20 keeps
    // the width at 520 or more.
    if (restraint != Restraint::None) {
        const CDiagramEntityContainer& container = m_editor.GetContainer();
        int32_t right = 0, bottom = 0;
        for (int32_t i = 0; i < container.GetSize(); ++i) {
            const CDiagramEntity* entity = container.GetAt(i);
            right = std::max(right, int32_t(std::lround(std::max(entity->GetLeft(), entity->GetRight()))));
            bottom = std::max(bottom, int32_t(std::lround(std::max(entity->GetTop(), entity->GetBottom()))));
        }
        if (restraint == Restraint::Margins) {
            const DiagramMargins& margins = m_editor.m_margins;
            right = std::max(right + margins.right, margins.left + margins.right);
            bottom = std::max(bottom + margins.bottom, margins.top + margins.bottom);
        }
        width = std::max(width, right);
        height = std::max(height, bottom);
    }
    m_editor.SetVirtualSize(width, height);
    m_editor.GetContainer().SetModified(true);

    // Keep the dragged point in view.
    const CDiagramPoint size = m_editor.GetViewport().GetClientSize();
    const CDiagramPoint scroll = m_editor.GetViewport().GetScrollPosition();
    // Scrolls just far enough to keep a pointer that is past the client edge in view: a client
    // width of 600, a pointer at x 610 and a scroll of 100 give 111.
    if (client.x >= size.x)
        m_editor.SetScrollPosition(ScrollAxis::Horizontal, scroll.x + client.x - size.x + 1);
    if (client.y >= size.y)
        m_editor.SetScrollPosition(ScrollAxis::Vertical, scroll.y + client.y - size.y + 1);
    m_editor.RedrawWindow();
}

// A release with no press (its press went elsewhere) is reported as not handled.
void CDiagramInteraction::LeftButtonUp(const DiagramMouseEvent& event, DiagramResponse& response)
{
    if (!m_buttonDown) {
        response.handled = Handled::No;
        return;
    }
    // The candidate's last click point is reset on every release. Only a click without a drag, on
    // an entity that is still the single selection, flips its click toggle and records the click
    // point in page pixels.
    if (IsHeld(m_clickCandidate)) {
        m_clickCandidate->SetLastClickPoint({-100, 0});
        if (!m_dragStarted && m_clickCandidate == m_editor.GetSelectedObject()) {
            m_clickCandidate->SetClickToggle(!m_clickCandidate->GetClickToggle());
            m_clickCandidate->SetLastClickPoint(m_editor.ScreenToVirtual(event.point));
        }
    }
    const int32_t mode = GetMode();
    // Snapping at release only happens after a real drag, so a plain click moves nothing onto the
    // grid.
    if ((mode == kModeMove || mode == kModeResize) && m_editor.m_snap && m_dragStarted)
        SnapFinalPositions();
    if (mode == kModeRubberBand)
        SelectInBand();

    m_buttonDown = false;
    m_dragStarted = false;
    m_pendingSnapshot = nullptr;
    m_anchor = m_target = m_clickCandidate = nullptr;
    // With repeated insertion on and a template present, the controller goes back to insert mode
    // so the next press inserts again.
    SetMode(m_editor.m_repeatInsert && m_editor.GetInsertObject() ? kModeInsert : kModeNone);
    response.cursor = CursorAt(event.point);
    m_editor.RedrawWindow();
}

// A move snaps the top-left of each unlocked selected entity and keeps its size. A resize snaps
// all four sides of the resized entity only.
void CDiagramInteraction::SnapFinalPositions()
{
    const int32_t mode = GetMode();
    for (CDiagramEntity* entity : m_editor.Selected()) {
        if (mode == kModeMove) {
            if (entity->IsLocked(kLockPosition))
                continue;
            const double left = m_editor.SnapX(entity->GetLeft());
            const double top = m_editor.SnapY(entity->GetTop());
            entity->MoveRect(left - entity->GetLeft(), top - entity->GetTop());
        } else if (entity == m_target) {
            entity->SetRect(m_editor.SnapX(entity->GetLeft()), m_editor.SnapY(entity->GetTop()),
                            m_editor.SnapX(entity->GetRight()), m_editor.SnapY(entity->GetBottom()));
        }
    }
    // The panes showed the rectangles as the last move left them: they follow the snap.
    m_editor.SetModified(true);
}

// The selection is replaced by what the band covers. A band of zero size (a click) grows by one
// canvas pixel on each side so it has an extent.
void CDiagramInteraction::SelectInBand()
{
    const double zoom = m_editor.GetZoom();
    m_editor.UnselectAll();
    CDiagramRect band = GetRubberBand();
    if (band.Width() == 0 && band.Height() == 0)
        band = {band.left - 1, band.top - 1, band.right + 1, band.bottom + 1};
    // The band is drawn on the zoomed page; entities live in page pixels.
    const CDiagramRect page{RoundHalfUp(band.left / zoom), RoundHalfUp(band.top / zoom), RoundHalfUp(band.right / zoom),
                            RoundHalfUp(band.bottom / zoom)};
    CDiagramEntityContainer& container = m_editor.GetContainer();
    for (int32_t i = 0; i < container.GetSize(); ++i) {
        CDiagramEntity* entity = container.GetAt(i);
        if (!entity->IsLogical() && entity->BodyInRect(page))
            m_editor.SelectObject(*entity, true);
    }
}

// Properties only open when exactly one entity is selected.
void CDiagramInteraction::LeftButtonDoubleClick(const DiagramMouseEvent&, DiagramResponse&)
{
    if (m_editor.GetSelectCount() == 1)
        m_editor.GetSelectedObject()->ShowProperties(m_editor.GetWindow(), true);
}

// Shared by both ways of opening a menu: panning stops, an open press is abandoned, and the paste
// position becomes the page point under the menu. Insert mode and repeated insertion are switched
// off.
void CDiagramInteraction::PrepareMenu(CDiagramPoint client)
{
    StopPanning();
    if (m_buttonDown)
        Abandon();
    m_editor.m_pastePosition = m_editor.ScreenToVirtual(client);
    SetMode(kModeNone);
    m_editor.m_repeatInsert = false;
}

// A right press on an unselected drawn entity makes it the only selection. A press on a selected
// one keeps a multi-selection so the menu acts on all of it, and a press on empty space leaves the
// selection alone.
void CDiagramInteraction::RightButtonDown(const DiagramMouseEvent& event, DiagramResponse&)
{
    PrepareMenu(event.point);
    m_rightPressed = true;
    const CDiagramPoint canvas = m_editor.GetViewport().ToCanvas(event.point);
    CDiagramEntityContainer& container = m_editor.GetContainer();
    for (int32_t i = container.GetSize() - 1; i >= 0; --i) {
        CDiagramEntity* entity = container.GetAt(i);
        if (entity->IsLogical() || !entity->GetScaledRect(m_editor.GetZoom()).Normalized().Contains(canvas))
            continue;
        if (!entity->IsSelected()) {
            m_editor.UnselectAll();
            m_editor.SelectObject(*entity, true);
        }
        break;
    }
    m_editor.RedrawWindow();
}

void CDiagramInteraction::RightButtonUp(const DiagramMouseEvent& event, DiagramResponse&)
{
    // One menu per press: a release whose press went elsewhere (the click that closed
    // another popup) opens none.
    if (!m_rightPressed)
        return;
    m_rightPressed = false;
    ShowContextMenu(event.point);
}

// The menu key has no press and release pair, so the menu opens at once and the right-press flag
// is cleared.
void CDiagramInteraction::ContextMenuKey(const DiagramMouseEvent& event, DiagramResponse&)
{
    PrepareMenu(event.point);
    m_rightPressed = false;
    ShowContextMenu(event.point);
}

// With exactly one entity selected, that entity's own popup opens; otherwise the canvas menu
// opens, built against the editor's current state, and only when a window exists.
void CDiagramInteraction::ShowContextMenu(CDiagramPoint client)
{
    if (m_editor.GetSelectCount() == 1) {
        m_editor.GetSelectedObject()->ShowPopup(client.x, client.y, m_editor.GetWindow());
        return;
    }
    if (CDiagramWindow* window = m_editor.GetWindow()) {
        const std::vector<CDiagramMenuItem> items = m_editor.GetPopupMenu().GetItems(m_editor);
        window->TrackMenu(items, client);
    }
}

// The middle button toggles panning: a second press stops it. The origin is kept in client pixels.
void CDiagramInteraction::MiddleButtonDown(const DiagramMouseEvent& event, DiagramResponse& response)
{
    if (m_panning) {
        StopPanning();
        return;
    }
    m_panning = true;
    m_panOrigin = event.point;
    if (CDiagramWindow* window = m_editor.GetWindow())
        window->SetPanTimer(true);
    response.cursor = PanCursor(event.point);
    m_editor.RedrawWindow();
}

// Each tick scrolls by the pointer's distance from the origin divided by kPanDivisor, so the
// further the pointer is from the origin, the faster the view scrolls.
void CDiagramInteraction::PanTimer(const CDiagramPoint& cursor, DiagramResponse& response)
{
    if (!m_panning)
        return;
    const CDiagramPoint scroll = m_editor.GetViewport().GetScrollPosition();
    m_editor.SetScrollPosition(ScrollAxis::Horizontal, scroll.x + (cursor.x - m_panOrigin.x) / kPanDivisor);
    m_editor.SetScrollPosition(ScrollAxis::Vertical, scroll.y + (cursor.y - m_panOrigin.y) / kPanDivisor);
    response.cursor = PanCursor(cursor);
}

// A pointer within the radius horizontally shows vertical arrows, even at the origin itself.
// Beyond it, a vertical offset past the radius picks a diagonal and anything else gives horizontal
// arrows: dx 10, dy 50 gives SizeNS; dx 40, dy 40 gives SizeNWSE; dx 40, dy 0 gives SizeWE.
DiagramCursor CDiagramInteraction::PanCursor(CDiagramPoint cursor) const
{
    const int32_t dx = cursor.x - m_panOrigin.x;
    const int32_t dy = cursor.y - m_panOrigin.y;
    const int32_t radius = CDiagramEditor::kPanMarkerRadius;
    if (std::abs(dx) <= radius)
        return DiagramCursor::SizeNS;
    const bool right = dx > 0;
    if (dy > radius)
        return right ? DiagramCursor::SizeNWSE : DiagramCursor::SizeNESW;
    if (dy < -radius)
        return right ? DiagramCursor::SizeNESW : DiagramCursor::SizeNWSE;
    return DiagramCursor::SizeWE;
}

// The checks run in order: panning, then insertion, then the markers of the topmost selected
// entity, then the body of the topmost drawn entity, and last the paper markers while the paper is
// selected.
DiagramCursor CDiagramInteraction::CursorAt(CDiagramPoint client) const
{
    if (m_panning)
        return PanCursor(client);
    if (GetMode() == kModeInsert)
        return DiagramCursor::Cross;
    const CDiagramPoint canvas = m_editor.GetViewport().ToCanvas(client);
    const double zoom = m_editor.GetZoom();
    const CDiagramEntityContainer& container = m_editor.GetContainer();
    if (const CDiagramEntity* top = m_editor.GetSelectedObject()) {
        const int32_t code = top->GetHitCode(canvas, top->GetScaledRect(zoom));
        if (code != DEHT_NONE)
            return top->GetCursor(code);
    }
    for (int32_t i = container.GetSize() - 1; i >= 0; --i) {
        const CDiagramEntity* entity = container.GetAt(i);
        if (!entity->IsLogical() && entity->GetScaledRect(zoom).Normalized().Contains(canvas))
            return entity->GetCursor(DEHT_BODY);
    }
    if (m_editor.m_paperResize && m_editor.m_paperSelected) {
        const int32_t code = m_editor.PaperHitTest(canvas);
        if (isResizeMarker(code))
            return m_editor.GetPaperCursor(code);
    }
    return DiagramCursor::None;
}

// Each key acts only when its group bit is set in the key mask. Ctrl letters are compared as upper
// case, and Backspace and any key not listed give no action.
CDiagramInteraction::KeyAction CDiagramInteraction::Classify(const DiagramKeyEvent& event) const
{
    const uint32_t mask = m_editor.m_keyMask;
    const bool control = event.modifiers & kModifierControl;
    auto in = [mask](uint32_t group, KeyAction action) { return (mask & group) ? action : KeyAction::None; };
    switch (event.key) {
    case DiagramKey::Left:
    case DiagramKey::Right:
    case DiagramKey::Up:
    case DiagramKey::Down: return in(kKeysArrows, KeyAction::Arrow);
    case DiagramKey::Delete: return in(kKeysDelete, KeyAction::Delete);
    case DiagramKey::Insert: return in(kKeysInsert, KeyAction::Insert);
    case DiagramKey::Enter: return in(kKeysEditing, KeyAction::Enter);
    case DiagramKey::PageUp: return in(kKeysPages, KeyAction::PageUp);
    case DiagramKey::PageDown: return in(kKeysPages, KeyAction::PageDown);
    case DiagramKey::Escape: return in(kKeysEscape, KeyAction::Escape);
    case DiagramKey::KeypadPlus: return in(kKeysZoom, KeyAction::ZoomIn);
    case DiagramKey::KeypadMinus: return in(kKeysZoom, KeyAction::ZoomOut);
    case DiagramKey::Character:
        if (!control)
            return KeyAction::None;
        switch (event.character) {
        case u'A': return in(kKeysEditing, KeyAction::SelectAll);
        case u'X': return in(kKeysEditing, KeyAction::Cut);
        case u'V': return in(kKeysEditing, KeyAction::Paste);
        case u'C': return in(kKeysEditing, KeyAction::Copy);
        case u'Z': return in(kKeysEditing, KeyAction::Undo);
        case u'Y': return in(kKeysEditing, KeyAction::Redo);
        default: return KeyAction::None;
        }
    case DiagramKey::Backspace: break;
    }
    return KeyAction::None;
}

// A key equal to one of the window's shortcuts is left to the window, so one key press never
// triggers both the window's edit and this one.
bool CDiagramInteraction::HandlesKey(const DiagramKeyEvent& event) const
{
    for (const DiagramKeyEvent& shortcut : m_editor.m_windowShortcuts)
        if (shortcut == event)
            return false;
    const KeyAction action = Classify(event);
    if (action == KeyAction::None)
        return false;
    // While a press lasts only Escape acts: an edit now would pull entities from under
    // the drag.
    return !m_buttonDown || action == KeyAction::Escape;
}

void CDiagramInteraction::KeyDown(const DiagramKeyEvent& event, DiagramResponse& response)
{
    StopPanning();
    if (!HandlesKey(event)) {
        response.handled = Handled::No;
        return;
    }
    const bool shift = event.modifiers & kModifierShift;
    const bool control = event.modifiers & kModifierControl;
    CDiagramEntityContainer& container = m_editor.GetContainer();
    switch (Classify(event)) {
    case KeyAction::Arrow: ArrowKey(event); break;
    // Shift+Delete cuts and Delete alone deletes. Shift+Insert pastes and Insert alone duplicates
    // the selection.
    case KeyAction::Delete:
        if (shift)
            m_editor.Cut();
        else
            m_editor.DeleteSelected();
        break;
    case KeyAction::Insert:
        if (shift)
            m_editor.Paste();
        else
            m_editor.DuplicateSelected();
        break;
    case KeyAction::Enter:
        if (m_editor.GetSelectCount() == 1)
            m_editor.GetSelectedObject()->ShowProperties(m_editor.GetWindow(), true);
        break;
    case KeyAction::SelectAll: m_editor.SelectAll(); break;
    case KeyAction::Cut: m_editor.Cut(); break;
    case KeyAction::Paste: m_editor.Paste(); break;
    case KeyAction::Copy: m_editor.Copy(); break;
    case KeyAction::Undo: m_editor.Undo(1); break;
    case KeyAction::Redo: m_editor.Redo(1); break;
    // Reordering needs exactly one selected entity. With Ctrl it goes to the very front or the
    // very bottom; otherwise it moves one step.
    case KeyAction::PageUp:
    case KeyAction::PageDown:
        if (container.GetSelectCount() == 1) {
            CDiagramEntity* entity = m_editor.GetSelectedObject();
            const bool up = Classify(event) == KeyAction::PageUp;
            if (control)
                up ? container.ToFront(entity) : container.ToBottom(entity);
            else
                up ? container.PopUp(entity) : container.PushDown(entity);
            m_editor.RedrawWindow();
        }
        break;
    // The mode is set to none explicitly because Abandon keeps insert mode; Escape also cancels
    // the insertion and repeated insertion.
    case KeyAction::Escape:
        Abandon();
        SetMode(kModeNone);
        m_editor.m_repeatInsert = false;
        m_editor.RedrawWindow();
        break;
    // Each key press changes the zoom by kZoomStep (0.01).
    case KeyAction::ZoomIn: m_editor.SetZoom(m_editor.GetZoom() + CDiagramEditor::kZoomStep); break;
    case KeyAction::ZoomOut: m_editor.SetZoom(m_editor.GetZoom() - CDiagramEditor::kZoomStep); break;
    case KeyAction::None: break;
    }
}

// The step is one page pixel, or one grid step when snapping, divided by the zoom but never below
// 1. With a grid of 8: zoom 2 gives 4, zoom 0.5 gives 16; without snapping, zoom 2 gives 0.5 and
// so 1.
void CDiagramInteraction::ArrowKey(const DiagramKeyEvent& event)
{
    const std::vector<CDiagramEntity*> selected = m_editor.Selected();
    if (selected.empty())
        return;
    const double zoom = m_editor.GetZoom();
    const bool snap = m_editor.m_snap;
    const CDiagramPoint grid = m_editor.GetGridSize();
    const double stepX = std::max(1.0, (snap ? grid.x : 1) / zoom);
    const double stepY = std::max(1.0, (snap ? grid.y : 1) / zoom);
    double dx = 0, dy = 0;
    switch (event.key) {
    case DiagramKey::Left: dx = -stepX; break;
    case DiagramKey::Right: dx = stepX; break;
    case DiagramKey::Up: dy = -stepY; break;
    case DiagramKey::Down: dy = stepY; break;
    default: return;
    }
    CDiagramEntityContainer& container = m_editor.GetContainer();
    // Shift grows or shrinks the selection box at its right or bottom edge, and ScaleObjects
    // scales every selected entity to the new box. Each key press takes its own undo snapshot.
    if (event.modifiers & kModifierShift) {
        container.Snapshot(DiagramUndoLabel::kResizeWithKeys);
        const CDiagramRect box = m_editor.GetSelectionRect();
        const DiagramBounds before{double(box.left), double(box.top), double(box.right), double(box.bottom)};
        const DiagramBounds after{before.left, before.top, before.right + dx, before.bottom + dy};
        m_editor.ScaleObjects(before, after, ScaleTargets::Selected);
    } else {
        // Without Shift, each unlocked entity moves on its own, is snapped, and is confined to the
        // area separately, so entities at the area edge can stop while the others still move.
        container.Snapshot(DiagramUndoLabel::kMoveWithKeys);
        const std::optional<DiagramBounds> area = Area();
        for (CDiagramEntity* entity : selected) {
            if (entity->IsLocked(kLockPosition))
                continue;
            double left = entity->GetLeft() + dx;
            double top = entity->GetTop() + dy;
            if (snap) {
                left = m_editor.SnapX(left);
                top = m_editor.SnapY(top);
            }
            DiagramBounds rect{left, top, left + entity->GetRight() - entity->GetLeft(),
                               top + entity->GetBottom() - entity->GetTop()};
            if (area)
                rect = Confine(rect, *area);
            entity->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    m_editor.SetModified(true);
    m_editor.RedrawWindow();
}

// In zoom mode, a negative delta zooms in and a positive one zooms out, by kZoomStep for each
// event.
void CDiagramInteraction::Wheel(const DiagramWheelEvent& event, DiagramResponse& response)
{
    if (m_editor.m_wheelMode == WheelMode::Zoom) {
        if (event.delta < 0)
            m_editor.SetZoom(m_editor.GetZoom() + CDiagramEditor::kZoomStep);
        else if (event.delta > 0)
            m_editor.SetZoom(m_editor.GetZoom() - CDiagramEditor::kZoomStep);
        return;
    }
    // Without a vertical scroll bar the wheel is reported as not handled.
    if (!m_editor.GetViewport().GetBar(ScrollAxis::Vertical).shown) {
        response.handled = Handled::No;
        return;
    }
    // Partial deltas add up in the viewport until they make whole notches; a positive delta lowers
    // the vertical scroll position by that many notches.
    const int32_t notches = m_editor.m_viewport.AccumulateWheel(event.delta);
    if (notches != 0)
        m_editor.SetScrollPosition(ScrollAxis::Vertical,
                                   m_editor.GetViewport().GetScrollPosition().y - notches);
}
