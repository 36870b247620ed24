/*
 * Turns a tick generator's ticks into line segments across a band and draws them. Lines maps each
 * tick's position to a pixel along the axis, using the layout's origin and sense, and sizes each
 * line by its kind and the alignment. Draw takes those lines and clamps each one's position along
 * the axis into the context's clip before drawing it.
 */
#include "editor/objects/ticks/CLinearTickDrawer.h"

#include <algorithm>

std::vector<TickLine> CLinearTickDrawer::Lines(const TickScale& scale) const
{
    const LinearTickLayout& l = m_layout;
    // For example, with near 0 and far 20: mid is 10 and quarter is 5, so a centred short tick
    // runs from 4 to 16, TopLeft from 9 to 20 and BottomRight from 0 to 11.
    const int32_t mid = (l.nearEdge + l.farEdge) / 2;
    const int32_t quarter = (l.farEdge - l.nearEdge) / 4;
    int32_t shortFrom = mid - quarter - 1;
    int32_t shortTo = mid + quarter + 1;
    if (l.alignment == TickAlignment::TopLeft) {
        shortFrom = mid - 1;
        shortTo = l.farEdge;
    } else if (l.alignment == TickAlignment::BottomRight) {
        shortFrom = l.nearEdge;
        shortTo = mid + 1;
    }

    std::vector<TickLine> lines;
    // A negative length counts as 0.
    CTickGenerator ticks(scale, std::max(l.length, 0));
    for (Tick tick; ticks.Next(tick);) {
        const int64_t offset = l.sense == TickSense::Forward ? tick.position : -tick.position;
        // A backward sense subtracts the position; the sum is clamped to 32 bits so that a distant
        // tick cannot wrap around.
        const auto along = int32_t(std::clamp<int64_t>(l.origin + offset, INT32_MIN, INT32_MAX));
        const bool label = tick.kind == TickKind::Label;
        const int32_t from = label ? l.nearEdge : shortFrom;
        const int32_t to = label ? l.farEdge : shortTo;
        if (l.axis == TickAxis::Horizontal)
            lines.push_back({{along, from}, {along, to}, tick.kind});
        else
            lines.push_back({{from, along}, {to, along}, tick.kind});
    }
    return lines;
}

void CLinearTickDrawer::Draw(gfx::DeviceContext& dc, const CTickPen& pen, const TickScale& scale) const
{
    const gfx::Rect clip = dc.clipBox();
    const bool horizontal = m_layout.axis == TickAxis::Horizontal;
    const int32_t first = horizontal ? clip.left : clip.top;
    // last is kept at least first even for an empty clip, which keeps the clamp bounds in order.
    const int32_t last = std::max(first, (horizontal ? clip.right : clip.bottom) - 1);
    for (TickLine line : Lines(scale)) {
        int32_t& from = horizontal ? line.from.x : line.from.y;
        int32_t& to = horizontal ? line.to.x : line.to.y;
        // Both ends share the axis coordinate, so one clamp sets both: a tick at 100, in a clip
        // whose last column is 99, is drawn on 99.
        from = to = std::clamp(from, first, last);
        pen.DrawLine(dc, line.from, line.to);
    }
}
