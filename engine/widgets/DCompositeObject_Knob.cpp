/*
 * Holds the geometry of a knob's thumb on a circular track. layout turns the words' start and end
 * degrees into a start angle and a positive sweep, finds the dial's centre, and finds the thumb's
 * top-left when centred there. place moves the thumb to the angle for a position on a circle of
 * radius travel. positionAt does the reverse, turning a point into a position. forgetPlace clears
 * the cached angle so the next place always moves the thumb.
 */
#include "engine/widgets/DCompositeObject_Knob.h"

#include <cmath>

#include "engine/primitives/DBaseObject_UnscaledBitmap.h"
#include "engine/primitives/DWidgetMath.h"

namespace {
// No position gives this angle, so the first value after show always moves the thumb.
constexpr double kUnsetAngle = 10000.0;
} // namespace

void DCompositeObject_Knob::layout(const Words& words)
{
    m_start = radiansOf(words.startDegrees());
    m_sweep = radiansOf(words.endDegrees()) - m_start;
    // Example: start 270° and end 90° give -π, then π. Equal start and end give a full turn.
    if (m_sweep <= 0)
        m_sweep += kFullTurn;
    if (m_direction == kCounterclockwise)
        m_sweep = kFullTurn - m_sweep;
    m_radius = words.travel;
    const DRect dial = m_track->bounds(), thumb = m_thumb->bounds();
    const int64_t x = dial.left + (dial.width() >> 1), y = dial.top + (dial.height() >> 1);
    m_centre = {toCoordinate(x), toCoordinate(y)};
    // place adds the circle's offset to this origin.
    m_origin = {toCoordinate(x - (thumb.width() >> 1)), toCoordinate(y - (thumb.height() >> 1))};
}

void DCompositeObject_Knob::forgetPlace()
{
    m_angle = kUnsetAngle;
}

void DCompositeObject_Knob::place(uint64_t position)
{
    double angle = m_scale.angleAt(m_sweep, position);
    if (m_direction == kCounterclockwise)
        angle = kFullTurn - angle;
    if (angle == m_angle)
        return;
    m_angle = angle;
    const double turned = angle + m_start;
    // At turned 0 the thumb sits radius below the centre along y; sin and cos carry it round from
    // there.
    m_thumb->moveTo({toCoordinate(int64_t(m_origin.x) - toCoordinate(std::sin(turned) * m_radius)),
                     toCoordinate(int64_t(m_origin.y) + toCoordinate(std::cos(turned) * m_radius))});
}

std::optional<uint64_t> DCompositeObject_Knob::positionAt(DPoint point) const
{
    // A sweep that is not positive, NaN included, gives no position.
    if (!(m_sweep > 0))
        return std::nullopt;
    // Inverts place's offsets, so 0 falls where place puts turned 0.
    double angle = std::atan2(double(m_centre.x) - point.x, double(point.y) - m_centre.y) - m_start;
    angle = std::fmod(angle, kFullTurn);
    if (angle < 0)
        angle += kFullTurn;
    if (m_direction == kCounterclockwise)
        angle = kFullTurn - angle;
    // Past the end: the nearer end of the sweep.
    if (angle > m_sweep)
        angle = angle < m_sweep / 2 + kFullTurn / 2 ? m_sweep + 0.000001 : 0;
    const double span = double(m_scale.span());
    const double position = std::min(std::trunc(angle * span / m_sweep), span);
    return m_scale.rounded(uint64_t(position));
}
