#pragma once
// How a scaled-value widget (bar graph, meter, slider, knob) maps tag values onto its own
// range: v x multiplier / divisor + offset, positions 0 to |maximum - minimum|, and steps.
// A maximum below the minimum runs the widget the other way over the same positions.
// Products are taken in wide intermediates and kept to 32 bits at the end, as the panel
// computes them; the divisors that come from the file are checked by the callers through
// isUsable().

#include <cstdint>

struct DScaledValue {
    int32_t multiplier = 1;
    int32_t divisor = 1;
    int32_t offset = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    uint32_t step = 1;

    // v x multiplier / divisor + offset; a multiplier of 1 and a divisor of 1 or 0 are
    // skipped, the division truncates toward zero.
    [[nodiscard]] int32_t scaled(int64_t value) const;
    // The way back for a widget that writes its tag: divisor x (v - offset) / multiplier,
    // skipping a factor of 1 or 0 as scaled() does.
    [[nodiscard]] int32_t unscaled(int32_t value) const;

    // The distance between minimum and maximum either way round.
    [[nodiscard]] uint64_t span() const
    {
        const int64_t difference = int64_t(maximum) - minimum;
        return uint64_t(difference < 0 ? -difference : difference);
    }
    [[nodiscard]] bool runsBack() const { return maximum < minimum; }
    // Positions need a range and a step; a widget without them shows its minimum.
    [[nodiscard]] bool isUsable() const { return span() != 0 && step != 0; }
    // Rounds a position (0 to the span) to the nearest step, never past the span. Needs a
    // step (the bar graph's is 1).
    [[nodiscard]] uint64_t rounded(uint64_t position) const;
    // The position of a value: 0 short of the minimum, the span beyond the maximum, else
    // the value's distance from the minimum; then rounded. Needs a step; 0 without a range.
    [[nodiscard]] uint64_t positionOf(int64_t value) const;
    // extent x position / span: the part of a bar or a travel that a position covers; 0
    // without a range.
    [[nodiscard]] int64_t share(int64_t extent, uint64_t position) const;
    // The same part of a sweep, in its angle's unit.
    [[nodiscard]] double angleAt(double sweep, uint64_t position) const
    {
        const uint64_t whole = span();
        return whole ? double(position) * sweep / double(whole) : 0;
    }
    // The value a position stands for: position steps from the minimum towards the maximum.
    [[nodiscard]] int64_t valueOf(uint64_t position) const
    {
        const int64_t distance = int64_t(position);
        return int64_t(minimum) + (runsBack() ? -distance : distance);
    }
    // The tag value a widget writes for a position.
    [[nodiscard]] int32_t valueAt(uint64_t position) const { return scaled(valueOf(position)); }
};
