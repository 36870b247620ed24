/*
 * Draws the page view's markers and outlines on a device context, each with a one-pixel
 * contrasting ring. Every ring is drawn first and the dark mark goes over it, so the ring shows
 * only at the edge.
 */
#include "diagram/DiagramMarkers.h"

#include "platform/gfx/DeviceContext.h"

namespace {

constexpr gfx::Colour kMarker = gfx::Colour::fromArgb(0xFF000000);
constexpr gfx::Colour kRing = gfx::Colour::fromArgb(0xFFFFFFFF);

// Grows the rectangle by the given amount on every side; a value of 1 gives the one-pixel ring.
gfx::Rect inflated(const gfx::Rect& rect, int32_t by)
{
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

void outline(gfx::DeviceContext& dc, const gfx::Rect& rect, gfx::Colour colour)
{
    // The right and bottom corners sit one pixel in, so the outline covers the rectangle's last
    // column and row and not the pixel past them. The modulo joins the last corner back to the
    // first.
    const gfx::Point corners[] = {
        {rect.left, rect.top}, {rect.right - 1, rect.top}, {rect.right - 1, rect.bottom - 1}, {rect.left, rect.bottom - 1}};
    for (std::size_t i = 0; i < std::size(corners); ++i)
        dc.drawLine(corners[i], corners[(i + 1) % std::size(corners)], colour);
}

} // namespace

namespace DiagramMarkers {

void DrawMarkers(gfx::DeviceContext& dc, std::span<const gfx::Rect> markers)
{
    for (const gfx::Rect& marker : markers)
        dc.fillRect(inflated(marker, 1), kRing);
    for (const gfx::Rect& marker : markers)
        dc.fillRect(marker, kMarker);
}

void DrawOutline(gfx::DeviceContext& dc, const gfx::Rect& rect)
{
    outline(dc, inflated(rect, 1), kRing);
    outline(dc, rect, kMarker);
}

} // namespace DiagramMarkers
