// Bar graphs and meters as the page view shows them, with their range running up and down.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <memory>
#include <numbers>

#include "editor/document/CPropertyBase.h"
#include "tests/editor/views/page/PageViewHarness.h"
#include "tests/support/editor/FakeTheme.h"

namespace {

using vx::test::PageViewHarness;

constexpr int32_t kColorBar = 13;
constexpr int32_t kMeter = 14;
// The fake theme's dial, its colour (the needle's: red 0x56, green 0x34, blue 0x12), the
// default tick colour and the default gradient's ends.
constexpr QRgb kDial = qRgb(0x20, 0x40, 0x80);
constexpr QRgb kNeedle = qRgb(0x56, 0x34, 0x12);
constexpr QRgb kTick = qRgb(0x00, 0xFF, 0xFF);
constexpr QRgb kYellow = qRgb(0xFF, 0xFF, 0x00);
constexpr QRgb kRed = qRgb(0xFF, 0x00, 0x00);

bool near(QRgb pixel, QRgb wanted, int tolerance = 12)
{
    return vx::test::NearColour(pixel, wanted, tolerance);
}

void set(CEditorObject& object, std::u16string_view caption, std::u16string_view value)
{
    CPropertyBase* property = object.FindAnyProperty(caption);
    ASSERT_NE(property, nullptr) << std::string(caption.begin(), caption.end());
    property->SetValue(CPropertyValue(value));
}

class ScaleObjectsPageView : public testing::Test {
protected:
    void SetUp() override
    {
        themes.Add(u"Aqua");
        h->project.Settings().grid = false;
        // Meters of 100 x 100 and bars of 30 x 100 (growing from the bottom), rising then inverted.
        CEditorObject* inverted[2] = {};
        for (const int32_t left : {20, 140}) {
            CEditorObject& meter = h->AddObject(kMeter, left, 20, 100, 100);
            set(meter, u"Needle type", u"Shape");
            inverted[0] = &meter;
        }
        for (const int32_t left : {260, 300})
            inverted[1] = &h->AddObject(kColorBar, left, 20, 30, 100);
        for (CEditorObject* object : inverted) {
            set(*object, u"Minimum value", u"100");
            set(*object, u"Maximum value", u"0");
        }
        h->Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(h->frame.data()));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (int32_t index = 0; index < 4; ++index)
                if (!h->Object(index).HasPreview())
                    return false;
            return true;
        }));
        h->View().GetCanvas().viewport()->update();
        QCoreApplication::processEvents();
        shown = h->View().GetCanvas().viewport()->grab().toImage();
    }
    void TearDown() override { h.reset(); }

    // The canvas pixel of a point in an object's own coordinates.
    QRgb at(int32_t index, int32_t x, int32_t y)
    {
        const CDiagramRect rect = h->Object(index).GetRect();
        const CDiagramRect screen = h->Canvas().VirtualToScreen({rect.left + x, rect.top + y, rect.left + x + 1, rect.top + y + 1});
        return shown.pixel(screen.left, screen.top);
    }
    // Pixels of an object of that size near a colour.
    int count(int32_t index, QSize size, QRgb colour)
    {
        int found = 0;
        for (int32_t y = 0; y < size.height(); ++y)
            for (int32_t x = 0; x < size.width(); ++x)
                found += near(at(index, x, y), colour, 40);
        return found;
    }
    // The meter's pixel 20 from the centre at an angle in degrees, measured from straight
    // down and growing clockwise.
    QRgb onNeedle(int32_t index, double degrees)
    {
        const double a = degrees * std::numbers::pi / 180;
        return at(index, int32_t(50 - 20 * std::sin(a)), int32_t(50 + 20 * std::cos(a)));
    }

    vx::test::FakeThemes themes;
    vx::test::PreviewWorker previews;
    std::unique_ptr<PageViewHarness> h = std::make_unique<PageViewHarness>();
    QImage shown;
};

} // namespace

// The preview needle points at 0: the minimum, at the start (60 degrees), of 0 .. 100, and
// the maximum, at the end (300 degrees), of 100 .. 0. Only the rising dial has ticks.
TEST_F(ScaleObjectsPageView, AnInvertedMetersNeedlePointsAtZeroFromTheOtherEnd)
{
    EXPECT_TRUE(near(onNeedle(0, 60), kNeedle));
    EXPECT_TRUE(near(onNeedle(0, 300), kDial));
    EXPECT_TRUE(near(onNeedle(1, 300), kNeedle));
    EXPECT_TRUE(near(onNeedle(1, 60), kDial));
    EXPECT_GT(count(0, {100, 100}, kTick), 10);
    EXPECT_EQ(count(1, {100, 100}, kTick), 0);
}

// Both bars show their full body from the bottom, the first gradient colour at the
// minimum's end; only the rising one has ticks.
TEST_F(ScaleObjectsPageView, AnInvertedBarShowsTheSameBodyWithoutTicks)
{
    for (const int32_t index : {2, 3}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(near(at(index, 20, 98), kYellow, 30));
        EXPECT_TRUE(near(at(index, 20, 1), kRed, 30));
        if (index == 2)
            EXPECT_GT(count(index, {30, 100}, kTick), 10);
        else
            EXPECT_EQ(count(index, {30, 100}, kTick), 0);
        for (int32_t y = 0; y < 100; y += 7)
            EXPECT_EQ(at(index, 20, y), at(2, 20, y)) << y;
    }
}
