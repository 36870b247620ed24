// Widgets of a built target run by the engine's own application on a clock the test sets:
// what their tags make them show, and the actions their triggers run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/primitives/DBaseObject_Graph.h"
#include "engine/render/DBitmap.h"
#include "engine/render/DPixelLoops.h"
#include "engine/widgets/DCompositeObject_Bargraph.h"
#include "engine/widgets/DCompositeObject_Meter.h"
#include "engine/widgets/DCompositeObject_Trend.h"
#include "tests/support/engine/DActionTestHarness.h"
#include "tests/support/engine/WidgetRecords.h"

using namespace action_test;

namespace {

constexpr int32_t kPageWidth = 160, kPageHeight = 80;
constexpr uint32_t kBackground = 0xFF000000u;
const TagReference kLevel = local(10);
// What the alarm actions count in: the bar's high and low, the meter's high and low.
const TagReference kBarHigh = local(20), kBarLow = local(24), kMeterHigh = local(28), kMeterLow = local(32);

// Each alarm's "on" trigger adds 1 to its tag.
Script countAlarms(const TagReference& high, const TagReference& low)
{
    return {{TriggerNumber::HighAlarmOn, 0, {{ActionNumber::IncrementTag, {high, 1}}}},
            {TriggerNumber::LowAlarmOn, 0, {{ActionNumber::IncrementTag, {low, 1}}}}};
}

// A colour bar 100 pixels long growing to the right, and a meter turning three quarters
// of a turn, both from minimum to maximum on the level tag, alarms at 10 and 90.
std::vector<uint8_t> alarmPage(int32_t minimum, int32_t maximum)
{
    vx::test::TargetBuilder builder(kPageWidth, kPageHeight, 1);
    builder.page(uint32_t(target::PageType::Normal), -1, [&](vx::test::TargetBuilder::Page& page) {
        vx::test::BarGraphRecord bar;
        bar.words.bar = 0xFF00FF00u;
        bar.words.direction = uint32_t(target::GrowthDirection::Right);
        bar.tag = kLevel;
        bar.area = {0, 0, 100, 10};
        vx::test::MeterRecord meter;
        meter.words.needle = target::MeterWords::triangleNeedle(6, 20);
        meter.words.needleColour = 0xFFFF0000u;
        meter.words.direction = uint32_t(target::TurnDirection::Clockwise);
        meter.words.angles = target::packHalves(0, 270);
        meter.words.pivot = target::packHalves(24, 24);
        meter.words.needlePivot = target::packHalves(3, 16);
        meter.tag = kLevel;
        meter.area = {0, 16, 48, 64};
        const auto range = [&](auto& words) {
            words.minimum = minimum;
            words.maximum = maximum;
            words.lowLimit = 10;
            words.highLimit = 90;
        };
        range(bar.words);
        range(meter.words);
        vx::test::writeBarGraph(page, bar, [](auto& block) { writeScript(block, countAlarms(kBarHigh, kBarLow)); });
        vx::test::writeMeter(page, meter, [](auto& block) { writeScript(block, countAlarms(kMeterHigh, kMeterLow)); });
        page.backgroundColour(kBackground, kPageWidth, kPageHeight);
    });
    return builder.finish();
}

// Minimum 0 and maximum 100, or (the parameter) minimum 100 and maximum 0.
class AlarmActions : public ActionHarness, public testing::WithParamInterface<bool> {
protected:
    // The tag takes the value as the tags dialog would write it; the frames after run
    // what it triggers.
    void drive(int32_t level)
    {
        value(kLevel).setNumber(level);
        value(kLevel).markWritten();
        application.tick();
        application.tick();
    }
};

} // namespace

// The bar fills and the needle turns towards the maximum either way round, and both count
// their alarms alike, the limits being values.
TEST_P(AlarmActions, BarGraphAndMeterShowTheLevelAndCountTheirAlarms)
{
    struct Step {
        int32_t level;
        int32_t barRight[2];  // the bar's last column, rising and inverted
        double needle[2];     // the needle's position in range units
        int32_t highs, lows;  // alarms turned on so far
    };
    const Step steps[] = {
        {50, {50, 50}, {50, 50}, 0, 0},  {5, {5, 95}, {5, 95}, 0, 1},    {50, {50, 50}, {50, 50}, 0, 1},
        {95, {95, 5}, {95, 5}, 1, 1},    {120, {99, 0}, {100, 0}, 1, 1}, {50, {50, 50}, {50, 50}, 1, 1},
        {10, {10, 90}, {10, 90}, 1, 2},  {90, {90, 10}, {90, 10}, 2, 2}, {-30, {0, 99}, {0, 100}, 2, 3},
        {11, {11, 89}, {11, 89}, 2, 3},
    };
    const bool inverted = GetParam();
    load(inverted ? alarmPage(100, 0) : alarmPage(0, 100));
    auto* bar = dynamic_cast<DCompositeObject_Bargraph*>(&widget(0));
    auto* meter = dynamic_cast<DCompositeObject_Meter*>(&widget(1));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(bar->bar(), nullptr);
    drive(50);
    // Where the tag started (0) may have turned an alarm on already: count from here.
    for (const TagReference& count : {kBarHigh, kBarLow, kMeterHigh, kMeterLow})
        setNumber(count, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        drive(step.level);
        EXPECT_EQ(bar->bar()->visibleRect(), (DRect{0, 0, step.barRight[inverted], 9}));
        EXPECT_DOUBLE_EQ(meter->needleAngle(), step.needle[inverted] * meter->sweep() / 100);
        EXPECT_EQ(number(kBarHigh), step.highs);
        EXPECT_EQ(number(kBarLow), step.lows);
        EXPECT_EQ(number(kMeterHigh), step.highs);
        EXPECT_EQ(number(kMeterLow), step.lows);
    }
}

INSTANTIATE_TEST_SUITE_P(Range, AlarmActions, testing::Bool(),
                         [](const auto& info) { return info.param ? "100To0" : "0To100"; });

namespace {

constexpr int32_t kPlotLeft = 20, kPlotTop = 10, kPlotWidth = 40, kPlotHeight = 30;
constexpr uint32_t kLine = 0xFFFF0000u, kFrame = 0xFF101060u;

// A trend of 10 samples 4 pixels apart over a frame picture, sampling the level 10 times
// a second, drawn as lines, sweeping or scrolling.
std::vector<uint8_t> trendPage(uint32_t mode)
{
    vx::test::TargetBuilder builder(kPageWidth, kPageHeight, 1);
    const std::vector<uint32_t> frame(std::size_t(kPlotWidth) * kPlotHeight, kFrame);
    const uint32_t frameImage = builder.image(kPlotWidth, kPlotHeight, frame, target::ImageCompression::None);
    builder.page(uint32_t(target::PageType::Normal), -1, [&](vx::test::TargetBuilder::Page& page) {
        vx::test::TrendRecord trend;
        trend.words.frameImage = frameImage;
        trend.words.lineColour = kLine;
        trend.words.mode = mode;
        trend.words.sampleRate = 10;
        trend.words.step = 4;
        trend.words.minimum = 0;
        trend.words.maximum = 100;
        trend.words.lowLimit = 10;
        trend.words.highLimit = 90;
        trend.tag = kLevel;
        trend.plot = {kPlotLeft, kPlotTop, kPlotLeft + kPlotWidth, kPlotTop + kPlotHeight};
        trend.frameArea = trend.plot;
        vx::test::writeTrend(page, trend);
        page.backgroundColour(kBackground, kPageWidth, kPageHeight);
    });
    return builder.finish();
}

// The parameter is the trend's mode.
class TrendWindow : public ActionHarness, public testing::WithParamInterface<uint32_t> {
protected:
    TrendWindow() { parts.drawing = DDisplay_Null::Drawing::Software; }

    // Pixels of the plot where the window differs from the graph's own picture over the frame.
    int differences(const DBaseObject_Graph& graph)
    {
        const DBitmap* window = parts.display->targetBitmap();
        const DBitmap* own = graph.bitmap();
        if (!window || !own)
            return -1;
        int count = 0;
        for (int32_t y = 0; y < kPlotHeight; ++y) {
            const auto* shown = reinterpret_cast<const uint32_t*>(window->row(kPlotTop + y)) + kPlotLeft;
            const auto* drawn = reinterpret_cast<const uint32_t*>(own->row(y));
            for (int32_t x = 0; x < kPlotWidth; ++x)
                count += shown[x] != blendOver(drawn[x], kFrame);
        }
        return count;
    }
    // Lit pixels of the window's plot in column x.
    int litIn(int32_t x)
    {
        const DBitmap* window = parts.display->targetBitmap();
        int lit = 0;
        for (int32_t y = 0; y < kPlotHeight; ++y)
            lit += reinterpret_cast<const uint32_t*>(window->row(kPlotTop + y))[kPlotLeft + x] == kLine;
        return lit;
    }
};

} // namespace

// Samples that swing between the bottom and the top make steep lines: every column between
// two samples holds a part of one. After every sample, sweeping over the plot more than
// twice round or scrolling, the window shows the graph's own picture pixel for pixel.
TEST_P(TrendWindow, EverySampleReachesTheWindowWholeAsTheGraphDrewIt)
{
    const uint32_t mode = GetParam();
    load(trendPage(mode));
    auto* trend = dynamic_cast<DCompositeObject_Trend*>(&widget(0));
    ASSERT_NE(trend, nullptr);
    DBaseObject_Graph* graph = trend->graph();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->sampleCount(), 10u);
    application.tick();
    for (int sample = 0; sample < 24; ++sample) {
        SCOPED_TRACE(sample);
        value(kLevel).setNumber(sample % 2 ? 100 : 0);
        value(kLevel).markWritten();
        parts.platform->now += 100;
        application.tick();
        ASSERT_EQ(differences(*graph), 0);
    }
    application.tick(); // draws what the last frame sampled
    EXPECT_EQ(differences(*graph), 0);
    if (graph->style() != DBaseObject_Graph::Line)
        return;
    // Between two samples of the lines a steep line crosses every column.
    for (std::size_t i = 0; i + 1 < graph->sampleCount(); ++i) {
        if (!graph->sample(i).valid || !graph->sample(i + 1).valid)
            continue;
        for (int32_t x = int32_t(i) * 4 + 1; x < int32_t(i) * 4 + 4; ++x)
            EXPECT_GE(litIn(x), 2) << x;
    }
    if (trend->sweeps()) {
        // The blank sample at the cursor: nothing between its neighbours.
        const int32_t gap = int32_t(graph->cursorX());
        EXPECT_FALSE(graph->sample(graph->cursor()).valid);
        for (int32_t x = std::max(gap - 3, 0); x < std::min(gap + 4, kPlotWidth); ++x)
            EXPECT_EQ(litIn(x), 0) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Trend, TrendWindow,
                         testing::Values(target::TrendWords::kModeLine | target::TrendWords::kModeOverlapping,
                                         target::TrendWords::kModeLine, target::TrendWords::kModeOverlapping, 0u),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });
