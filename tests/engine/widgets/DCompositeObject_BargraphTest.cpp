/*
 * Drives one bar graph widget through WidgetHarness. barPage builds a one-page target with a
 * single colour or image bar over a black background. Each test loads it, writes the value tag,
 * then reads the bar primitive's visibleRect, the project's dirty rectangles, the alarm state and
 * rendered pixels. The visible rectangle is inclusive on every side, so the 20 x 10 element runs
 * from (10, 10) to (29, 19). A bar's length is the truncated share of the element's width or
 * height that the scaled value covers between minimum and maximum. Tests that load several pages
 * call project.unload() first, because one harness serves every case.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/primitives/DBaseObject.h"
#include "engine/widgets/DCompositeObject_Bargraph.h"
#include "tests/support/engine/WidgetHarness.h"
#include "tests/support/engine/WidgetRecords.h"
#include "tests/support/TargetBuilder.h"

using namespace target;
using vx::test::TargetBuilder;

namespace {

// kValueTag is the local tag the bar reads, and setTag writes it in every test; the two colours
// are what pixel() is checked against after a render.
constexpr uint32_t kBackground = 0xFF000000u, kBarColour = 0xFF00FF00u, kValueTag = 4;
// The bar's element: 20 x 10 pixels from (10, 10).
constexpr int32_t kLeft = 10, kTop = 10, kRight = 30, kBottom = 20;

// Limits 10 and 90 are fixed here, so the alarm test can change only the range and see the alarm
// edges stay at those scaled values.
DCompositeObject_Bargraph::Words colourBar(uint32_t direction, int32_t minimum = 0, int32_t maximum = 100)
{
    DCompositeObject_Bargraph::Words words;
    words.bar = kBarColour;
    words.direction = direction;
    words.minimum = minimum;
    words.maximum = maximum;
    words.lowLimit = 10;
    words.highLimit = 90;
    return words;
}

// One bar graph (widget 0) over a black background; barImage, when given, makes it an image bar.
std::vector<uint8_t> barPage(DCompositeObject_Bargraph::Words words, std::span<const uint32_t> barImage = {})
{
    TargetBuilder builder(WidgetHarness::kWidth, WidgetHarness::kHeight, 1);
    // An image bar differs only in its widget type and in words.bar, which then holds the
    // builder's image of the element's size in place of the colour.
    const bool image = !barImage.empty();
    if (image)
        words.bar = builder.image(kRight - kLeft, kBottom - kTop, barImage);
    return WidgetHarness::finishPage(builder, kBackground, [&](TargetBuilder::Page& page) {
        vx::test::writeBarGraph(page, {image ? WidgetType::ImageBar : WidgetType::ColorBar, words,
                                       localTag(kValueTag), {kLeft, kTop, kRight, kBottom}});
    });
}

// bar() looks the widget up again on each call, so it still finds the bar after a case unloads and
// reloads the project.
class BargraphTest : public WidgetHarness {
protected:
    DCompositeObject_Bargraph* bar() { return expectWidget<DCompositeObject_Bargraph>(); }
};

} // namespace

TEST_F(BargraphTest, BarStripsFollowTheValueFromEachSide)
{
    struct Case {
        uint32_t direction;
        int32_t value;
        DRect visible;
    };
    // Direction 1 grows from the left edge, 2 from the right, 3 from the top and 4 from the
    // bottom. For example, 50 of 0..100 gives 10 of 20 columns, so direction 1 ends at 10 + 10 =
    // 20 and direction 2 starts at 29 - 10 = 19. Values past either end clamp to the full or the
    // one-column bar.
    const Case cases[] = {
        {1, 50, {10, 10, 20, 19}},
        {1, 0, {10, 10, 10, 19}},   // the minimum keeps one column at the start edge
        {1, -30, {10, 10, 10, 19}},
        {1, 100, {10, 10, 29, 19}},
        {1, 250, {10, 10, 29, 19}},
        {2, 50, {19, 10, 29, 19}},
        {3, 50, {10, 10, 29, 15}},
        {4, 50, {10, 14, 29, 19}},
        {4, 29, {10, 17, 29, 19}},  // trunc(10 x 0.29): 2 rows above the bottom one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.value);
        // The same harness runs every case, so the previous page must go before the next load.
        project.unload();
        ASSERT_EQ(load(barPage(colourBar(c.direction))), 0);
        setTag(kValueTag, c.value);
        // Checked before the pointer is used, so a page without a bar primitive fails here rather
        // than crashing on the next line.
        ASSERT_NE(bar()->bar(), nullptr);
        EXPECT_EQ(bar()->bar()->visibleRect(), c.visible);
        project.render();
        // The corners of visibleRect are drawn in the bar colour, which shows that the rectangle
        // includes its right and bottom edges.
        EXPECT_EQ(pixel(c.visible.left, c.visible.top), kBarColour);
        EXPECT_EQ(pixel(c.visible.right, c.visible.bottom), kBarColour);
        // Just past the bar's far edge lies the background.
        const int x = c.direction == 1 ? c.visible.right + 1 : c.direction == 2 ? c.visible.left - 1 : kLeft;
        // Directions 1 and 2 probe along row kTop and directions 3 and 4 along column kLeft, one
        // pixel past the far edge.
        const int y = c.direction == 3 ? c.visible.bottom + 1 : c.direction == 4 ? c.visible.top - 1 : kTop;
        // A full bar leaves no pixel past its far edge inside the element, so the probe would fall
        // outside and is skipped.
        if (x >= kLeft && x < kRight && y >= kTop && y < kBottom) {
            EXPECT_EQ(pixel(x, y), kBackground);
        }
    }
}

TEST_F(BargraphTest, AGrowingBarMarksOnlyTheStripThatChanged)
{
    ASSERT_EQ(load(barPage(colourBar(1))), 0);
    setTag(kValueTag, 50);
    project.render();
    setTag(kValueTag, 60);
    ASSERT_EQ(project.dirtyRectangles().size(), 1u);
    // From 50 to 60 the right edge moves from 20 to 10 + 12 = 22, so only columns 20..22 are
    // marked and the unchanged part of the bar is not redrawn.
    EXPECT_EQ(project.dirtyRectangles()[0], (DRect{20, 10, 22, 19}));
    project.render();
    EXPECT_EQ(pixel(22, 15), kBarColour);
    EXPECT_EQ(pixel(23, 15), kBackground);

    // An unchanged value must leave the dirty list empty, which shows the widget compares against
    // its last value before marking anything.
    setTag(kValueTag, 60); // the same value: nothing to redraw
    EXPECT_TRUE(project.dirtyRectangles().empty());
}

TEST_F(BargraphTest, ScaledValueDrivesTheBar)
{
    DCompositeObject_Bargraph::Words words = colourBar(1);
    words.multiplier = 2;
    words.divisor = 4;
    words.offset = 10; // 80 x 2 / 4 + 10 = 50
    ASSERT_EQ(load(barPage(words)), 0);
    setTag(kValueTag, 80);
    EXPECT_EQ(bar()->bar()->visibleRect(), (DRect{10, 10, 20, 19}));
}

TEST_F(BargraphTest, ImageBarShowsThePartOfItsPictureUnderTheBar)
{
    // Each pixel's red grows with x and its blue with y, so every pixel is distinct and a shifted
    // or scaled picture would fail the comparisons.
    std::array<uint32_t, 200> picture{};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture[std::size_t(y * 20 + x)] = 0xFF000000u | uint32_t(x * 10) << 16 | uint32_t(y * 20);
    ASSERT_EQ(load(barPage(colourBar(2), picture)), 0);
    // 25 of 20 columns is 5, so the bar starts at 29 - 5 = 24, which is why column 23 stays
    // background.
    setTag(kValueTag, 25); // the right edge and 5 columns left of it
    project.render();
    EXPECT_EQ(pixel(23, 12), kBackground);
    // Screen (24, 12) is picture column 24 - 10 = 14 in row 12 - 10 = 2: the picture stays in
    // place under the bar and is only cut, never moved or stretched.
    EXPECT_EQ(pixel(24, 12), picture[2 * 20 + 14]);
    EXPECT_EQ(pixel(29, 19), picture[9 * 20 + 19]);
}

// Minimum 100 and maximum 0: the bar grows from the edge its direction names as the value
// falls, full at 0 and empty at 100; values past either end stop there.
TEST_F(BargraphTest, AnInvertedRangeFillsTheBarTowardsItsMaximum)
{
    struct Case {
        uint32_t direction;
        int32_t value;
        DRect visible;
    };
    // The fraction runs from the minimum, so 25 in 100..0 covers (100 - 25) / 100 = 0.75 of the
    // width: 15 columns, ending at 25 for direction 1 and starting at 14 for direction 2. In rows,
    // 30 covers 7 rows: bottom 17 for direction 3 and top 12 for direction 4.
    const Case cases[] = {
        {1, 100, {10, 10, 10, 19}}, {1, 50, {10, 10, 20, 19}}, {1, 25, {10, 10, 25, 19}},
        {1, 0, {10, 10, 29, 19}},   {1, -40, {10, 10, 29, 19}}, {1, 130, {10, 10, 10, 19}},
        {2, 25, {14, 10, 29, 19}},  {3, 30, {10, 10, 29, 17}}, {4, 30, {10, 12, 29, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.value);
        project.unload();
        ASSERT_EQ(load(barPage(colourBar(c.direction, 100, 0))), 0);
        setTag(kValueTag, c.value);
        EXPECT_EQ(bar()->bar()->visibleRect(), c.visible);
        project.render();
        EXPECT_EQ(pixel(c.visible.left, c.visible.top), kBarColour);
        EXPECT_EQ(pixel(c.visible.right, c.visible.bottom), kBarColour);
    }
}

// The limits are in the scaled value's units whichever way the range runs, and with no
// range at all, where the bar rests at its minimum.
TEST_F(BargraphTest, AlarmsTestTheScaledValueWhateverTheRange)
{
    struct Step {
        int32_t value;
        bool low, high;
    };
    // Both limits are inclusive: 10 sets the low alarm and 11 clears it, 90 sets the high alarm
    // and 89 clears it. Values beyond the range still raise the alarms.
    const Step steps[] = {{50, false, false}, {10, true, false}, {11, false, false}, {90, false, true},
                          {89, false, false}, {-5, true, false}, {150, false, true}};
    for (const auto& [minimum, maximum] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{50, 50}}) {
        SCOPED_TRACE(testing::Message() << minimum << " " << maximum);
        project.unload();
        ASSERT_EQ(load(barPage(colourBar(1, minimum, maximum))), 0);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.value);
            setTag(kValueTag, step.value);
            EXPECT_EQ(bar()->alarms().lowActive(), step.low);
            EXPECT_EQ(bar()->alarms().highActive(), step.high);
            // With minimum equal to maximum there is no span to divide by, and the bar stays one
            // column wide whatever the value.
            if (minimum == maximum) {
                EXPECT_EQ(bar()->bar()->visibleRect(), (DRect{10, 10, 10, 19}));
            }
        }
    }
}

TEST_F(BargraphTest, AnUnknownDirectionLeavesBarAndAlarmsAlone)
{
    ASSERT_EQ(load(barPage(colourBar(7))), 0);
    setTag(kValueTag, 0);
    // The bar keeps its full loaded size, and value 0, below the low limit of 10, raises no alarm.
    EXPECT_EQ(bar()->bar()->visibleRect(), (DRect{10, 10, 29, 19}));
    EXPECT_FALSE(bar()->alarms().lowActive());
}
