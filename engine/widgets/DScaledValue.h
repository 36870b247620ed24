#pragma once
// How a scaled-value widget (bar graph, meter, slider, knob) maps tag values onto its own
// range: v x multiplier / divisor + offset, positions 0 to maximum - minimum, and steps.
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

    // maximum - minimum, or 0 when the maximum is not above the minimum: the bar graph and
    // the meter rise only.
    [[nodiscard]] uint64_t range() const
    {
        return maximum > minimum ? uint64_t(int64_t(maximum) - minimum) : 0;
    }
    // The distance between minimum and maximum either way round: a slider or knob whose
    // maximum lies below its minimum runs the other way over the same positions.
    [[nodiscard]] uint64_t span() const
    {
        const int64_t difference = int64_t(maximum) - minimum;
        return uint64_t(difference < 0 ? -difference : difference);
    }
    [[nodiscard]] bool runsBack() const { return maximum < minimum; }
    // Positions need a range and a step; a widget without them shows its minimum.
    [[nodiscard]] bool isUsable() const { return range() != 0 && step != 0; }
    // The same for a widget that also runs the other way.
    [[nodiscard]] bool isUsableEitherWay() const { return span() != 0 && step != 0; }
    // Rounds a position (0 to the span) to the nearest step, never past the span. Usable only.
    [[nodiscard]] uint64_t rounded(uint64_t position) const;
    // The position of a value: 0 short of the minimum, the span beyond the maximum, else
    // the value's distance from the minimum; then rounded. Usable (either way) only.
    [[nodiscard]] uint64_t positionOf(int64_t value) const;
    // The tag value a widget writes for a position: the minimum, position steps towards the maximum.
    [[nodiscard]] int32_t valueAt(uint64_t position) const
    {
        const int64_t distance = int64_t(position);
        return scaled(int64_t(minimum) + (runsBack() ? -distance : distance));
    }
};
