/*
 * Tests the trend graph object's background and preview rendering by reading single pixels. The
 * GraphObject fixture creates an object of type 15 on a page, applies a style name and a plain
 * setup: border 0, ticks hidden and centred, full grid lines. Each test then changes a few
 * properties through Set and compares pixels from RenderBackground or RenderPreview with
 * premultiplied colours. Styles registered in the fixture's FakeThemes give the fill colour, and
 * an unregistered style falls back to black. ModeWord is checked against the two signal-type
 * properties.
 */
#include <gtest/gtest.h>

#include "editor/document/CObjectTypeTable.h"
#include "editor/document/CPropertyBase.h"
#include "editor/objects/sliders/CObjTrend.h"
#include "platform/gfx/Colour.h"
#include "tests/editor/objects/sliders/SliderTestThemes.h"
#include "tests/support/editor/FakeTheme.h"

namespace {

using vx::test::FakeThemes;

constexpr uint32_t kFill = 0x123456;   // the fake theme's colour, 0xBBGGRR
constexpr uint32_t kGrid = 10066176;    // the default "Grid color"

// Turns a 0xBBGGRR value and an alpha into the premultiplied form held by gfx::Surface pixels, so
// expectations compare directly with picture.pixel.
uint32_t premultiplied(uint32_t bbggrr, uint8_t alpha = 255)
{
    return gfx::Colour::fromColorRef(bbggrr, alpha).premultiplied();
}

class GraphObject : public ::testing::Test {
protected:
    // Each call replaces m_object, and the unique_ptr destroys the previous object. A reference
    // returned by an earlier Make is therefore dead after the next call, so looping tests take the
    // fresh reference every time.
    CObjTrend& Make(gfx::Rect rect, std::u16string_view style = u"Plain")
    {
        m_object = CEditorObject::CreateObject(15, &page);
        m_object->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        m_object->GetFormat().FindProperty(u"Style", u"Style name")->SetValue(CPropertyValue(style));
        // A plain plot: no border, no ticks, full grid lines.
        Set(u"Appearance", u"Border width", CPropertyValue(int32_t(0)));
        Set(u"Ticks & Labels", u"Show ticks", CPropertyValue(u"Hide"));
        Set(u"Ticks & Labels", u"Tick alignment", CPropertyValue(u"Center"));
        Set(u"Grids", u"Grid style", CPropertyValue(u"Full line"));
        return static_cast<CObjTrend&>(*m_object);
    }
    // Needs a prior Make, because m_object starts null. ASSERT_NE returns only from this void
    // helper, so a caption with no property fails the test while the caller carries on.
    void Set(std::u16string_view category, std::u16string_view caption, CPropertyValue value)
    {
        CPropertyBase* property = m_object->FindProperty(category, caption);
        ASSERT_NE(property, nullptr);
        property->SetValue(std::move(value));
    }

    FakeThemes themes;
    // The parent handed to CreateObject. It is declared before m_object, so it is destroyed after
    // the object.
    CSelectable page{kPageObjectType};

private:
    std::unique_ptr<CEditorObject> m_object;
};

// With horizontal grids off, vertical lines run back from the last column, 2 × 3 × 10 = 60 pixels
// apart: 199, 139, 79 and 19.
TEST_F(GraphObject, VerticalGridLinesFromThePlotsLastColumnEverySixtyPixels)
{
    themes.Add(u"Plain").frame = 0;
    CObjTrend& graph = Make({0, 0, 200, 100});
    Set(u"Grids", u"Show horizontal grids", CPropertyValue(u"Hide"));
    const gfx::Surface picture = graph.RenderBackground();
    // 2 samples a second, 3 pixels apart, a line every 10 seconds.
    for (const int32_t x : {199, 139, 79, 19}) {
        EXPECT_EQ(picture.pixel(x, 0), premultiplied(kGrid)) << x;
        EXPECT_EQ(picture.pixel(x, 99), premultiplied(kGrid)) << x;
        // The column just left of each line is fill at mid-height, so each line is one pixel wide
        // and spans the full height.
        EXPECT_EQ(picture.pixel(x - 1, 50), premultiplied(kFill)) << x;
    }
}

TEST_F(GraphObject, HiddenTicksStillGiveGridLinesAtTheLabels)
{
    themes.Add(u"Plain").frame = 0;
    CObjTrend& graph = Make({0, 0, 200, 100});
    Set(u"Grids", u"Show vertical grids", CPropertyValue(u"Hide"));
    const gfx::Surface picture = graph.RenderBackground();
    // Labels every 20 of 100 over 99 rows up from the last: rows 99, 80, 60, 40, 20, 0.
    for (const int32_t y : {99, 80, 60, 40, 20, 0})
        EXPECT_EQ(picture.pixel(50, y), premultiplied(kGrid)) << y;
    // Once "Show with ticks" is selected, row 90 (value 10) also gets a line, so that option draws
    // lines at more than the label positions.
    EXPECT_EQ(picture.pixel(50, 90), premultiplied(kFill));   // 10 is no label
    Set(u"Grids", u"Show horizontal grids", CPropertyValue(u"Show with ticks"));
    EXPECT_EQ(graph.RenderBackground().pixel(50, 90), premultiplied(kGrid));
}

// In a plot 9 wide, rows 99 and 0 carry labels in the 100-tall plot but stay fill colour at column
// 4, so no horizontal line is drawn at all.
TEST_F(GraphObject, APlotNineWideHasNoHorizontalGrid)
{
    themes.Add(u"Plain").frame = 0;
    CObjTrend& graph = Make({0, 0, 9, 100});
    Set(u"Grids", u"Show vertical grids", CPropertyValue(u"Hide"));
    const gfx::Surface picture = graph.RenderBackground();
    EXPECT_EQ(picture.pixel(4, 99), premultiplied(kFill));
    EXPECT_EQ(picture.pixel(4, 0), premultiplied(kFill));
}

// No theme is registered for "Nowhere", so the plot is black. Its alpha is 255 − 55 = 200 after
// the transparency is set.
TEST_F(GraphObject, AnUnknownStyleFillsThePlotBlack)
{
    CObjTrend& graph = Make({0, 0, 60, 40}, u"Nowhere");
    Set(u"Appearance", u"Transparency", CPropertyValue(int32_t(55)));
    Set(u"Grids", u"Show vertical grids", CPropertyValue(u"Hide"));
    Set(u"Grids", u"Show horizontal grids", CPropertyValue(u"Hide"));
    EXPECT_EQ(graph.RenderBackground().pixel(30, 20), premultiplied(0, 200));
}

TEST_F(GraphObject, DottedVerticalLinesUseTheHatch)
{
    themes.Add(u"Plain").frame = 0;
    CObjTrend& graph = Make({0, 0, 200, 100});
    Set(u"Grids", u"Show horizontal grids", CPropertyValue(u"Hide"));
    Set(u"Grids", u"Grid style", CPropertyValue(u"Dotted line"));
    const gfx::Surface picture = graph.RenderBackground();
    // The first 8 rows of column 199 hold both grid-coloured and other pixels, so a dotted line is
    // neither solid nor absent.
    bool light = false, grid = false;
    for (int32_t y = 0; y < 8; ++y) {
        light = light || picture.pixel(199, y) != premultiplied(kGrid);
        grid = grid || picture.pixel(199, y) == premultiplied(kGrid);
    }
    EXPECT_TRUE(light);
    EXPECT_TRUE(grid);
}

// At 20 % the band spans x 2 to 22 and the plot begins at 25, with rows 99 and 0 as the two value
// ends.
TEST_F(GraphObject, TicksOnTheValueAxisAtBothEnds)
{
    themes.Add(u"Plain").frame = 0;
    CObjTrend& graph = Make({0, 0, 200, 100});
    Set(u"Ticks & Labels", u"Show ticks", CPropertyValue(u"Show"));
    Set(u"Ticks & Labels", u"Tick alignment", CPropertyValue(u"Top/Left"));
    Set(u"Ticks & Labels", u"Tick size [%]", CPropertyValue(int32_t(20)));
    Set(u"Grids", u"Show vertical grids", CPropertyValue(u"Hide"));
    Set(u"Grids", u"Show horizontal grids", CPropertyValue(u"Hide"));
    const gfx::Surface picture = graph.RenderBackground();
    // Band from 2 to 23 (exclusive), rows 99 (minimum) to 0 (maximum); the plot starts at 25.
    const uint32_t tick = premultiplied(8388608);
    EXPECT_EQ(picture.pixel(5, 99), tick);
    EXPECT_EQ(picture.pixel(5, 0), tick);
    EXPECT_EQ(picture.pixel(5, 90), 0u);    // a short tick keeps to the far half
    EXPECT_EQ(picture.pixel(15, 90), tick);
    EXPECT_EQ(picture.pixel(30, 50), premultiplied(kFill));
    // Column 24 lies between the band's exclusive end 23 and the plot start 25, and nothing is
    // drawn there.
    EXPECT_EQ(picture.pixel(24, 50), 0u);
}

// A border as wide as the object or wider, up to the largest a stored value gives: no
// plot, no ticks and no grid lines are drawn, with ticks and grids on at every alignment.
TEST_F(GraphObject, ABorderWiderThanTheObjectLeavesNothingToDraw)
{
    themes.Add(u"Plain").frame = 0;
    for (const int32_t border : {50, 101, INT32_MAX})
        for (const char16_t* alignment : {u"Top/Left", u"Center", u"Bottom/Right"}) {
            // Traces the border and the alignment's first character code, so a failure names its
            // case.
            SCOPED_TRACE(testing::Message() << border << " " << int(alignment[0]));
            CObjTrend& graph = Make({0, 0, 200, 100});
            Set(u"Appearance", u"Border width", CPropertyValue(border));
            Set(u"Ticks & Labels", u"Show ticks", CPropertyValue(u"Show"));
            Set(u"Ticks & Labels", u"Tick alignment", CPropertyValue(alignment));
            Set(u"Ticks & Labels", u"Tick size [%]", CPropertyValue(int32_t(20)));
            Set(u"Grids", u"Show horizontal grids", CPropertyValue(u"Show with ticks"));
            const gfx::Surface picture = graph.RenderBackground();
            // ASSERT_EQ on pixels stops the whole test at the first drawn pixel instead of
            // reporting up to 20000 failures.
            ASSERT_EQ(picture.width(), 200);
            for (int32_t y = 0; y < picture.height(); ++y)
                for (int32_t x = 0; x < picture.width(); ++x)
                    ASSERT_EQ(picture.pixel(x, y), 0u) << x << ", " << y;
        }
}

// The cases show "Line" as static type setting 1 and "Overlapping" as dynamic type setting 64,
// combined as 1 + 64 = 65. The matching ignores case, as "line" and "OVERLAPPING" show.
TEST_F(GraphObject, SignalTypeFlags)
{
    CObjTrend& graph = Make({0, 0, 60, 40});
    const struct {
        std::u16string_view fixed, moving;
        uint32_t mode;
    } cases[] = {{u"Dot", u"Sliding", 0}, {u"Line", u"Overlapping", 65}, {u"line", u"Sliding", 1}, {u"Dot", u"OVERLAPPING", 64}};
    for (const auto& c : cases) {
        Set(u"Appearance", u"Static signal type", CPropertyValue(c.fixed));
        Set(u"Appearance", u"Dynamic signal type", CPropertyValue(c.moving));
        EXPECT_EQ(graph.ModeWord(), c.mode);
    }
}

// More than 150 pixels differ once the sample signal is drawn. With sample distance 0, the centre
// pixel matches the background.
TEST_F(GraphObject, ThePreviewAddsASampleSignalInsideThePlot)
{
    themes.Add(u"Plain").frame = 0;
    CObjTrend& graph = Make({0, 0, 200, 100});
    Set(u"Grids", u"Show vertical grids", CPropertyValue(u"Hide"));
    Set(u"Grids", u"Show horizontal grids", CPropertyValue(u"Hide"));
    const gfx::Surface background = graph.RenderBackground();
    const gfx::Surface preview = graph.RenderPreview();
    int changed = 0;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 200; ++x)
            changed += background.pixel(x, y) != preview.pixel(x, y);
    EXPECT_GT(changed, 150);
    Set(u"Behavior", u"Sample distance [pixels]", CPropertyValue(int32_t(0)));
    const gfx::Surface still = graph.RenderPreview();
    EXPECT_EQ(still.pixel(100, 50), background.pixel(100, 50));
}

} // namespace
