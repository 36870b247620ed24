/*
 * Maps tag values to widget positions and back, wrapping to 32 bits as the panel does, and snaps
 * positions to the step.
 */
#include "engine/widgets/DScaledValue.h"

#include <cstdint>

#include "engine/primitives/DWidgetMath.h"

namespace {

// The low 32 bits, as the panel's 32-bit arithmetic leaves them.
int32_t lowWord(int64_t value)
{
    return int32_t(uint32_t(uint64_t(value)));
}

bool divides(int32_t factor)
{
    return factor != 1 && factor != 0;
}

} // namespace

int32_t DScaledValue::scaled(int64_t value) const
{
    // |value| < 2^32 and both factors < 2^31: the product fits in 64 bits.
    int64_t result = int64_t(lowWord(value));
    if (multiplier != 1)
        result *= multiplier;
    if (divides(divisor))
        result /= divisor;
    // Example: 250 with multiplier 3, divisor 2 and offset -10 gives 750 / 2 - 10 = 365;
    // unscaled(365) gives 375 x 2 / 3 = 250.
    return lowWord(result + offset);
}

int32_t DScaledValue::unscaled(int32_t value) const
{
    int64_t result = int64_t(value) - offset;
    if (divides(divisor))
        result *= divisor;
    if (divides(multiplier))
        result /= multiplier;
    return lowWord(result);
}

uint64_t DScaledValue::rounded(uint64_t position) const
{
    const uint64_t q = step;
    const uint64_t rest = position % q;
    if (rest == 0)
        return position;
    // Only a remainder over half a step rounds up, and only while that stays within the span: with
    // step 10, 47 becomes 50 but 45 becomes 40.
    if (2 * rest > q && position + (q - rest) <= span())
        return position + (q - rest);
    return position - rest;
}

uint64_t DScaledValue::positionOf(int64_t value) const
{
    // Measured from the minimum towards the maximum, whichever way that is.
    const int64_t distance = runsBack() ? int64_t(minimum) - value : value - minimum;
    if (distance < 0)
        return 0;
    // Beyond the maximum the span itself is rounded, so a span that is not a whole number of steps
    // lands on the step below it.
    if (uint64_t(distance) > span())
        return rounded(span());
    return rounded(uint64_t(distance));
}

int64_t DScaledValue::share(int64_t extent, uint64_t position) const
{
    const uint64_t whole = span();
    return whole ? mulDiv(extent, int64_t(position), int64_t(whole)) : 0;
}
