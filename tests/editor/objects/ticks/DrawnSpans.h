#pragma once
// Where a picture holds drawn pixels, across or along a scale: the runs of rows (or
// columns) with any pixel that is not clear, as "first-last" spans joined by commas, over
// the whole picture or at one column (or row) of it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gfx/Surface.h"

namespace vx::test {

enum class SpanAxis { Rows, Columns };

inline std::string DrawnSpans(const gfx::Surface& picture, SpanAxis axis, std::optional<int32_t> at = std::nullopt)
{
    const bool rows = axis == SpanAxis::Rows;
    const int32_t count = rows ? picture.height() : picture.width();
    const int32_t other = rows ? picture.width() : picture.height();
    const auto drawn = [&](int32_t i) {
        for (int32_t j = at.value_or(0); j < (at ? *at + 1 : other); ++j)
            if ((rows ? picture.pixel(j, i) : picture.pixel(i, j)) != 0)
                return true;
        return false;
    };
    std::string spans;
    int32_t first = -1;
    for (int32_t i = 0; i <= count; ++i) {
        const bool here = i < count && drawn(i);
        if (here && first < 0)
            first = i;
        if (!here && first >= 0) {
            if (!spans.empty())
                spans.append(",");
            spans.append(std::to_string(first)).append("-").append(std::to_string(i - 1));
            first = -1;
        }
    }
    return spans;
}

} // namespace vx::test
