/*
 * The editing view of one diagram container. It paints the paper, grid, margins, entities and
 * markers in canvas coordinates shifted by the scroll position. It turns mouse, key, wheel and
 * timer events into responses through its interaction object. Each event handler clears the queued
 * repaint rectangles, lets the interaction act, and returns the rectangles invalidated in the
 * meantime. The alignment, size, lock and ribbon edits run between BeginEdit (end the gesture,
 * take an undo snapshot) and EndEdit (mark modified, repaint). The editor works on a container it
 * is given or, without one, on one it owns, and puts its interaction's activity cell into that
 * container while it edits it.
 */
#include "diagram/editor/CDiagramEditor.h"

#include <algorithm>
#include <cmath>

#include "diagram/CDiagramHost.h"
#include "diagram/DiagramMarkers.h"
#include "diagram/EntityTextLine.h"

namespace {

constexpr gfx::Colour kPanPen = gfx::Colour::fromColorRef(0x808080);
constexpr gfx::Colour kPanCentre = gfx::Colour::fromColorRef(0xC0C0C0);
constexpr gfx::Colour kNoFill = gfx::Colour::fromArgb(0);
// More repaint rectangles than this between two answers collapse into their union.
constexpr size_t kMaximumRepaintRects = 64;
// Markers reach this far outside an entity's rectangle (the locked one's enlarged corner).
constexpr int32_t kMarkerReach = 10;

// Copies the four edges unchanged; the two rectangle types use the same pixel coordinates.
gfx::Rect toGfx(const CDiagramRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// One axis of ScaleObject: x in the frame l..h mapped into l2..h2. A frame of no
// extent on this axis has nothing to scale by.
double scaleCoordinate(double x, double l, double h, double l2, double h2)
{
    // Example with frame 0..100. If the far edge moves to 200, then x becomes 0 + x*200/100 = 2x,
    // stretched from the fixed near edge. If only the near edge moves to 50, then x = 0 becomes
    // 100 - 100*50/100 = 50, stretched from the fixed far edge.
    if (h == l)
        return x;
    if (h2 != h)
        return l + (x - l) * (h2 - l) / (h - l);
    if (l2 == l)
        return x;
    return h - (h - x) * (h - l2) / (h - l);
}

// The undo label names the ribbon field and the value it was set to.
std::u16string ribbonLabel(const char16_t* what, int32_t value)
{
    return std::u16string(what) + u" = " + EntityTextLine::FormatInt(value) + u" (from ribbon)";
}

} // namespace

// The editor starts on a container of its own, so m_container is set from construction on.
CDiagramEditor::CDiagramEditor()
    : m_ownContainer(std::make_unique<CDiagramEntityContainer>()), m_container(m_ownContainer.get()),
      m_interaction(*this)
{
}

CDiagramEditor::~CDiagramEditor()
{
    CloseActivity();
}

void CDiagramEditor::CloseActivity()
{
    // The worker may still hold objects of this view: from now on they tell it nothing.
    m_interaction.GetActivity()->Clear();
    // The cell is taken out only while the container still holds this view's cell, so a cell put
    // there by another view stays in place.
    if (m_container && m_container->GetViewActivity() == m_interaction.GetActivity())
        m_container->SetViewActivity(nullptr);
}

void CDiagramEditor::Create(CDiagramEntityContainer* container, CDiagramWindow* window, CDiagramPoint clientSize)
{
    // Any gesture still under way belongs to the previous container and is dropped before the
    // switch.
    m_interaction.Abandon();
    // An outside container replaces and deletes the own one. With none given, an existing own
    // container is kept. After an outside one, a fresh own container is made, so m_container never
    // dangles.
    if (container) {
        m_ownContainer.reset();
        m_container = container;
    } else if (!m_ownContainer) {
        m_ownContainer = std::make_unique<CDiagramEntityContainer>();
        m_container = m_ownContainer.get();
    }
    m_window = window;
    // The container's entities read this view's mode and tick from now on; the cell is
    // opened with the mode as it stands.
    m_container->SetViewActivity(m_interaction.GetActivity());
    m_interaction.SetMode(m_interaction.GetMode(), m_interaction.GetSubMode());
    m_viewport.SetClientSize(clientSize.x, clientSize.y);
    const CDiagramPoint paper = m_container->GetPaperSize();
    m_viewport.SetPaperSize(paper);
    // A container with no paper takes the client size as its paper. For example, 0x0 paper in an
    // 800x600 window becomes 800x600 and is written into the container.
    if (paper.x == 0 && paper.y == 0)
        SetVirtualSize(clientSize.x, clientSize.y);
    LayoutScrollBars();
    RedrawWindow();
}

// Resets only the view (gesture, insert template, zoom, scroll); the container's entities and
// history stay. New does both.
void CDiagramEditor::Clear()
{
    m_interaction.StopPanning();
    m_interaction.Abandon();
    m_interaction.SetMode(kModeNone);
    m_insertTemplate.reset();
    m_repeatInsert = false;
    m_viewport.SetZoom(1.0);
    m_viewport.Layout();
    m_viewport.SetScrollPosition(ScrollAxis::Horizontal, 0);
    m_viewport.SetScrollPosition(ScrollAxis::Vertical, 0);
    LayoutScrollBars();
    RedrawWindow();
}

void CDiagramEditor::New()
{
    Clear();
    // After emptying the container, both undo and redo are dropped, so no snapshot can bring back
    // the old page.
    m_container->Clear();
    m_container->ClearUndo();
    m_container->ClearRedo();
    m_container->SetModified(false);
    RedrawWindow();
}

// Painting

CDiagramRect CDiagramEditor::GetScaledPaper() const
{
    const CDiagramPoint scaled = m_viewport.GetScaledSize();
    return {0, 0, scaled.x, scaled.y};
}

// One pixel larger than the scaled paper, so lines drawn at the paper's far edge (x or y equal to
// the scaled size) fall inside the area drawn.
CDiagramRect CDiagramEditor::GetDrawRect() const
{
    const CDiagramPoint scaled = m_viewport.GetScaledSize();
    return {0, 0, scaled.x + 1, scaled.y + 1};
}

void CDiagramEditor::Paint(gfx::DeviceContext& dc)
{
    const CDiagramPoint client = m_viewport.GetClientSize();
    // The whole client is erased in client coordinates before the origin moves. Everything after
    // it is drawn in canvas coordinates until the origin is restored for the caller.
    EraseBackground(dc, {0, 0, client.x, client.y});
    const gfx::Point origin = dc.viewportOrigin();
    const CDiagramPoint scroll = m_viewport.GetScrollPosition();
    dc.setViewportOrigin({origin.x - scroll.x, origin.y - scroll.y});
    Draw(dc, GetDrawRect());
    const CDiagramRect band = m_interaction.GetRubberBand();
    // A band with no positive width and height is not drawn.
    if (band.Width() > 0 && band.Height() > 0)
        dc.drawFocusRect(toGfx(band));
    dc.setViewportOrigin(origin);
}

void CDiagramEditor::Draw(gfx::DeviceContext& dc, const CDiagramRect& rect)
{
    const double zoom = GetZoom();
    // Drawing order sets what covers what: background, grid, margins, entities, paper markers, and
    // the pan marker on top.
    DrawBackground(dc, rect, zoom);
    if (m_gridVisible)
        DrawGrid(dc, rect, zoom);
    if (m_marginsVisible)
        DrawMargins(dc, rect, zoom);
    DrawObjects(dc, zoom);
    // Paper markers show only while paper resizing is allowed and the paper is selected.
    if (m_paperResize && m_paperSelected)
        DrawPaperMarkers(dc);
    if (m_interaction.IsPanning())
        DrawPanMarker(dc);
}

void CDiagramEditor::Print(gfx::DeviceContext& dc, const CDiagramRect& rect, double zoom)
{
    // A printed page gets the background and entities only, with no grid, margins or markers.
    DrawBackground(dc, rect, zoom);
    DrawObjects(dc, zoom);
}

void CDiagramEditor::EraseBackground(gfx::DeviceContext& dc, const CDiagramRect& rect)
{
    dc.fillRect(toGfx(rect), m_outsideColour);
}

void CDiagramEditor::DrawBackground(gfx::DeviceContext&, const CDiagramRect&, double)
{
    // The page canvas paints the paper; the plain editor leaves it to the grid.
}

void CDiagramEditor::DrawGrid(gfx::DeviceContext& dc, const CDiagramRect& rect, double zoom)
{
    // The number of lines comes from the unscaled paper and the step, and each position is scaled
    // and rounded. Example: paper 100, step 20, zoom 1.5 gives i = 0..5 and x = 0, 30, 60, 90,
    // 120, 150. A step of 0 on an axis draws no lines there and avoids dividing by it.
    const CDiagramPoint paper = GetVirtualSize();
    if (m_gridStep.x > 0) {
        for (int32_t i = 0; i <= paper.x / m_gridStep.x; ++i) {
            const int32_t x = RoundHalfUp(double(i) * m_gridStep.x * zoom);
            dc.drawLine({x, rect.top}, {x, rect.Height()}, m_gridColour, m_gridStyle);
        }
    }
    if (m_gridStep.y > 0) {
        for (int32_t i = 0; i <= paper.y / m_gridStep.y; ++i) {
            const int32_t y = RoundHalfUp(double(i) * m_gridStep.y * zoom);
            dc.drawLine({rect.left, y}, {rect.Width(), y}, m_gridColour, m_gridStyle);
        }
    }
}

void CDiagramEditor::DrawMargins(gfx::DeviceContext& dc, const CDiagramRect&, double zoom)
{
    const CDiagramRect paper = GetScaledPaper();
    const int32_t left = RoundHalfUp(m_margins.left * zoom);
    const int32_t top = RoundHalfUp(m_margins.top * zoom);
    // The far lines lie one pixel further in, on the last pixel inside their margin.
    const int32_t right = paper.right - RoundHalfUp(m_margins.right * zoom) - 1;
    const int32_t bottom = paper.bottom - RoundHalfUp(m_margins.bottom * zoom) - 1;
    // Each line runs between the two lines across it, or to the paper edge where that margin is 0.
    // The far ends are one past the far line's row or column.
    const int32_t lineTop = m_margins.top ? top : 0;
    const int32_t lineBottom = m_margins.bottom ? bottom + 1 : paper.bottom;
    const int32_t lineLeft = m_margins.left ? left : 0;
    const int32_t lineRight = m_margins.right ? right + 1 : paper.right;
    if (m_margins.left)
        dc.drawLine({left, lineTop}, {left, lineBottom}, m_marginColour);
    if (m_margins.right)
        dc.drawLine({right, lineTop}, {right, lineBottom}, m_marginColour);
    if (m_margins.top)
        dc.drawLine({lineLeft, top}, {lineRight, top}, m_marginColour);
    if (m_margins.bottom)
        dc.drawLine({lineLeft, bottom}, {lineRight, bottom}, m_marginColour);
}

void CDiagramEditor::DrawObjects(gfx::DeviceContext& dc, double zoom)
{
    for (int32_t i = 0; i < m_container->GetSize(); ++i) {
        CDiagramEntity* entity = m_container->GetAt(i);
        if (!IsDrawn(*entity))
            continue;
        // Small markers, so every selected entity shows its four corners.
        entity->SetMarkerSize(5, 4);
        entity->DrawObject(dc, zoom);
    }
    // The topmost selected entity, the last in drawing order, gets its markers drawn again in the
    // larger size over everything else.
    if (CDiagramEntity* top = GetSelectedObject(); top && IsDrawn(*top)) {
        top->SetMarkerSize(8, 8);
        const CDiagramRect rect = top->GetScaledRect(zoom);
        top->DrawSelectionMarkers(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
}

void CDiagramEditor::DrawPaperMarkers(gfx::DeviceContext& dc)
{
    // One slot for each code from DEHT_TOPLEFT to DEHT_RIGHTMIDDLE, filled by the loop in code
    // order.
    gfx::Rect markers[DEHT_RIGHTMIDDLE - DEHT_TOPLEFT + 1];
    for (int32_t code = DEHT_TOPLEFT; code <= DEHT_RIGHTMIDDLE; ++code)
        markers[code - DEHT_TOPLEFT] = toGfx(GetPaperMarkerRect(code));
    DiagramMarkers::DrawMarkers(dc, markers);
}

void CDiagramEditor::DrawPanMarker(gfx::DeviceContext& dc)
{
    // The pan origin is converted to canvas coordinates. The outer ring is outlined with no fill,
    // and a filled disc with a 12-pixel smaller radius marks the centre.
    const CDiagramPoint centre = m_viewport.ToCanvas(m_interaction.GetPanOrigin());
    const int32_t outer = kPanMarkerRadius;
    const int32_t inner = kPanMarkerRadius - 12;
    dc.drawEllipse({centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer}, kPanPen, kNoFill);
    dc.drawEllipse({centre.x - inner, centre.y - inner, centre.x + inner, centre.y + inner}, kPanCentre, kPanCentre);
}

CDiagramRect CDiagramEditor::GetPaperMarkerRect(int32_t code) const
{
    const CDiagramRect paper = GetScaledPaper();
    const int32_t midX = paper.right / 2;
    const int32_t midY = paper.bottom / 2;
    CDiagramPoint centre;
    switch (code) {
    case DEHT_TOPLEFT: centre = {0, 0}; break;
    case DEHT_TOPMIDDLE: centre = {midX, 0}; break;
    case DEHT_TOPRIGHT: centre = {paper.right, 0}; break;
    case DEHT_BOTTOMLEFT: centre = {0, paper.bottom}; break;
    case DEHT_BOTTOMMIDDLE: centre = {midX, paper.bottom}; break;
    case DEHT_BOTTOMRIGHT: centre = {paper.right, paper.bottom}; break;
    case DEHT_LEFTMIDDLE: centre = {0, midY}; break;
    case DEHT_RIGHTMIDDLE: centre = {paper.right, midY}; break;
    default: return {};
    }
    // Half the marker size goes to each side of the centre, so an odd size loses a pixel. Example:
    // a paper of 400x300 with 8x8 markers gives {396, -4, 404, 4} for DEHT_TOPRIGHT.
    const int32_t hx = m_paperMarkerSize.x / 2;
    const int32_t hy = m_paperMarkerSize.y / 2;
    return {centre.x - hx, centre.y - hy, centre.x + hx, centre.y + hy};
}

int32_t CDiagramEditor::PaperHitTest(CDiagramPoint canvas) const
{
    // Body when the point lies on the paper. Each marker is then tested in code order and the last
    // one that holds the point wins, so a marker beats the body, even where it reaches past the
    // paper.
    int32_t result = GetScaledPaper().Contains(canvas) ? DEHT_BODY : DEHT_NONE;
    for (int32_t code = DEHT_TOPLEFT; code <= DEHT_RIGHTMIDDLE; ++code)
        if (GetPaperMarkerRect(code).Contains(canvas))
            result = code;
    return result;
}

DiagramCursor CDiagramEditor::GetPaperCursor(int32_t code) const
{
    // Only the right and bottom markers and their shared corners get sizing cursors. Every other
    // code, including the left and top markers, shows the arrow.
    switch (code) {
    case DEHT_TOPRIGHT:
    case DEHT_BOTTOMLEFT: return DiagramCursor::SizeNESW;
    case DEHT_BOTTOMMIDDLE: return DiagramCursor::SizeNS;
    case DEHT_BOTTOMRIGHT: return DiagramCursor::SizeNWSE;
    case DEHT_RIGHTMIDDLE: return DiagramCursor::SizeWE;
    default: return DiagramCursor::Arrow;
    }
}

// Coordinates, zoom and scrolling

void CDiagramEditor::SetZoom(double zoom)
{
    // The viewport answers false when the zoom does not change, and then nothing is laid out or
    // repainted.
    if (!m_viewport.SetZoom(zoom))
        return;
    LayoutScrollBars();
    RedrawWindow();
}

void CDiagramEditor::SetVirtualSize(int32_t width, int32_t height)
{
    // An unchanged size does nothing. Otherwise the container and the viewport are set alike, so
    // the paper they report stays the same.
    if (m_container->GetPaperSize() == CDiagramPoint{width, height})
        return;
    m_container->SetPaperSize(width, height);
    m_viewport.SetPaperSize({width, height});
    LayoutScrollBars();
    RedrawWindow();
}

double CDiagramEditor::SnapX(double value) const
{
    // Rounds to the nearest multiple of the step. With a step of 10, 14 gives 10 and 15 gives 20.
    // A step of 0 or less leaves the value unchanged.
    return m_gridStep.x > 0 ? m_gridStep.x * std::trunc(value / m_gridStep.x + 0.5) : value;
}

double CDiagramEditor::SnapY(double value) const
{
    return m_gridStep.y > 0 ? m_gridStep.y * std::trunc(value / m_gridStep.y + 0.5) : value;
}

void CDiagramEditor::LayoutScrollBars()
{
    // The viewport computes the new ranges first, so the window reads current values when it is
    // told.
    m_viewport.Layout();
    if (m_window)
        m_window->ScrollLayoutChanged();
}

void CDiagramEditor::OnSize(int32_t width, int32_t height)
{
    if (!m_viewport.SetClientSize(width, height))
        return;
    LayoutScrollBars();
    RedrawWindow();
}

void CDiagramEditor::OnScroll(ScrollAxis axis, ScrollAction action, int32_t trackPosition)
{
    if (!m_viewport.Scroll(axis, action, trackPosition))
        return;
    if (m_window)
        m_window->ScrollLayoutChanged();
    RedrawWindow();
}

void CDiagramEditor::SetScrollPosition(ScrollAxis axis, int32_t position)
{
    if (!m_viewport.SetScrollPosition(axis, position))
        return;
    if (m_window)
        m_window->ScrollLayoutChanged();
    RedrawWindow();
}

void CDiagramEditor::InvalidateClient(const CDiagramRect& rect)
{
    const CDiagramPoint client = m_viewport.GetClientSize();
    // Clipped to the client. A rectangle with nothing left after clipping is neither queued nor
    // sent to the window.
    const CDiagramRect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, client.x),
                               std::min(rect.bottom, client.y)};
    if (clipped.Width() <= 0 || clipped.Height() <= 0)
        return;
    // Once 64 rectangles are queued, the new one and all queued ones become their single union,
    // which bounds the list between two answers.
    if (m_repaint.size() >= kMaximumRepaintRects) {
        CDiagramRect all = clipped;
        for (const CDiagramRect& r : m_repaint)
            all = all.United(r);
        m_repaint.assign(1, all);
    } else {
        m_repaint.push_back(clipped);
    }
    if (m_window)
        m_window->InvalidateRect(clipped);
}

void CDiagramEditor::RedrawWindow()
{
    const CDiagramPoint client = m_viewport.GetClientSize();
    InvalidateClient({0, 0, client.x, client.y});
}

std::vector<CDiagramRect> CDiagramEditor::TakeRepaint()
{
    std::vector<CDiagramRect> taken;
    // The swap hands the queued rectangles to the caller and leaves the queue empty for the next
    // event.
    taken.swap(m_repaint);
    return taken;
}

void CDiagramEditor::Respond(DiagramResponse& response)
{
    response.repaint = TakeRepaint();
}

CDiagramRect CDiagramEditor::EntityScreenArea(const CDiagramRect& rect) const
{
    // Normalized first, so a rectangle with swapped corners still covers its area. It is then
    // grown by kMarkerReach on each side: 10,10,50,40 on screen becomes 0,0,60,50.
    const CDiagramRect r = m_viewport.ToScreen(rect.Normalized());
    return {r.left - kMarkerReach, r.top - kMarkerReach, r.right + kMarkerReach, r.bottom + kMarkerReach};
}

CDiagramRect CDiagramEditor::SelectionScreenBounds() const
{
    CDiagramRect bounds;
    for (const CDiagramEntity* entity : Selected())
        bounds = bounds.United(EntityScreenArea(entity->GetRect()));
    return bounds;
}

void CDiagramEditor::InvalidateEntityArea(const CDiagramRect& rect)
{
    InvalidateClient(EntityScreenArea(rect));
}

// Input

template <typename Event>
DiagramResponse CDiagramEditor::Handle(const Event& event,
                                       void (CDiagramInteraction::*handler)(const Event&, DiagramResponse&))
{
    // Cleared before the handler runs, so the response carries only the areas this event
    // invalidated.
    m_repaint.clear();
    DiagramResponse response;
    (m_interaction.*handler)(event, response);
    Respond(response);
    return response;
}

DiagramResponse CDiagramEditor::OnLButtonDown(const DiagramMouseEvent& event)
{
    DiagramResponse response = Handle(event, &CDiagramInteraction::LeftButtonDown);
    // When the interaction leaves the cursor unset, the cursor comes from what lies under the
    // pointer.
    if (response.cursor == DiagramCursor::None)
        response.cursor = GetCursorAt(event.point);
    return response;
}

DiagramResponse CDiagramEditor::OnMouseMove(const DiagramMouseEvent& event)
{
    DiagramResponse response = Handle(event, &CDiagramInteraction::MouseMove);
    // While the button is held, the cursor follows the drag's mode and not what the pointer passes
    // over.
    if (m_interaction.IsButtonDown()) {
        switch (GetInteractionMode()) {
        case kModeMove: response.cursor = DiagramCursor::SizeAll; break;
        case kModeResize: response.cursor = CDiagramEntity::CursorFor(GetInteractionSubMode()); break;
        case kModePaperResize: response.cursor = GetPaperCursor(GetInteractionSubMode()); break;
        default: break;
        }
    }
    return response;
}

DiagramResponse CDiagramEditor::OnLButtonUp(const DiagramMouseEvent& event)
{
    return Handle(event, &CDiagramInteraction::LeftButtonUp);
}

DiagramResponse CDiagramEditor::OnLButtonDblClk(const DiagramMouseEvent& event)
{
    return Handle(event, &CDiagramInteraction::LeftButtonDoubleClick);
}

DiagramResponse CDiagramEditor::OnRButtonDown(const DiagramMouseEvent& event)
{
    return Handle(event, &CDiagramInteraction::RightButtonDown);
}

DiagramResponse CDiagramEditor::OnRButtonUp(const DiagramMouseEvent& event)
{
    return Handle(event, &CDiagramInteraction::RightButtonUp);
}

DiagramResponse CDiagramEditor::OnContextMenuKey(const DiagramMouseEvent& event)
{
    return Handle(event, &CDiagramInteraction::ContextMenuKey);
}

DiagramResponse CDiagramEditor::OnMButtonDown(const DiagramMouseEvent& event)
{
    return Handle(event, &CDiagramInteraction::MiddleButtonDown);
}

DiagramResponse CDiagramEditor::OnKeyDown(const DiagramKeyEvent& event)
{
    return Handle(event, &CDiagramInteraction::KeyDown);
}

DiagramResponse CDiagramEditor::OnMouseWheel(const DiagramWheelEvent& event)
{
    return Handle(event, &CDiagramInteraction::Wheel);
}

DiagramResponse CDiagramEditor::OnPanTimer(CDiagramPoint cursor)
{
    return Handle(cursor, &CDiagramInteraction::PanTimer);
}

DiagramCursor CDiagramEditor::GetCursorAt(CDiagramPoint client) const
{
    return m_interaction.CursorAt(client);
}

bool CDiagramEditor::HandlesKey(const DiagramKeyEvent& event) const
{
    return m_interaction.HandlesKey(event);
}

void CDiagramEditor::SetInteractionMode(int32_t mode, int32_t subMode)
{
    m_interaction.SetMode(mode, subMode);
}

void CDiagramEditor::EndInteraction()
{
    // Abandons a gesture only while the button is still held; otherwise the interaction is left as
    // it is.
    if (m_interaction.IsButtonDown())
        m_interaction.Abandon();
}

void CDiagramEditor::OnCommand(int32_t command)
{
    switch (static_cast<CommandId>(command)) {
    case CommandId::EditCut: Cut(); return;
    case CommandId::EditCopy: Copy(); return;
    case CommandId::EditPaste: Paste(); return;
    case CommandId::EditPasteToPosition: PasteToPosition(m_pastePosition); return;
    case CommandId::EditGroup:
    case CommandId::EditUngroup:
        // Grouping and ungrouping need at least two selected entities; with fewer, the command is
        // dropped without ending the gesture.
        if (GetSelectCount() < 2)
            return;
        EndInteraction();
        if (static_cast<CommandId>(command) == CommandId::EditGroup)
            m_container->Group();
        else
            m_container->Ungroup();
        RedrawWindow();
        return;
    default: break;
    }
    // Any other command in the entity range goes to the selected entities in order until one acts.
    // Copy, properties and group selection do not mark the project modified.
    if (command >= CMD_CUT && command <= CMD_LAST) {
        EndInteraction();
        const bool marks = command != CMD_COPY && command != CMD_PROPERTIES && command != CMD_SELECT_GROUP;
        m_container->SendMessageToObjects(command, MessageTargets::SelectedOnly, nullptr, m_window,
                                          marks ? MarkModified::Yes : MarkModified::No);
        RedrawWindow();
    }
}

// Objects and selection

void CDiagramEditor::AddObject(std::unique_ptr<CDiagramEntity> entity)
{
    m_container->Add(std::move(entity));
    RedrawWindow();
}

void CDiagramEditor::SetObjectRect(CDiagramEntity& entity, const CDiagramRect& rect)
{
    entity.SetIntRect(rect.left, rect.top, rect.right, rect.bottom);
    RedrawWindow();
}

void CDiagramEditor::SelectObject(CDiagramEntity& entity, bool select, SelectKind kind)
{
    // An exclusive selection drops selected entities of the other kind (logical against
    // non-logical) and leaves those of the same kind selected.
    if (select && kind == SelectKind::Exclusive)
        UnselectKind(!entity.IsLogical());
    m_container->SelectEntity(&entity, select);
    RedrawWindow();
}

void CDiagramEditor::StartInsert(std::unique_ptr<CDiagramEntity> templateEntity)
{
    // A null template is ignored and the current mode stays.
    if (!templateEntity)
        return;
    EndInteraction();
    templateEntity->PrepareInsert(*this);
    m_insertTemplate = std::move(templateEntity);
    // A logical template is inserted at once. Any other template puts the view into insert mode,
    // with repeat on, so the user places it.
    if (m_insertTemplate->IsLogical()) {
        InsertLogicalObject();
        return;
    }
    m_repeatInsert = true;
    m_interaction.SetMode(kModeInsert);
}

void CDiagramEditor::InsertLogicalObject()
{
    if (!m_insertTemplate)
        return;
    EndInteraction();
    // The snapshot is taken before anything changes, so one undo step takes the insertion back.
    m_container->Snapshot(DiagramUndoLabel::kInsertLogical);
    UnselectAll();
    // A clone is inserted and the template is kept for later insertions. The clone's rectangle
    // collapses to the single point kInsertLogicalAt.
    std::unique_ptr<CDiagramEntity> clone = m_insertTemplate->Clone();
    clone->SetRect(kInsertLogicalAt.x, kInsertLogicalAt.y, kInsertLogicalAt.x, kInsertLogicalAt.y);
    // The pointer is taken before the move, since the unique_ptr is empty afterwards.
    CDiagramEntity* added = clone.get();
    m_container->AddNew(std::move(clone));
    added->Select(true);
    m_interaction.SetMode(kModeNone);
    CDiagramHost::Get().RefreshObjects(*m_container);
    RedrawWindow();
}

void CDiagramEditor::SelectAll()
{
    m_container->SelectAll();
    // Select-all covers only non-logical entities; the logical ones are dropped from the selection
    // again.
    UnselectKind(true);
    RedrawWindow();
}

void CDiagramEditor::UnselectAll()
{
    m_container->UnselectAll();
    RedrawWindow();
}

void CDiagramEditor::UnselectKind(bool logical)
{
    for (CDiagramEntity* entity : Selected())
        if (entity->IsLogical() == logical)
            entity->Select(false);
}

void CDiagramEditor::DeleteSelected()
{
    EndInteraction();
    m_container->DeleteSelected();
    RedrawWindow();
}

std::vector<CDiagramEntity*> CDiagramEditor::Selected() const
{
    // In drawing order, bottom first. GetSelectedObject searches from the other end and finds the
    // topmost selected entity.
    std::vector<CDiagramEntity*> selected;
    for (int32_t i = 0; i < m_container->GetSize(); ++i)
        if (CDiagramEntity* entity = m_container->GetAt(i); entity->IsSelected())
            selected.push_back(entity);
    return selected;
}

CDiagramEntity* CDiagramEditor::GetSelectedObject() const
{
    for (int32_t i = m_container->GetSize() - 1; i >= 0; --i)
        if (CDiagramEntity* entity = m_container->GetAt(i); entity->IsSelected())
            return entity;
    return nullptr;
}

bool CDiagramEditor::IsAnySelected() const
{
    return GetSelectedObject() != nullptr;
}

CDiagramRect CDiagramEditor::GetSelectionRect() const
{
    // The flag keeps the default rectangle out of the union. With nothing selected the default
    // rectangle is returned.
    bool first = true;
    CDiagramRect box;
    for (const CDiagramEntity* entity : Selected()) {
        const CDiagramRect r = entity->GetRect().Normalized();
        box = first ? r
                    : CDiagramRect{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                                   std::max(box.bottom, r.bottom)};
        first = false;
    }
    return box;
}

void CDiagramEditor::SetModified(bool modified)
{
    m_container->SetModified(modified);
    // The property panes refresh only when the page is marked modified while something is
    // selected.
    if (modified && IsAnySelected())
        CDiagramHost::Get().RefreshPropertyPanes();
}

// Commands

void CDiagramEditor::BeginEdit(std::u16string_view label)
{
    // The gesture under way is ended before the snapshot, so the snapshot is taken with no drag in
    // progress.
    EndInteraction();
    m_container->Snapshot(label);
}

void CDiagramEditor::EndEdit()
{
    SetModified(true);
    RedrawWindow();
}

void CDiagramEditor::Align(std::u16string_view label, int32_t side)
{
    const std::vector<CDiagramEntity*> selected = Selected();
    // With fewer than two selected, no snapshot is taken and nothing changes.
    if (selected.size() < 2)
        return;
    BeginEdit(label);
    // The box is measured once, before any move, so every entity lines up on the same edge.
    // Example: box left 10 and entity left 40 move the entity by -30.
    const CDiagramRect box = GetSelectionRect();
    for (CDiagramEntity* entity : selected) {
        const CDiagramRect r = entity->GetRect().Normalized();
        switch (side) {
        case DEHT_LEFTMIDDLE: entity->MoveRect(box.left - r.left, 0); break;
        case DEHT_RIGHTMIDDLE: entity->MoveRect(box.right - r.right, 0); break;
        case DEHT_TOPMIDDLE: entity->MoveRect(0, box.top - r.top); break;
        case DEHT_BOTTOMMIDDLE: entity->MoveRect(0, box.bottom - r.bottom); break;
        default: break;
        }
    }
    EndEdit();
}

void CDiagramEditor::AlignLeft() { Align(DiagramUndoLabel::kAlignLeft, DEHT_LEFTMIDDLE); }
void CDiagramEditor::AlignRight() { Align(DiagramUndoLabel::kAlignRight, DEHT_RIGHTMIDDLE); }
void CDiagramEditor::AlignTop() { Align(DiagramUndoLabel::kAlignTop, DEHT_TOPMIDDLE); }
void CDiagramEditor::AlignBottom() { Align(DiagramUndoLabel::kAlignBottom, DEHT_BOTTOMMIDDLE); }

void CDiagramEditor::MakeSameSize()
{
    const std::vector<CDiagramEntity*> selected = Selected();
    if (selected.size() < 2)
        return;
    BeginEdit(DiagramUndoLabel::kSameSize);
    // The topmost selected entity gives the size. Each entity keeps its left and top and takes
    // that width and height.
    const CDiagramEntity* top = GetSelectedObject();
    const double width = top->GetRight() - top->GetLeft();
    const double height = top->GetBottom() - top->GetTop();
    for (CDiagramEntity* entity : selected)
        entity->SetRect(entity->GetLeft(), entity->GetTop(), entity->GetLeft() + width, entity->GetTop() + height);
    EndEdit();
}

void CDiagramEditor::Lock(uint32_t bits, bool on)
{
    BeginEdit(DiagramUndoLabel::kLock);
    for (CDiagramEntity* entity : Selected())
        entity->SetLock(bits, on);
    EndEdit();
}

int32_t CDiagramEditor::LockState(uint32_t bits) const
{
    // Returns 0 when no selected entity has the bits locked (also for an empty selection), 1 when
    // all do, and 2 when only some do.
    int32_t locked = 0;
    const std::vector<CDiagramEntity*> selected = Selected();
    for (const CDiagramEntity* entity : selected)
        if (entity->IsLocked(bits))
            ++locked;
    if (locked == 0)
        return 0;
    return locked == int32_t(selected.size()) ? 1 : 2;
}

int32_t CDiagramEditor::MakeOriginalSize(CheckOnly checkOnly)
{
    const std::vector<CDiagramEntity*> selected = Selected();
    if (selected.empty())
        return 0;
    // The check answers 1 when any selected entity has a natural size, meaning a width other than
    // 0, and takes no snapshot.
    if (checkOnly == CheckOnly::Yes)
        return std::any_of(selected.begin(), selected.end(),
                           [](const CDiagramEntity* e) { return e->GetOriginalSize().x != 0; })
                   ? 1
                   : 0;
    BeginEdit(DiagramUndoLabel::kOriginalSize);
    const CDiagramPoint paper = GetVirtualSize();
    bool shrunk = false;
    for (CDiagramEntity* entity : selected) {
        const CDiagramPoint original = entity->GetOriginalSize();
        if (original.x == 0)
            continue;
        const double left = entity->GetLeft();
        const double top = entity->GetTop();
        double width = original.x;
        double height = original.y;
        // Cut to the paper keeping the aspect ratio; a side that starts off the paper
        // has nothing to fit into and keeps the natural size.
        if (paper.x > 0 && left + width > paper.x && paper.x - left > 0) {
            const double fitted = paper.x - left;
            height = height * fitted / width;
            width = fitted;
            shrunk = true;
        }
        if (paper.y > 0 && top + height > paper.y && paper.y - top > 0 && height > 0) {
            const double fitted = paper.y - top;
            width = width * fitted / height;
            height = fitted;
            shrunk = true;
        }
        entity->SetRect(left, top, left + width, top + height);
    }
    EndEdit();
    if (shrunk && m_window)
        m_window->ShowMessage(kOriginalSizeShrunkMessage);
    // The applying path answers 1 once the selection is not empty, even when no entity had a
    // natural size.
    return 1;
}

void CDiagramEditor::SetX(int32_t value)
{
    // With nothing selected, no snapshot is taken.
    if (!IsAnySelected())
        return;
    BeginEdit(ribbonLabel(u"X", value));
    for (CDiagramEntity* entity : Selected())
        entity->MoveToX(value);
    EndEdit();
}

void CDiagramEditor::SetY(int32_t value)
{
    if (!IsAnySelected())
        return;
    BeginEdit(ribbonLabel(u"Y", value));
    for (CDiagramEntity* entity : Selected())
        entity->MoveToY(value);
    EndEdit();
}

void CDiagramEditor::SetWidth(int32_t value)
{
    if (!IsAnySelected())
        return;
    BeginEdit(ribbonLabel(u"Width", value));
    for (CDiagramEntity* entity : Selected())
        entity->SetWidth(value);
    EndEdit();
}

void CDiagramEditor::SetHeight(int32_t value)
{
    if (!IsAnySelected())
        return;
    BeginEdit(ribbonLabel(u"Height", value));
    for (CDiagramEntity* entity : Selected())
        entity->SetHeight(value);
    EndEdit();
}

void CDiagramEditor::Cut()
{
    EndInteraction();
    // Copied before deleting, so the clipboard gets the entities while they still exist.
    m_container->CopySelected();
    m_container->DeleteSelected();
    RedrawWindow();
}

void CDiagramEditor::Copy()
{
    m_container->CopySelected();
}

void CDiagramEditor::Paste()
{
    EndInteraction();
    // The current selection is cleared before the clipboard's entities are added.
    m_container->UnselectAll();
    m_container->Paste();
    RedrawWindow();
}

void CDiagramEditor::PasteToPosition(CDiagramPoint point)
{
    EndInteraction();
    m_container->UnselectAll();
    m_container->PasteToPosition(point);
    RedrawWindow();
}

void CDiagramEditor::DuplicateSelected()
{
    // Works only with exactly one entity selected.
    if (GetSelectCount() != 1)
        return;
    EndInteraction();
    CDiagramEntity* original = GetSelectedObject();
    // The original is unselected only when the container made a copy, meaning it returned an index
    // of 0 or more.
    if (m_container->Duplicate(original) >= 0)
        original->Select(false); // the copy alone stays selected
    RedrawWindow();
}

void CDiagramEditor::Undo(int32_t steps)
{
    EndInteraction();
    // Stops early when the stack runs out. Both ribbon lists are then refreshed, because each step
    // can change both stacks.
    for (int32_t i = 0; i < steps && m_container->CanUndo(); ++i)
        m_container->Undo();
    m_container->UpdateUndoButtonList(m_container->GetUndoStack(), CommandId::EditUndo);
    m_container->UpdateUndoButtonList(m_container->GetRedoStack(), CommandId::EditRedo);
    RedrawWindow();
}

void CDiagramEditor::Redo(int32_t steps)
{
    EndInteraction();
    for (int32_t i = 0; i < steps && m_container->CanRedo(); ++i)
        m_container->Redo();
    m_container->UpdateUndoButtonList(m_container->GetUndoStack(), CommandId::EditUndo);
    m_container->UpdateUndoButtonList(m_container->GetRedoStack(), CommandId::EditRedo);
    RedrawWindow();
}

void CDiagramEditor::ReorderObject(int32_t index, int32_t target)
{
    EndInteraction();
    // A negative target removes the entity at index. Otherwise the two entities change places in
    // drawing order.
    if (target < 0)
        m_container->RemoveAt(index);
    else
        m_container->Swap(index, target);
    RedrawWindow();
}

void CDiagramEditor::ScaleObjects(const DiagramBounds& oldFrame, const DiagramBounds& newFrame, ScaleTargets targets)
{
    // Identical frames change nothing: no gesture is ended and nothing is marked modified.
    if (oldFrame.left == newFrame.left && oldFrame.top == newFrame.top && oldFrame.right == newFrame.right &&
        oldFrame.bottom == newFrame.bottom)
        return;
    EndInteraction();
    for (int32_t i = 0; i < m_container->GetSize(); ++i) {
        CDiagramEntity* entity = m_container->GetAt(i);
        // When scaling the selection, unselected entities and entities with a locked size are
        // skipped. When scaling all, every entity is scaled, locked or not.
        if (targets == ScaleTargets::Selected && (!entity->IsSelected() || entity->IsLocked(kLockSize)))
            continue;
        auto sx = [&](double x) { return scaleCoordinate(x, oldFrame.left, oldFrame.right, newFrame.left, newFrame.right); };
        auto sy = [&](double y) { return scaleCoordinate(y, oldFrame.top, oldFrame.bottom, newFrame.top, newFrame.bottom); };
        double left = sx(entity->GetLeft());
        double top = sy(entity->GetTop());
        double right = sx(entity->GetRight());
        double bottom = sy(entity->GetBottom());
        // A locked position keeps the left and top. The right and bottom shift by the same amount,
        // so the scaled size stays.
        if (entity->IsLocked(kLockPosition)) {
            right += entity->GetLeft() - left;
            bottom += entity->GetTop() - top;
            left = entity->GetLeft();
            top = entity->GetTop();
        }
        entity->SetRect(left, top, right, bottom);
    }
    // No earlier snapshot may undo the scaling half-way; the ribbon's lists go with them.
    if (targets == ScaleTargets::All)
        m_container->ForgetHistory();
    SetModified(true);
    RedrawWindow();
}

void CDiagramEditor::SaveToStrings(std::vector<std::u16string>& lines)
{
    // The paper line comes first and then one line for each entity in drawing order. The
    // container's modified mark is cleared after writing.
    lines.push_back(m_container->GetString());
    SaveEntitiesToStrings(lines);
    m_container->SetModified(false);
}

void CDiagramEditor::SaveEntitiesToStrings(std::vector<std::u16string>& lines) const
{
    for (int32_t i = 0; i < m_container->GetSize(); ++i)
        lines.push_back(m_container->GetAt(i)->GetString());
}

// Settings

void CDiagramEditor::SetPaperColour(gfx::Colour colour)
{
    // An unchanged colour skips the repaint; the other setters always repaint.
    if (colour == m_paperColour)
        return;
    m_paperColour = colour;
    RedrawWindow();
}

void CDiagramEditor::SetOutsideColour(gfx::Colour colour)
{
    if (colour == m_outsideColour)
        return;
    m_outsideColour = colour;
    RedrawWindow();
}

void CDiagramEditor::SetGridVisible(Toggle visible)
{
    m_gridVisible = visible == Toggle::On;
    RedrawWindow();
}

void CDiagramEditor::SetGridStyle(gfx::LineStyle style)
{
    m_gridStyle = style;
    RedrawWindow();
}

void CDiagramEditor::SetGridSize(CDiagramPoint step)
{
    m_gridStep = step;
    RedrawWindow();
}

void CDiagramEditor::SetGridColour(gfx::Colour colour)
{
    m_gridColour = colour;
    RedrawWindow();
}

void CDiagramEditor::SetMarginsVisible(Toggle visible)
{
    m_marginsVisible = visible == Toggle::On;
    RedrawWindow();
}

void CDiagramEditor::SetMargins(const DiagramMargins& margins)
{
    m_margins = margins;
    RedrawWindow();
}

void CDiagramEditor::SetMarginColour(gfx::Colour colour)
{
    m_marginColour = colour;
    RedrawWindow();
}

CDiagramMenu& CDiagramEditor::GetPopupMenu()
{
    // The menu is made on first use and kept for the editor's lifetime.
    if (!m_menu)
        m_menu = std::make_unique<CDiagramMenu>();
    return *m_menu;
}
