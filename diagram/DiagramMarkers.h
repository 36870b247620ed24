#pragma once
// Selection and paper markers as the page view draws them: black with a one-pixel white
// ring, so that they show on a page of any colour.

#include <span>

#include "platform/gfx/Rect.h"

namespace gfx {
class DeviceContext;
}

namespace DiagramMarkers {

// The markers filled black, each ringed in white; every ring is drawn before any marker,
// so that overlapping markers stay whole.
void DrawMarkers(gfx::DeviceContext& dc, std::span<const gfx::Rect> markers);
// A one-pixel black outline on the rectangle's inner edge (right and bottom the last
// pixels in), ringed in white just outside it.
void DrawOutline(gfx::DeviceContext& dc, const gfx::Rect& rect);

} // namespace DiagramMarkers
