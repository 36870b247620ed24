#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editor/objects/buttons/CGlowEllipse.h"
#include "platform/gfx/PixelArithmetic.h"
#include "platform/gfx/Surface.h"

namespace {

TEST(CGlowEllipse, StopsFollowTheTransparency)
{
    EXPECT_EQ(CGlowEllipse::StopsFor(0), (CGlowEllipse::Stops{15, 175, 255}));
    EXPECT_EQ(CGlowEllipse::StopsFor(128), (CGlowEllipse::Stops{7, 87, 127}));
    EXPECT_EQ(CGlowEllipse::StopsFor(255), (CGlowEllipse::Stops{0, 0, 0}));
    // Outside 0..255 the transparency is clamped.
    EXPECT_EQ(CGlowEllipse::StopsFor(-40), CGlowEllipse::StopsFor(0));
    EXPECT_EQ(CGlowEllipse::StopsFor(900), CGlowEllipse::StopsFor(255));
}

TEST(CGlowEllipse, BlendRunsFromTheRimToAnOffCentrePoint)
{
    const CGlowEllipse::Ellipse e{0, 0, 40, 40};
    const CGlowEllipse::Stops stops{16, 176, 255};
    // Centre 15 below the middle: full there, the rim's alpha on the rim in every direction.
    EXPECT_DOUBLE_EQ(CGlowEllipse::AlphaAt(e, 20, 35, stops, 20, 35), 255);
    EXPECT_NEAR(CGlowEllipse::AlphaAt(e, 20, 35, stops, 20, 0), 16, 1e-9);
    EXPECT_NEAR(CGlowEllipse::AlphaAt(e, 20, 35, stops, 0, 20), 16, 1e-9);
    EXPECT_NEAR(CGlowEllipse::AlphaAt(e, 20, 35, stops, 20, 40), 16, 1e-9);
    // Half-way from the centre to the top rim is the middle stop.
    EXPECT_NEAR(CGlowEllipse::AlphaAt(e, 20, 35, stops, 20, 17.5), 176, 1e-9);
    // A quarter of the way from the rim lies between rim and middle.
    EXPECT_NEAR(CGlowEllipse::AlphaAt(e, 20, 35, stops, 20, 8.75), 96, 1e-9);
}

TEST(CGlowEllipse, FillProbesCentreRimAndOutside)
{
    gfx::Surface surface(40, 40);
    CGlowEllipse::Fill(surface.pixels(), {0, 0, 40, 40}, 20, 35, 0x0000FF, CGlowEllipse::StopsFor(0));
    // The centre is the opaque colour (red, stored as 0xBBGGRR 0x0000FF).
    EXPECT_EQ(surface.pixel(20, 35), 0xFFFF0000u);
    // Near the top rim only the faint rim alpha, and the corners stay empty.
    EXPECT_LT(surface.pixel(20, 1) >> 24, 40u);
    EXPECT_GT(surface.pixel(20, 1) >> 24, 0u);
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}})
        EXPECT_EQ(surface.pixel(x, y), 0u) << x << "," << y;
    // Brighter towards the centre along the middle column.
    EXPECT_LT(surface.pixel(20, 5) >> 24, surface.pixel(20, 20) >> 24);
    EXPECT_LT(surface.pixel(20, 20) >> 24, surface.pixel(20, 34) >> 24);
    // The colour stays red, premultiplied.
    const uint32_t middle = surface.pixel(20, 20);
    EXPECT_EQ(middle >> 16 & 0xFF, middle >> 24);
    EXPECT_EQ(middle & 0xFFFF, 0u);
}

TEST(CGlowEllipse, NothingIsDrawnForNoAreaOrOffThePicture)
{
    gfx::Surface surface(10, 10);
    CGlowEllipse::Fill(surface.pixels(), {0, 0, 0, 10}, 0, 5, 0xFFFFFF, CGlowEllipse::StopsFor(0));
    CGlowEllipse::Fill(surface.pixels(), {2, 2, 5, -1}, 4, 1, 0xFFFFFF, CGlowEllipse::StopsFor(0));
    CGlowEllipse::Fill(surface.pixels(), {50, 50, 10, 10}, 55, 55, 0xFFFFFF, CGlowEllipse::StopsFor(0));
    CGlowEllipse::Fill(gfx::PixelBuffer{}, {0, 0, 10, 10}, 5, 5, 0xFFFFFF, CGlowEllipse::StopsFor(0));
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(surface.pixel(x, y), 0u);
    // Partly off the picture: the part on it is drawn, nothing is written outside.
    CGlowEllipse::Fill(surface.pixels(), {-5, -5, 20, 20}, 5, 5, 0xFFFFFF, CGlowEllipse::StopsFor(0));
    EXPECT_EQ(surface.pixel(5, 5), 0xFFFFFFFFu);
}

// Every pixel tested at all sixteen of its sub-samples, as the fill is defined.
void fillSampleBySample(const gfx::PixelBuffer& target, const CGlowEllipse::Ellipse& e, double centreX, double centreY,
                        uint32_t colorRef, CGlowEllipse::Stops stops)
{
    const uint32_t rgb = gfx::Colour::fromColorRef(colorRef & 0xFFFFFF).argb & 0xFFFFFF;
    for (int32_t py = 0; py < target.height; ++py) {
        for (int32_t px = 0; px < target.width; ++px) {
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = (px - 0.5 + (sx + 0.5) / 4 - (e.x + e.width / 2)) / (e.width / 2);
                    const double dy = (py - 0.5 + (sy + 0.5) / 4 - (e.y + e.height / 2)) / (e.height / 2);
                    covered += dx * dx + dy * dy <= 1.0 ? 1 : 0;
                }
            if (covered == 0)
                continue;
            const double alpha = CGlowEllipse::AlphaAt(e, centreX, centreY, stops, px, py) * covered / 16;
            const uint32_t a = uint32_t(std::lround(std::clamp(alpha, 0.0, 255.0)));
            if (a != 0)
                target.row(py)[px] = gfx::blendOver(gfx::premultiplyArgb(a << 24 | rgb), target.row(py)[px]);
        }
    }
}

TEST(CGlowEllipse, EveryPixelIsCoveredAsItsSixteenSubSamplesSay)
{
    struct Case {
        CGlowEllipse::Ellipse ellipse;
        double centreX, centreY;
    };
    // Whole and fractional places, thin and round, off-centre, larger than the picture.
    const Case cases[] = {
        {{0, 0, 40, 40}, 20, 35},     {{0.25, 0.75, 37.5, 21.125}, 18, 10}, {{3, 1, 1, 30}, 3.5, 16},
        {{2, 2, 33, 0.5}, 18, 2.25},  {{-7.5, -3, 60, 45}, 22, 20},         {{10.3, 4.9, 17.7, 23.1}, 19.1, 16.4},
        {{0, 0, 2, 2}, 1, 1},
    };
    for (const Case& c : cases) {
        gfx::Surface fast(48, 40), reference(48, 40);
        CGlowEllipse::Fill(fast.pixels(), c.ellipse, c.centreX, c.centreY, 0x30A0FF, CGlowEllipse::StopsFor(20));
        fillSampleBySample(reference.pixels(), c.ellipse, c.centreX, c.centreY, 0x30A0FF, CGlowEllipse::StopsFor(20));
        int differing = 0;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 48; ++x)
                differing += fast.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.ellipse.x << "," << c.ellipse.y << " " << c.ellipse.width << "x" << c.ellipse.height;
    }
}

} // namespace
