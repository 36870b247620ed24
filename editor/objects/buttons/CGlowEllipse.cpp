#include "editor/objects/buttons/CGlowEllipse.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/PixelArithmetic.h"

namespace {

// Sub-samples per pixel side for the rim's coverage.
constexpr int kSamples = 4;

// Far wider than the rounding of the test below: a pixel whose sub-samples all lie this
// much inside or outside the rim is counted whole without testing each one.
constexpr double kWholeMargin = 1e-9;

double rimMeasure(const CGlowEllipse::Ellipse& e, double x, double y)
{
    const double dx = (x - (e.x + e.width / 2)) / (e.width / 2);
    const double dy = (y - (e.y + e.height / 2)) / (e.height / 2);
    return dx * dx + dy * dy;
}

bool inside(const CGlowEllipse::Ellipse& e, double x, double y)
{
    return rimMeasure(e, x, y) <= 1.0;
}

// The smallest square of v over [low, high].
double leastSquare(double low, double high)
{
    if (low <= 0 && high >= 0)
        return 0;
    return std::min(low * low, high * high);
}

// How many of the pixel's sub-samples lie inside the ellipse. The measure is convex, so
// its largest value over the samples' square is at a corner; its smallest is bounded by
// the square's nearest point to the centre.
int coverage(const CGlowEllipse::Ellipse& e, int32_t px, int32_t py)
{
    constexpr double kStep = 1.0 / kSamples;
    const double first = -0.5 + 0.5 * kStep, last = -0.5 + (kSamples - 0.5) * kStep;
    const double x0 = px + first, x1 = px + last, y0 = py + first, y1 = py + last;
    const double widest = std::max({rimMeasure(e, x0, y0), rimMeasure(e, x1, y0), rimMeasure(e, x0, y1),
                                    rimMeasure(e, x1, y1)});
    if (widest <= 1.0 - kWholeMargin)
        return kSamples * kSamples;
    const double a = e.width / 2, b = e.height / 2;
    const double cx = e.x + a, cy = e.y + b;
    const double nearest = leastSquare((x0 - cx) / a, (x1 - cx) / a) + leastSquare((y0 - cy) / b, (y1 - cy) / b);
    if (nearest > 1.0 + kWholeMargin)
        return 0;
    int covered = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
            covered += inside(e, px - 0.5 + (sx + 0.5) * kStep, py - 0.5 + (sy + 0.5) * kStep) ? 1 : 0;
    return covered;
}

} // namespace

CGlowEllipse::Stops CGlowEllipse::StopsFor(int32_t transparency)
{
    const int32_t a = 255 - std::clamp(transparency, 0, 255);
    return {uint8_t(a >> 4), uint8_t((a * 176) >> 8), uint8_t(a)};
}

double CGlowEllipse::AlphaAt(const Ellipse& e, double centreX, double centreY, Stops stops, double x, double y)
{
    // The point lies on the rim scaled about the centre by s; the blend position is 1 - s.
    const double a = e.width / 2, b = e.height / 2;
    const double qx = (centreX - (e.x + a)) / a, qy = (centreY - (e.y + b)) / b;
    const double dx = (x - centreX) / a, dy = (y - centreY) / b;
    const double dd = dx * dx + dy * dy;
    double position = 1.0;
    if (dd > 0) {
        const double qd = qx * dx + qy * dy;
        const double qq = qx * qx + qy * qy;
        const double root = std::sqrt(std::max(qd * qd - dd * (qq - 1.0), 0.0));
        const double u = (-qd + root) / dd;   // the rim point is centre + u × (point - centre)
        position = u > 0 ? std::clamp(1.0 - 1.0 / u, 0.0, 1.0) : 0.0;
    }
    if (position < 0.5)
        return stops.rim + (stops.middle - stops.rim) * (position / 0.5);
    return stops.middle + (stops.centre - stops.middle) * ((position - 0.5) / 0.5);
}

void CGlowEllipse::Fill(const gfx::PixelBuffer& target, const Ellipse& e, double centreX, double centreY,
                        uint32_t colorRef, Stops stops)
{
    if (!target.isValid() || !(e.width > 0) || !(e.height > 0))
        return;
    const gfx::Rect box{int32_t(std::floor(e.x)), int32_t(std::floor(e.y)), int32_t(std::ceil(e.x + e.width)) + 1,
                        int32_t(std::ceil(e.y + e.height)) + 1};
    const gfx::Rect area = box.intersected({0, 0, target.width, target.height});
    if (area.isEmpty())
        return;
    const uint32_t rgb = gfx::Colour::fromColorRef(colorRef & 0xFFFFFF).argb & 0xFFFFFF;
    for (int32_t py = area.top; py < area.bottom; ++py) {
        uint32_t* row = target.row(py);
        for (int32_t px = area.left; px < area.right; ++px) {
            const int covered = coverage(e, px, py);
            if (covered == 0)
                continue;
            const double alpha = AlphaAt(e, centreX, centreY, stops, px, py) * covered / (kSamples * kSamples);
            const uint32_t a = uint32_t(std::lround(std::clamp(alpha, 0.0, 255.0)));
            if (a == 0)
                continue;
            row[px] = gfx::blendOver(gfx::premultiplyArgb(a << 24 | rgb), row[px]);
        }
    }
}
