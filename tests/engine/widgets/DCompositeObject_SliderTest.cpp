/*
 * Tests the slider widget by building a one-page target that holds a single slider, loading it
 * through the widget harness, and then driving it either by setting its tag or through pointer
 * events. sliderWords fills in the direction, margin and range. sliderPage turns those words and a
 * Layout into page bytes, optionally with pictures for the track, the focused track and the thumb.
 * Each table-driven case unloads the project before loading a fresh page, so no tag value or
 * pointer capture carries over between cases. The checks read back the written tag value, the
 * thumb's offset along its travel, and rendered pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/primitives/DBaseObject_UnscaledBitmap.h"
#include "engine/widgets/DCompositeObject_Slider.h"
#include "tests/support/engine/WidgetHarness.h"
#include "tests/support/engine/WidgetRecords.h"
#include "tests/support/TargetBuilder.h"

using namespace target;
using vx::test::TargetBuilder;

namespace {

// These opaque colours are compared against rendered pixels; kValueTag names the local tag that
// the slider both shows and writes.
constexpr uint32_t kBackground = 0xFF000000u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u,
                   kValueTag = 3;
// Every track is written visible and touchable; sliderPage adds the focus-tracking flag only when
// asked.
constexpr uint32_t kTouchable = kElementFlagVisible | kElementFlagTouchable;

// A horizontal track of 120 x 10 at (0, 20) with a margin of 10 (travel 100) and a thumb
// of 10 x 20 at the minimum; or a vertical one of 10 x 60 at (50, 0), margin 5 (travel 50),
// thumb 20 x 10.
struct Layout {
    DRect track, thumb; // exclusive right and bottom, as the builder takes them
    // Pixels kept free at each end of the track. The travel is the track's length less twice this:
    // 120 - 2 x 10 = 100 horizontally and 60 - 2 x 5 = 50 vertically.
    uint32_t margin;
};
// The horizontal thumb is centred on x = 10, the first travel position, so its left edge is 5.
constexpr Layout kHorizontal{{0, 20, 120, 30}, {5, 15, 15, 35}, 10};
constexpr Layout kVertical{{50, 0, 60, 60}, {45, 0, 65, 10}, 5};

// The margin goes into the travel word. Minimum and maximum may be inverted, which several tests
// use to count down along the track.
DThumbWidget::Words sliderWords(uint32_t direction, uint32_t margin, int32_t minimum = 0, int32_t maximum = 100)
{
    DThumbWidget::Words words;
    words.direction = direction;
    words.travel = margin;
    words.minimum = minimum;
    words.maximum = maximum;
    return words;
}

struct Pictures {
    bool tracked = false; // the track's focus-tracking flag
    bool images = false;  // a red track picture and a blue focused one
    bool thumb = false;   // a green thumb picture
};

// Pictures are sized to the track or thumb box so they cover it exactly, which lets pixel checks
// tell the track (red or blue), the thumb (green) and the background apart.
std::vector<uint8_t> sliderPage(DThumbWidget::Words words, const Layout& layout, uint32_t step,
                                Pictures pictures = {})
{
    TargetBuilder builder(WidgetHarness::kWidth, WidgetHarness::kHeight, 1);
    if (pictures.images) {
        const auto width = uint32_t(layout.track.right - layout.track.left);
        const auto height = uint32_t(layout.track.bottom - layout.track.top);
        std::vector<uint32_t> red(width * height, kRed), blue(width * height, kBlue);
        words.trackImage = builder.image(width, height, red);
        words.focusedTrackImage = builder.image(width, height, blue);
    }
    if (pictures.thumb) {
        const auto width = uint32_t(layout.thumb.right - layout.thumb.left);
        const auto height = uint32_t(layout.thumb.bottom - layout.thumb.top);
        words.thumbImage = builder.image(width, height, std::vector<uint32_t>(width * height, kGreen));
    }
    return WidgetHarness::finishPage(builder, kBackground, [&](TargetBuilder::Page& page) {
        vx::test::ThumbWidgetRecord slider;
        slider.words = words;
        slider.tag = localTag(kValueTag);
        slider.step = step;
        slider.thumb = layout.thumb;
        slider.track = layout.track;
        slider.trackFlags = kTouchable | (pictures.tracked ? kElementFlagFocusTracking : 0);
        vx::test::writeThumbWidget(page, slider);
    });
}

class SliderTest : public WidgetHarness {
protected:
    DCompositeObject_Slider* slider() { return expectWidget<DCompositeObject_Slider>(); }
    DPoint thumbAt() { return {slider()->thumb()->bounds().left, slider()->thumb()->bounds().top}; }
};

} // namespace

// With a maximum below the minimum the minimum stays at the track's start: a touch further
// along writes less.
TEST_F(SliderTest, DraggingSnapsToTheStepAndWritesTheTag)
{
    // Directions 1 and 2 use the horizontal layout and 3 and 4 the vertical one; the defaults give
    // the plain 0 to 100 range.
    struct Case {
        uint32_t direction;
        DPoint point;
        int32_t written;
        DPoint thumb;
        int32_t minimum = 0, maximum = 100;
    };
    // With step 5, x = 108 is 108 - 10 = 98 along a travel of 100 and rounds to 100. Direction 2
    // measures from the right end at 119 - 10 = 109, so x = 69 gives 40 and a thumb left edge of
    // 69 - 5 = 64.
    const Case cases[] = {
        {1, {108, 25}, 100, {105, 15}}, // 98 % of the travel snaps up to 100
        {1, {107, 25}, 95, {100, 15}},  // 97 % down to 95
        {1, {-30, 25}, 0, {5, 15}},
        {1, {400, 25}, 100, {105, 15}},
        {2, {69, 25}, 40, {64, 15}},    // from the right end: 109 - 40
        {3, {55, 30}, 50, {45, 25}},    // down from the top: 25 of 50 pixels
        {4, {55, 44}, 20, {45, 39}},    // up from the bottom end at 54
        {1, {10, 25}, 100, {5, 15}, 100, 0},  // at the start: the minimum
        {1, {35, 25}, 75, {30, 15}, 100, 0},  // a quarter along
        {1, {108, 25}, 0, {105, 15}, 100, 0}, // 98 % snaps to the maximum
        {1, {400, 25}, 0, {105, 15}, 100, 0},
        {1, {-30, 25}, 100, {5, 15}, 100, 0},
        {2, {69, 25}, 60, {64, 15}, 100, 0},
        {3, {55, 30}, 50, {45, 25}, 100, 0},
        {4, {55, 44}, 80, {45, 39}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.point.x << "," << c.point.y << " from " << c.minimum);
        // Unloading first means each case starts from a fresh page with no captured pointer and no
        // earlier tag value.
        project.unload();
        const Layout& layout = c.direction <= 2 ? kHorizontal : kVertical;
        ASSERT_EQ(load(sliderPage(sliderWords(c.direction, layout.margin, c.minimum, c.maximum), layout, 5)), 0);
        // Pressed on the track's middle and slid to the point, which may lie off the track.
        const DPoint middle{(layout.track.left + layout.track.right) / 2, (layout.track.top + layout.track.bottom) / 2};
        project.onPointerDown(middle);
        project.onPointerMove(c.point);
        project.onPointerUp(c.point);
        EXPECT_EQ(tag(kValueTag)->value().number(), c.written);
        EXPECT_EQ(thumbAt(), c.thumb);
        project.render();
    }
}

// With a maximum below the minimum the minimum stays at the track's start: the thumb
// moves on as the value falls.
TEST_F(SliderTest, TagValuesPlaceTheThumb)
{
    struct Case {
        int32_t minimum, maximum, value;
        int64_t offset;
    };
    // Step 5 rounds to the nearest multiple, so 52 shows as 50 and 53 as 55. Out-of-range values
    // clamp to an end. In the inverted rows, 75 sits 100 - 75 = 25 along.
    const Case cases[] = {
        {0, 100, 50, 50}, {0, 100, 52, 50}, {0, 100, 53, 55}, {0, 100, -10, 0}, {0, 100, 1000, 100},
        {100, 0, 100, 0}, {100, 0, 75, 25},  {100, 0, 52, 50},  {100, 0, 0, 100},  {100, 0, 150, 0}, {100, 0, -20, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " to " << c.maximum << ": " << c.value);
        project.unload();
        ASSERT_EQ(load(sliderPage(sliderWords(1, 10, c.minimum, c.maximum), kHorizontal, 5)), 0);
        setTag(kValueTag, c.value);
        EXPECT_EQ(slider()->thumbOffset(), c.offset);
        // The thumb's left edge is its place at the minimum, 5, plus the offset.
        EXPECT_EQ(thumbAt().x, 5 + c.offset);
    }
}

TEST_F(SliderTest, ItsOwnWriteComingBackDoesNotMoveTheThumb)
{
    ASSERT_EQ(load(sliderPage(sliderWords(1, 10), kHorizontal, 1)), 0);
    // The value is set and rendered first so that the later press is the only change.
    setTag(kValueTag, 10);
    project.render();
    // A press at x = 50 lies 40 into the travel, so with step 1 the slider writes 40 and marks the
    // value written.
    slider()->onPointerDown({50, 25});
    EXPECT_TRUE(tag(kValueTag)->value().isWritten());
    project.render();
    local.update(platform.now); // tells the slider of the value it wrote
    EXPECT_FALSE(tag(kValueTag)->value().isWritten());
    // The thumb is already at 40 when its own value comes back, so nothing is marked dirty for
    // redrawing.
    EXPECT_EQ(slider()->thumbOffset(), 40);
    EXPECT_TRUE(project.dirtyRectangles().empty());

    slider()->onPointerMove({50, 25}); // the same place: nothing written again
    EXPECT_FALSE(tag(kValueTag)->value().isWritten());
}

TEST_F(SliderTest, ScalingWritesForwardAndReadsBack)
{
    DThumbWidget::Words words = sliderWords(1, 10);
    words.multiplier = 2;
    words.offset = 10;
    ASSERT_EQ(load(sliderPage(words, kHorizontal, 1)), 0);
    slider()->onPointerDown({50, 25});
    EXPECT_EQ(tag(kValueTag)->value().number(), 90); // 40 x 2 + 10
    setTag(kValueTag, 50);                            // (50 - 10) / 2
    EXPECT_EQ(slider()->thumbOffset(), 20);
}

TEST_F(SliderTest, PressAndSlideThroughThePage)
{
    ASSERT_EQ(load(sliderPage(sliderWords(1, 10), kHorizontal, 1)), 0);
    // x = 60 is 60 - 10 = 50 into the travel of 100.
    project.onPointerDown({60, 25});
    EXPECT_EQ(tag(kValueTag)->value().number(), 50);
    project.onPointerMove({85, 40}); // off the track, still captured
    EXPECT_EQ(tag(kValueTag)->value().number(), 75);
    project.onPointerUp({85, 40});
    project.onPointerMove({20, 25}); // released: no drag
    EXPECT_EQ(tag(kValueTag)->value().number(), 75);
    project.render();
    // The thumb's left edge after the redraw is 5 + 75.
    EXPECT_EQ(thumbAt().x, 80);
}

TEST_F(SliderTest, NoStepNoRangeOrNoTravelShowsTheMinimumAndWritesNothing)
{
    struct Case {
        const char* name;
        DThumbWidget::Words words;
        uint32_t step;
    };
    // A margin of 60 on the 120-pixel track leaves 120 - 2 x 60 = 0 travel, and a margin of 90
    // leaves -60. Every case must keep the thumb at offset 0 and leave the set value 70 untouched
    // and unwritten.
    const Case cases[] = {
        {"step 0", sliderWords(1, 10), 0},
        {"range 0", sliderWords(1, 10, 40, 40), 5},
        {"travel 0", sliderWords(1, 60), 5},
        {"travel below 0", sliderWords(1, 90), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.unload();
        ASSERT_EQ(load(sliderPage(c.words, kHorizontal, c.step)), 0);
        setTag(kValueTag, 70);
        EXPECT_EQ(slider()->thumbOffset(), 0);
        slider()->onPointerDown({100, 25});
        slider()->onPointerMove({110, 25});
        EXPECT_EQ(tag(kValueTag)->value().number(), 70);
        EXPECT_FALSE(tag(kValueTag)->value().isWritten());
        project.render();
    }
}

TEST_F(SliderTest, FocusedTrackPictureFollowsTheFocusWhenTracked)
{
    // Both settings load the same red and blue pictures, so only the focus-tracking flag decides
    // whether focus swaps the track picture.
    for (const bool tracked : {true, false}) {
        SCOPED_TRACE(tracked);
        project.unload();
        ASSERT_EQ(load(sliderPage(sliderWords(1, 10), kHorizontal, 1, {tracked, true})), 0);
        project.render();
        EXPECT_EQ(pixel(60, 22), kRed);
        // setFocus reports 1 both when gaining and when losing focus here.
        EXPECT_EQ(slider()->setFocus(1), 1);
        project.render();
        EXPECT_EQ(pixel(60, 22), tracked ? kBlue : kRed);
        EXPECT_EQ(slider()->setFocus(0), 1);
        project.render();
        EXPECT_EQ(pixel(60, 22), kRed);
    }
}

TEST_F(SliderTest, AMovedThumbLeavesWhatLiesUnderItsOldPlace)
{
    struct Case {
        const char* name;
        uint32_t direction;
        const Layout& layout;
        std::vector<ThumbMove> moves;
    };
    const Case cases[] = {
        {"horizontal", 1, kHorizontal, {{false, 50, {}}, {true, 0, {20, 25}}, {true, 0, {100, 25}}, {false, 0, {}}}},
        {"vertical", 3, kVertical, {{false, 80, {}}, {true, 0, {55, 10}}, {false, 40, {}}}},
    };
    // Each case's moves go to expectThumbMovesLeaveNoTrace together with the colour expected
    // beneath the thumb.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.unload();
        ASSERT_EQ(load(sliderPage(sliderWords(c.direction, c.layout.margin), c.layout, 1, {false, true, true})), 0);
        project.render();
        const DRect track = c.layout.track;
        // The thumb over the track over the background.
        expectThumbMovesLeaveNoTrace(c.moves, kValueTag, [&] { return slider()->thumb(); }, kGreen, [&](int x, int y) {
            // Red inside the track's exclusive bounds and background elsewhere, matching the
            // full-size red track picture.
            return x >= track.left && x < track.right && y >= track.top && y < track.bottom ? kRed : kBackground;
        });
    }
}

TEST_F(SliderTest, ASlideOverAnInvertedRangeWritesOnlyValuesInsideIt)
{
    struct Case {
        int32_t minimum, maximum;
    };
    // The ranges include the widest inverted one, whose span INT_MAX - INT_MIN does not fit in 32
    // bits, and a span of one at the bottom of the int32 range.
    const Case cases[] = {{100, 0}, {7, -3}, {INT_MAX, INT_MIN}, {INT_MIN + 1, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " to " << c.maximum);
        project.unload();
        ASSERT_EQ(load(sliderPage(sliderWords(1, 10, c.minimum, c.maximum), kHorizontal, 1)), 0);
        // The first move lands before the track's start, so the thumb goes to the start and the
        // minimum is written.
        project.onPointerDown({60, 25});
        project.onPointerMove({-20, 25});
        EXPECT_EQ(tag(kValueTag)->value().number(), c.minimum);
        // Kept as 64-bit so comparisons against the extreme bounds cannot overflow.
        int64_t last = c.minimum;
        // Sweeping one pixel at a time from before the track's start to past its end, every
        // written value must stay between the two ends and never rise.
        for (int32_t x = -20; x <= 140; ++x) {
            project.onPointerMove({x, 25});
            const int64_t value = tag(kValueTag)->value().number();
            ASSERT_LE(value, c.minimum) << x;
            ASSERT_GE(value, c.maximum) << x;
            ASSERT_LE(value, last) << x;
            last = value;
            project.render();
        }
        // Releasing at 140, beyond the end, leaves the maximum written and the thumb at the full
        // travel of 100.
        project.onPointerUp({140, 25});
        EXPECT_EQ(tag(kValueTag)->value().number(), c.maximum);
        EXPECT_EQ(slider()->thumbOffset(), 100);
    }
}
