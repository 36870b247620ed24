/*
 * Places a bar graph's body and tick band inside the object's rectangle and describes how ticks
 * run along a band. TickBand and Area both work from the same clamped tick size, so centred outer
 * ticks get a band in the middle that matches the gap Area's split leaves in the body. TickLayout
 * turns a band into a drawer layout that starts at the near or far end, depending on direction.
 */
#include "editor/objects/scales/CBarGraphGeometry.h"

#include <algorithm>

namespace {

// Inner ticks keep this far from the bar's edge.
constexpr int32_t kInnerEdgeGap = 2;

} // namespace

CBarGraphGeometry::CBarGraphGeometry(const gfx::Rect& rect, int32_t direction, const BarGraphTickSettings& ticks)
    : m_rect(rect), m_direction(direction), m_ticks(ticks)
{
    m_ticks.size = std::clamp(m_ticks.size, 0, 90);
}

std::optional<gfx::Rect> CBarGraphGeometry::TickBand(BarTickAlignment alignment) const
{
    if (!m_ticks.show || m_ticks.size <= 0)
        return std::nullopt;
    if (alignment == BarTickAlignment::Dual)
        return m_rect;
    const int64_t c = CrossExtent();
    const int64_t gap = m_ticks.outer ? 0 : kInnerEdgeGap;
    // Everything but the ticks' own width is cut away. With cross extent 100, size 40 and outer
    // ticks, cut is 100 - 0 - 20 - 1 = 79, which leaves a 21-pixel band. Inner ticks cut 77 and
    // sit 2 pixels in.
    const int64_t cut = c - gap - m_ticks.size * c / 200 - 1;
    if (cut <= 0)
        return std::nullopt;
    int64_t nearCut = gap;
    int64_t farCut = cut;
    if (alignment == BarTickAlignment::BottomRight) {
        nearCut = cut;
        farCut = gap;
    } else if (alignment == BarTickAlignment::Centre) {
        // Centre splits the cut evenly: with cut 79 each side loses 39, which leaves a 22-pixel
        // band in the middle.
        nearCut = cut / 2;
        farCut = cut / 2;
    }
    gfx::Rect band = m_rect;
    if (IsVertical()) {
        band.left += int32_t(nearCut);
        band.right -= int32_t(farCut);
    } else {
        band.top += int32_t(nearCut);
        band.bottom -= int32_t(farCut);
    }
    return band;
}

BarArea CBarGraphGeometry::Area() const
{
    if (!TickBand() || !m_ticks.outer)
        return {m_rect, 0};
    const int64_t c = CrossExtent();
    const BarTickAlignment a = m_ticks.alignment;
    if (a == BarTickAlignment::Centre)
        return {m_rect, int32_t(c * m_ticks.size / 400 + 1)};
    const auto k = int32_t(c * m_ticks.size / 200);
    // The body gives up k pixels on the side the ticks take. For Dual neither test matches, so
    // both sides lose k.
    const int32_t nearCut = a == BarTickAlignment::BottomRight ? 0 : k;
    const int32_t farCut = a == BarTickAlignment::TopLeft ? 0 : k;
    gfx::Rect area = m_rect;
    if (IsVertical()) {
        area.left += nearCut;
        area.right -= farCut;
    } else {
        area.top += nearCut;
        area.bottom -= farCut;
    }
    return {area, 0};
}

LinearTickLayout CBarGraphGeometry::TickLayout(const gfx::Rect& band, BarTickAlignment alignment) const
{
    LinearTickLayout layout;
    layout.alignment = TickAlignment(std::clamp(int32_t(alignment), 0, 2));
    // Directions 2 and 4 fill from the far end, so the origin is the bottom or right edge and
    // ticks count backward.
    const bool fromFarEnd = m_direction == 2 || m_direction == 4;
    layout.sense = fromFarEnd ? TickSense::Backward : TickSense::Forward;
    // From the far end the minimum stands on the band's exclusive edge and the range one
    // pixel short of the near edge.
    if (IsVertical()) {
        layout.axis = TickAxis::Vertical;
        layout.length = band.height() - 1;
        layout.origin = fromFarEnd ? band.bottom : band.top;
        layout.nearEdge = band.left;
        layout.farEdge = band.right;
    } else {
        layout.axis = TickAxis::Horizontal;
        layout.length = band.width() - 1;
        layout.origin = fromFarEnd ? band.right : band.left;
        layout.nearEdge = band.top;
        layout.farEdge = band.bottom;
    }
    return layout;
}
