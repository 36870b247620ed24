/*
 * Works out where a slider's parts lie from its SliderSettings. Layout narrows the rectangle
 * across the track by the outer tick inset and any thumb overhang, giving the face and the thumb's
 * region. It then sizes the thumb from the region and the thumb picture's aspect, and places it at
 * the minimum's end or at a click. TickBands, TickLayout and Channel all take a layout Layout
 * made, so Layout comes first. Every product is taken in 64 bits and saturated to 32.
 */
#include "editor/objects/sliders/CSliderGeometry.h"

#include <algorithm>

namespace {

bool onNearSide(SliderTickAlignment alignment)
{
    return alignment == SliderTickAlignment::TopLeft || alignment == SliderTickAlignment::Dual;
}

bool onFarSide(SliderTickAlignment alignment)
{
    return alignment == SliderTickAlignment::BottomRight || alignment == SliderTickAlignment::Dual;
}

// Multiplies before dividing in 64 bits, so a large extent times a percent cannot overflow. A
// divisor of 200 yields half the percent.
int32_t percentOf(int64_t extent, int64_t percent, int64_t divisor)
{
    return saturated32(extent * percent / divisor);
}

} // namespace

int32_t CSliderGeometry::CrossExtent(const gfx::Rect& rect) const
{
    return IsVertical(m_settings.direction) ? rect.width() : rect.height();
}

int32_t CSliderGeometry::TrackLength(const gfx::Rect& rect) const
{
    return IsVertical(m_settings.direction) ? rect.height() : rect.width();
}

int32_t CSliderGeometry::OuterInset(int32_t cross) const
{
    if (m_settings.placement != TickPlacement::Outer)
        return 0;
    // Half the offset plus half the tick size, each rounded down on its own. For example, cross
    // 40, offset 10 and size 20 give 2 + 4 = 6.
    return percentOf(cross, m_settings.tickOffset, 200) + percentOf(cross, m_settings.tickSize, 200);
}

gfx::Rect CSliderGeometry::Narrowed(const gfx::Rect& rect, int32_t nearInset, int32_t farInset) const
{
    gfx::Rect narrowed = rect;
    if (IsVertical(m_settings.direction)) {
        narrowed.left += nearInset;
        narrowed.right -= farInset;
    } else {
        narrowed.top += nearInset;
        narrowed.bottom -= farInset;
    }
    return narrowed;
}

SliderLayout CSliderGeometry::Layout() const
{
    const SliderSettings& s = m_settings;
    const bool vertical = IsVertical(s.direction);
    const int32_t cross = CrossExtent(s.rect);
    const int32_t k = OuterInset(cross);
    const int64_t thumbSize = s.thumbSize;
    // A thumb above 100 % keeps the full cross extent while the track shrinks beside it.
    const int32_t overhang = thumbSize > kFullPercent ? saturated32((thumbSize - kFullPercent) * cross / thumbSize / 2) : 0;
    // The overhang for T 150 and cross 60 is 50·60/150/2 = 10. Sides that carry ticks take the
    // larger of this and k; other sides take only the overhang.
    const int32_t inset = std::max(k, overhang);

    SliderLayout layout;
    layout.face = s.rect;
    // Without outer ticks or a thumb above 100 % the face stays the whole rectangle.
    if (thumbSize > kFullPercent || k > 0)
        layout.face = Narrowed(s.rect, onNearSide(s.alignment) ? inset : overhang, onFarSide(s.alignment) ? inset : overhang);
    // The region loses only the part of k that the overhang does not already cover. k 6 with
    // overhang 10 gives 0; k 6 with overhang 0 gives 6.
    const int32_t regionInset = std::max(k - overhang, 0);
    layout.region = Narrowed(s.rect, onNearSide(s.alignment) ? regionInset : 0, onFarSide(s.alignment) ? regionInset : 0);

    // Without a thumb picture the thumb is the whole object and has no margin.
    layout.thumb = s.rect;
    // The length below divides by the picture's width or height, so both must be positive to go
    // on.
    if (!s.thumbPicture || s.thumbPicture->width <= 0 || s.thumbPicture->height <= 0)
        return layout;

    const int64_t regionWidth = std::max(layout.region.width(), 0);
    const int64_t regionHeight = std::max(layout.region.height(), 0);
    // The thumb takes T % of the region's cross extent, at most all of it, and its length follows
    // the picture's aspect. Region height 40, T 60 and a 30×20 picture give cross 24 and length
    // 24·30/20 = 36.
    const int64_t thumbPercent = std::min<int64_t>(thumbSize, kFullPercent);
    const int64_t crossSize = (vertical ? regionWidth : regionHeight) * thumbPercent / kFullPercent;
    const int64_t length = vertical ? crossSize * s.thumbPicture->height / s.thumbPicture->width
                                    : crossSize * s.thumbPicture->width / s.thumbPicture->height;

    const int64_t track = TrackLength(s.rect);
    // At least half the thumb's length, so the thumb stays inside the track at either extreme.
    int64_t margin = std::max<int64_t>(s.channelOffset, length / 2);
    // The panel moves the thumb over the track less both margins: keep at least a pixel.
    const int64_t widest = std::max<int64_t>((track - 1) / 2, 0);
    // A track of 11 allows a margin of at most 5, which leaves 1 pixel of travel.
    if (margin > widest) {
        margin = widest;
        layout.marginCut = true;
    }
    layout.margin = saturated32(margin);

    // Directions 2 and 4 hold the minimum at the far end.
    int64_t centre = StartOf(s.direction) == TrackStart::Far ? track - margin : margin;
    if (s.click) {
        const int64_t distance = vertical ? int64_t(s.click->y) - s.rect.top : int64_t(s.click->x) - s.rect.left;
        // The inner max keeps the upper bound from falling below the lower one, as std::clamp
        // requires.
        centre = std::clamp<int64_t>(distance, margin, std::max(margin, track - margin));
    }
    // Half the unused percent on each side centres the thumb across the region. Height 40 and T 60
    // give 8, so the thumb spans 8 to 32.
    const int64_t across = (kFullPercent - thumbPercent) * (vertical ? regionWidth : regionHeight) / 200;
    if (vertical) {
        // The region is only narrowed across the track, so its along edge equals the rectangle's
        // and centre can be added to it directly.
        const int64_t left = layout.region.left + across, top = layout.region.top + centre - length / 2;
        layout.thumb = {saturated32(left), saturated32(top), saturated32(left + crossSize), saturated32(top + length)};
    } else {
        const int64_t left = layout.region.left + centre - length / 2, top = layout.region.top + across;
        layout.thumb = {saturated32(left), saturated32(top), saturated32(left + length), saturated32(top + crossSize)};
    }
    return layout;
}

std::vector<SliderTickBand> CSliderGeometry::TickBands(const SliderLayout& layout) const
{
    const SliderSettings& s = m_settings;
    std::vector<SliderTickBand> bands;
    if (s.tickSize <= 0)
        return bands;
    const bool vertical = IsVertical(s.direction);
    // Inner ticks lie within the face moved to the picture's origin; outer ones lie within the
    // whole picture.
    const gfx::Rect whole = gfx::Rect::fromSize(0, 0, s.rect.width(), s.rect.height());
    const gfx::Rect base =
        s.placement == TickPlacement::Inner ? layout.face.translated(-s.rect.left, -s.rect.top) : whole;

    // Along the track the band leaves the margins free. Its far ends, along and across,
    // are exclusive edges, the middle taken between them.
    const int32_t start = (vertical ? base.top : base.left) + layout.margin;
    const int32_t end = (vertical ? base.bottom : base.right) - layout.margin;
    const int64_t nearEdge = vertical ? base.left : base.top;
    const int64_t farEdge = vertical ? base.right : base.bottom;
    const int64_t cross = CrossExtent(base);
    // The depth is half the tick size percent of the cross extent, and the gap is half the offset
    // percent.
    const int64_t depth = cross * s.tickSize / 200;
    const int64_t gap = int64_t(s.tickOffset) * cross / 200;
    const int64_t middle = (nearEdge + farEdge) / 2;
    const bool inner = s.placement == TickPlacement::Inner;

    const auto add = [&](int64_t nearSide, int64_t farSide, SliderTickAlignment alignment) {
        bands.push_back({start, end, saturated32(nearSide), saturated32(farSide), alignment});
    };
    switch (s.alignment) {
    case SliderTickAlignment::Centre: {
        // A quarter on each side, so the band is depth wide and centred on the middle line. Cross
        // 40 and size 20 give middle−2 to middle+2.
        const int64_t half = cross * s.tickSize / 400;
        add(middle - half, middle + half, SliderTickAlignment::Centre);
        break;
    }
    case SliderTickAlignment::TopLeft:
    case SliderTickAlignment::BottomRight:
    case SliderTickAlignment::Dual:
        // Dual adds both a TopLeft and a BottomRight band. Inner bands start gap away from the
        // middle line and grow outward; outer bands lie against the borders.
        if (onNearSide(s.alignment)) {
            if (inner)
                add(middle - depth - gap, middle - gap, SliderTickAlignment::TopLeft);
            else
                add(nearEdge, nearEdge + depth, SliderTickAlignment::TopLeft);
        }
        if (onFarSide(s.alignment)) {
            if (inner)
                add(middle + gap, middle + gap + depth, SliderTickAlignment::BottomRight);
            else
                add(farEdge - depth, farEdge, SliderTickAlignment::BottomRight);
        }
        break;
    }
    return bands;
}

LinearTickLayout CSliderGeometry::TickLayout(const SliderTickBand& band) const
{
    const bool farStart = StartOf(m_settings.direction) == TrackStart::Far;
    LinearTickLayout layout;
    layout.axis = IsVertical(m_settings.direction) ? TickAxis::Vertical : TickAxis::Horizontal;
    // alongEnd is exclusive, so the range stops one pixel before it.
    layout.length = std::max(band.alongEnd - band.alongStart - 1, 0);
    layout.origin = farStart ? band.alongEnd : band.alongStart;
    layout.sense = farStart ? TickSense::Backward : TickSense::Forward;
    layout.nearEdge = band.nearEdge;
    layout.farEdge = band.farEdge;
    // Bands carry only TopLeft, Centre or BottomRight, so Dual never arrives here.
    layout.alignment = band.alignment == SliderTickAlignment::Centre        ? TickAlignment::Centre
                       : band.alignment == SliderTickAlignment::BottomRight ? TickAlignment::BottomRight
                                                                            : TickAlignment::TopLeft;
    return layout;
}

gfx::Rect CSliderGeometry::Channel(const SliderLayout& layout, int32_t width) const
{
    if (width <= 0)
        return {};
    // The face is only narrowed across the track, so after the move its along start is 0 and its
    // bottom or right equals the track's length. For a face 100 long, margin 10 and across 6 to 34
    // with width 4, the channel is x 10, length 80, y 18.
    const gfx::Rect face = layout.face.translated(-m_settings.rect.left, -m_settings.rect.top);
    const int32_t margin = layout.margin;
    if (IsVertical(m_settings.direction))
        return gfx::Rect::fromSize((face.left + face.right) / 2 - width / 2, margin, width, face.bottom - 2 * margin);
    return gfx::Rect::fromSize(margin, (face.top + face.bottom) / 2 - width / 2, face.right - 2 * margin, width);
}
