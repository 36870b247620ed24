/*
 * Checks how CCachedImage draws an image at a requested size through a kept, rescaled copy.
 * Drawing at the image's own size leaves the copy alone. Other sizes rebuild the copy from the
 * original, or, under StaleCopy::Allow, stretch a copy already made at another size, and only that
 * stretch makes DrawScaled return true. Each test starts from rgba.png loaded premultiplied by
 * SetUp and draws into one 20 by 20 surface. Any change to the image through Rescale, FromSurface,
 * Load, CopyTo or Unload must empty the copy.
 */
#include <gtest/gtest.h>

#include "foundation/image/CCachedImage.h"
#include "foundation/target/TargetImage.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Stale = CCachedImage::StaleCopy;

// Found beside this source, so the test runs from any folder and environment.
std::filesystem::path image(const std::string& name)
{
    // Two parent_path calls climb from tests/foundation to tests, where fixtures/images lives.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "images" / name;
}

// Takes only width pixels from each row, so any row padding is left out, and two images compare
// pixel for pixel.
std::vector<uint32_t> allPixels(const CWinFreeImage& picture)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < picture.height(); ++y)
        out.insert(out.end(), picture.pixels().row(y), picture.pixels().row(y) + picture.width());
    return out;
}

class CachedImageTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test runs on an unloaded picture.
    void SetUp() override { ASSERT_TRUE(picture.Load(image("rgba.png"), CWinFreeImage::LoadPremultiplied, 0)); }

    CCachedImage picture;
    // Larger than every in-range destination the tests draw to, so nothing they check is clipped.
    gfx::Surface surface{20, 20};
    // Declared after surface, so surface is already built when the context is made from it.
    gfx::DeviceContext dc{surface};
};

} // namespace

// Without a size, or at the image's own 4 by 3, no copy is made, even under Allow. Pixel (1,0)
// then shows the image's own opaque red second pixel, drawn unscaled.
TEST_F(CachedImageTest, OwnSizeNeverTouchesTheCopy)
{
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0));
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Allow, 0, 0, 4, 3));
    EXPECT_FALSE(picture.scaledCopy().isLoaded());
    EXPECT_EQ(surface.pixel(1, 0), 0xFFFF0000u);
}

// A copy made at 2 by 2 and then asked for at 9 by 7 must equal one rescale of the original to 9
// by 7. The twice-rescaled image below differs, which shows the comparison can tell the two apart.
TEST_F(CachedImageTest, CopyIsAlwaysRescaledFromTheOriginal)
{
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 2, 2));
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 9, 7));
    ASSERT_EQ(picture.scaledCopy().width(), 9);
    ASSERT_EQ(picture.scaledCopy().height(), 7);

    CWinFreeImage direct;
    ASSERT_TRUE(picture.CopyTo(direct));
    ASSERT_TRUE(direct.Rescale(9, 7));
    EXPECT_EQ(allPixels(picture.scaledCopy()), allPixels(direct));

    // What a copy of the copy would have given instead.
    CWinFreeImage twice;
    ASSERT_TRUE(picture.CopyTo(twice));
    ASSERT_TRUE(twice.Rescale(2, 2));
    ASSERT_TRUE(twice.Rescale(9, 7));
    EXPECT_NE(allPixels(twice), allPixels(direct));
    // The depth image comes along.
    ASSERT_NE(picture.scaledCopy().secondImage(), nullptr);
    EXPECT_EQ(picture.scaledCopy().secondImage()->width(), 9);
}

TEST_F(CachedImageTest, StaleCopyIsStretchedWhenAllowed)
{
    // An empty copy is made fresh even when a stale one would do.
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Allow, 0, 0, 2, 2));
    EXPECT_EQ(picture.scaledCopy().width(), 2);

    // A loaded copy of another size is stretched rather than rebuilt under Allow: the call returns
    // true and the copy stays 2 wide.
    EXPECT_TRUE(picture.DrawScaled(dc, Stale::Allow, 0, 0, 8, 6));
    EXPECT_EQ(picture.scaledCopy().width(), 2);

    // Refresh rebuilds the copy at 8 by 6 and reports no stretch.
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 8, 6));
    EXPECT_EQ(picture.scaledCopy().width(), 8);
    EXPECT_EQ(picture.scaledCopy().height(), 6);
}

TEST_F(CachedImageTest, DrawsTheCopyInsideTheDestination)
{
    gfx::Surface red(2, 2);
    for (int y = 0; y < 2; ++y)
        std::fill(red.pixels().row(y), red.pixels().row(y) + 2, 0xFFFF0000u);
    // A solid red 2 by 2 image makes every drawn pixel known. Drawn at (1,1) at 4 by 5, it must
    // cover exactly x 1 to 4 and y 1 to 5.
    ASSERT_TRUE(picture.FromSurface(red.pixels()));
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 1, 1, 4, 5));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 6;
            EXPECT_EQ(surface.pixel(x, y), inside ? 0xFFFF0000u : 0u) << x << "," << y;
        }
    }
    // A zero width draws nothing and reports no stretch.
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 0, 5));
}

TEST_F(CachedImageTest, ChangingTheImageDropsTheCopy)
{
    // A copy is made before each change, so each check after it shows that this change alone
    // emptied it. An ASSERT inside the lambda returns only from the lambda.
    auto drawSmall = [&] {
        ASSERT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 2, 2));
        ASSERT_TRUE(picture.scaledCopy().isLoaded());
    };
    drawSmall();
    ASSERT_TRUE(picture.Rescale(6, 6));
    EXPECT_FALSE(picture.scaledCopy().isLoaded());

    drawSmall();
    ASSERT_TRUE(picture.FromSurface(surface.pixels()));
    EXPECT_FALSE(picture.scaledCopy().isLoaded());

    drawSmall();
    ASSERT_TRUE(picture.Load(image("rgb24.bmp"), 0, 0));
    EXPECT_FALSE(picture.scaledCopy().isLoaded());

    drawSmall();
    CWinFreeImage other;
    ASSERT_TRUE(other.Load(image("palette.png"), 0, 0));
    // Copying another image into picture counts as a change too.
    ASSERT_TRUE(other.CopyTo(picture));
    EXPECT_FALSE(picture.scaledCopy().isLoaded());

    drawSmall();
    picture.Unload();
    EXPECT_FALSE(picture.scaledCopy().isLoaded());
    // An unloaded image has nothing to draw and reports no stretch.
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 2, 2));
}

// The image is first drawn at its own size into own, for reference. Then a width one past the
// chunk header's largest side is asked for three times. Each time the image itself is stretched,
// no copy is kept, and no stale stretch is reported.
TEST_F(CachedImageTest, ASizePastTheRescaleLimitIsStretchedFromTheImageAndIsNotStale)
{
    gfx::Surface own(20, 20);
    gfx::DeviceContext ownDc(own);
    ASSERT_FALSE(picture.DrawScaled(ownDc, Stale::Refresh, 0, 0));

    ASSERT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 2, 2));
    ASSERT_TRUE(picture.scaledCopy().isLoaded());
    // Wider than any copy may be: no copy is kept, and asking again would change nothing.
    const int tooWide = int(target::ImageChunkHeader::kMaxSide) + 1;
    for (int paint = 0; paint < 3; ++paint) {
        gfx::Surface wide(20, 20);
        gfx::DeviceContext wideDc(wide);
        EXPECT_FALSE(picture.DrawScaled(wideDc, Stale::Refresh, 0, 0, tooWide, 4)) << paint;
        EXPECT_FALSE(picture.scaledCopy().isLoaded()) << paint;
        EXPECT_EQ(wide.pixel(0, 0), own.pixel(0, 0)) << "the image itself, stretched";
    }
    // A size within the limit is rescaled again.
    EXPECT_FALSE(picture.DrawScaled(dc, Stale::Refresh, 0, 0, 9, 7));
    EXPECT_EQ(picture.scaledCopy().width(), 9);
}
