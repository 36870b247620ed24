/*
 * Paints the editor into an off-screen surface the size of its client area and checks single
 * pixels against the colours expected for the grid, margins, paper markers, selection handles,
 * rubber band and pan marker. Each test sets the paper and client sizes, switches options, drives
 * the editor by selection or mouse calls, then paints and probes. The fixture declares the host
 * first, so it is installed before the container and editor are built and removed after they are
 * destroyed.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Surface.h"
#include "tests/diagram/editor/EditorTestSupport.h"

using namespace diagramtest;

namespace {

// Expected wherever nothing is drawn, inside the paper as well as outside it.
constexpr uint32_t kOutside = 0xFFA0A0A0;
constexpr uint32_t kGrid = 0xFFC0C0C0;
constexpr uint32_t kMargin = 0xFF8080FF; // 0xFF8080 as a Windows colour: blue 0xFF
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

struct Probe {
    int32_t x, y;
    uint32_t pixel;
};

class Paint : public testing::Test {
protected:
    // The paper size goes into the container before Create, so the editor starts over a container
    // that already has it.
    void setUp(CDiagramPoint client, CDiagramPoint paper)
    {
        container.SetPaperSize(paper.x, paper.y);
        editor.Create(&container, nullptr, client);
    }
    gfx::Surface paint()
    {
        // After OnSize this is the new client size, which makes the zoomed surface 70 by 50.
        const CDiagramPoint client = editor.GetViewport().GetClientSize();
        gfx::Surface surface(client.x, client.y);
        gfx::DeviceContext dc(surface);
        editor.Paint(dc);
        return surface;
    }
    void expectPixels(const gfx::Surface& surface, std::initializer_list<Probe> probes)
    {
        // Each failing probe reports its coordinates so the mismatching pixel can be identified.
        for (const Probe& p : probes)
            EXPECT_EQ(surface.pixel(p.x, p.y), p.pixel) << "at " << p.x << "," << p.y;
    }
    CDiagramEntity& add(double l, double t, double r, double b)
    {
        auto entity = makeEntity(l, t, r, b);
        // The reference is taken before the unique_ptr is moved away, because the pointer is empty
        // after the move.
        CDiagramEntity& added = *entity;
        editor.AddObject(std::move(entity));
        return added;
    }

    RecordingHost host;
    CDiagramEntityContainer container;
    CDiagramEditor editor;
};

} // namespace

TEST_F(Paint, GridLinesAtEveryStepUpToThePaperEndPointsLeftOut)
{
    // With a 32 by 24 paper in a 40 by 30 client, lines fall every 8 pixels up to 32 and 24.
    // Nothing is drawn past the paper, and 31,23 between lines stays background.
    setUp({40, 30}, {32, 24});
    const gfx::Surface surface = paint();
    expectPixels(surface, {
                              {0, 0, kGrid},     {8, 5, kGrid},     {9, 5, kOutside},  {5, 8, kGrid},
                              {32, 24, kGrid},   {32, 25, kOutside}, {33, 24, kOutside}, {36, 5, kOutside},
                              {5, 28, kOutside}, {31, 23, kOutside},
                          });

    // At zoom 2 the step becomes 16 screen pixels and the paper ends at 64 by 48, so x 8 is no
    // longer on a line.
    editor.SetZoom(2.0);
    editor.OnSize(70, 50);
    const gfx::Surface zoomed = paint();
    expectPixels(zoomed, {{16, 3, kGrid}, {8, 3, kOutside}, {64, 48, kGrid}, {65, 48, kOutside}, {3, 32, kGrid}});
}

TEST_F(Paint, MarginLinesLieInsideTheirMargins)
{
    setUp({50, 50}, {40, 40});
    editor.SetGridVisible(Toggle::Off);
    editor.SetMarginsVisible(Toggle::On);
    const gfx::Surface surface = paint();
    // The probes trace a rectangle with left and top at 8, right at 31 and bottom at 23. One pixel
    // past each side stays background, and so do the inside points 9,9 and 20,22.
    expectPixels(surface, {
                              {8, 8, kMargin},    {8, 23, kMargin},  {8, 24, kOutside}, {8, 7, kOutside},
                              {7, 8, kOutside},   {31, 15, kMargin}, {32, 15, kOutside}, {20, 8, kMargin},
                              {20, 23, kMargin},  {31, 23, kMargin}, {20, 22, kOutside}, {9, 9, kOutside},
                          });
}

TEST_F(Paint, PaperMarkersOnceThePaperIsSelected)
{
    setUp({50, 50}, {40, 40});
    editor.SetGridVisible(Toggle::Off);
    editor.SetPaperResize(Toggle::On);
    expectPixels(paint(), {{36, 36, kOutside}, {3, 3, kOutside}});
    // A click at x 35, close to the right edge of the 40-wide paper, selects the paper.
    editor.OnLButtonDown({{35, 20}}); // near the right edge
    editor.OnLButtonUp({{35, 20}});
    ASSERT_TRUE(editor.IsPaperSelected());
    // Black, ringed in white so that they show on a page of any colour.
    expectPixels(paint(), {
                              {36, 36, kBlack},   {43, 43, kBlack},   {44, 44, kWhite},   {35, 35, kWhite},
                              {45, 45, kOutside}, {34, 34, kOutside}, {3, 3, kBlack},     {4, 4, kWhite},
                              {5, 5, kOutside},   {36, 16, kBlack},   {43, 23, kBlack},   {36, 24, kWhite},
                              {36, 25, kOutside}, {16, 36, kBlack},   {24, 36, kWhite},   {25, 36, kOutside},
                          });
}

TEST_F(Paint, SelectionHandlesOfTheTopmostAndCornersOfTheOthers)
{
    setUp({60, 50}, {60, 50});
    editor.SetGridVisible(Toggle::Off);
    CDiagramEntity& entity = add(10, 10, 50, 40);
    editor.SelectObject(entity, true);
    // Handles are 8 pixels square, from four before to three after the point they mark. The
    // top-left one covers 6 to 13 for corner 10,10, and the top-middle one starts at x 26 for
    // midpoint 30. The pixels 49,17 and 20,39 lie on the last column and row inside the rectangle.
    expectPixels(paint(), {
                              {6, 6, kBlack},     {13, 13, kBlack},   {14, 14, kWhite},   {5, 5, kWhite},
                              {4, 4, kOutside},   {26, 6, kBlack},    {33, 13, kBlack},   {34, 6, kWhite},
                              {35, 6, kOutside},  {53, 43, kBlack},   {54, 44, kWhite},   {55, 45, kOutside},
                              {49, 17, kBlack},   {50, 17, kOutside}, {48, 17, kWhite},   {20, 39, kBlack},
                              {20, 40, kOutside}, {6, 21, kBlack},    {53, 28, kBlack},
                          });

}

TEST_F(Paint, OnlyTheTopmostSelectedShowsAllEightHandles)
{
    setUp({60, 50}, {60, 50});
    editor.SetGridVisible(Toggle::Off);
    add(10, 10, 30, 30);
    add(40, 10, 55, 30);
    editor.SelectAll();
    // The first-added entity gets only corner marks, smaller than handles: black at 8 and 9 around
    // its 10,10 corner, white at 7. The later one shows side handles at its top-middle and
    // left-middle.
    expectPixels(paint(), {
                              {9, 9, kBlack},     {8, 8, kBlack},    {7, 7, kWhite},   {6, 6, kOutside},
                              {31, 31, kBlack}, // corners
                              {20, 9, kOutside},  {9, 20, kOutside},                                      // no sides
                              {47, 7, kBlack},    {37, 20, kBlack},                                       // the top one's
                          });
}

TEST_F(Paint, RubberBandInvertsWhileDrawn)
{
    setUp({40, 40}, {40, 40});
    editor.SetGridVisible(Toggle::Off);
    editor.OnLButtonDown({{5, 5}});
    editor.OnMouseMove({{25, 25}});
    // This is the background 0xA0A0A0 inverted per channel, since 0xFF minus 0xA0 is 0x5F. Only
    // every other outline pixel is inverted, the inside at 15,15 is left alone, and nothing
    // remains after the release.
    const uint32_t inverted = 0xFF5F5F5F;
    expectPixels(paint(), {{5, 5, inverted}, {6, 5, kOutside}, {7, 5, inverted}, {24, 24, inverted},
                           {15, 15, kOutside}});
    editor.OnLButtonUp({{25, 25}});
    expectPixels(paint(), {{5, 5, kOutside}});
}

TEST_F(Paint, PanMarkerAroundTheOrigin)
{
    setUp({60, 60}, {60, 60});
    editor.SetGridVisible(Toggle::Off);
    editor.OnMButtonDown({{30, 30}});
    const gfx::Surface surface = paint();
    // Only the centre colour is pinned exactly; the ring is only checked to differ from the
    // background, 16 pixels above the press point.
    EXPECT_EQ(surface.pixel(30, 30), 0xFFC0C0C0u); // the light centre
    EXPECT_NE(surface.pixel(30, 14), kOutside);    // the grey ring
    EXPECT_EQ(surface.pixel(30, 22), kOutside);    // nothing between
}
