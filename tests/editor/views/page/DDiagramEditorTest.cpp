/*
 * Checks how DDiagramEditor paints a page's background onto a 60 x 50 surface: the checkerboard
 * under full transparency, the paper colour blended over it, a background picture found through
 * the file folders and read again when its file changes, and the three grid styles. Each test
 * adjusts the shared canvas, calls paint() for a fresh surface and reads single pixels. Expected
 * values come from the 10-pixel cells and the transparency.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/views/page/DDiagramEditor.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr uint32_t kDark = 0xFF808080;
constexpr uint32_t kLight = 0xFFC0C0C0;
constexpr uint32_t kGridDot = 0xFF102030;

// A 40 x 30 page, grid step 10, zoom 1: cells start at 0, 10, 20 ...
class PageCanvas : public testing::Test {
protected:
    PageCanvas()
    {
        // The paper is 40 x 30 inside a 60 x 50 canvas, so (40, 30) is the paper's far corner,
        // which the grid test checks.
        container.SetPaperSize(40, 30);
        canvas.Create(&container, nullptr, {60, 50});
        canvas.SetGridSize({10, 10});
        canvas.SetGridColour(gfx::Colour::fromArgb(kGridDot));
        // The grid starts hidden, so only PageGrid tests see its dots.
        canvas.SetGridVisible(Toggle::Off);
        // Red as the editor stores it.
        canvas.SetPaperColour(gfx::Colour::fromColorRef(0x0000FF));
    }
    // Each call renders into a new surface, so repeated calls show the canvas's current state,
    // such as a picture read again from disk.
    gfx::Surface paint()
    {
        gfx::Surface surface(60, 50);
        gfx::DeviceContext dc(surface);
        canvas.Paint(dc);
        return surface;
    }

    CDiagramEntityContainer container;
    DDiagramEditor canvas;
};

TEST_F(PageCanvas, FullyTransparentShowsOnlyTheCheckerboard)
{
    canvas.SetBackgroundTransparency(255);
    const gfx::Surface s = paint();
    // Cells alternate with column plus row: (5, 5) is 0 + 0, even, dark; (15, 5) is 1 + 0, odd,
    // light; (35, 25) is 3 + 2, odd, light.
    EXPECT_EQ(s.pixel(5, 5), kDark);    // column 0, row 0
    EXPECT_EQ(s.pixel(15, 5), kLight);  // column 1, row 0
    EXPECT_EQ(s.pixel(15, 15), kDark);  // column 1, row 1
    EXPECT_EQ(s.pixel(35, 25), kLight); // column 3, row 2
}

TEST_F(PageCanvas, OpaqueThePageColourCoversItAndHalfwayItBlends)
{
    canvas.SetBackgroundTransparency(0);
    EXPECT_EQ(paint().pixel(5, 5), 0xFFFF0000u);
    canvas.SetBackgroundTransparency(128);
    const uint32_t blended = paint().pixel(5, 5);
    // 127/255 of red over the dark grey.
    EXPECT_NEAR(int(blended >> 16 & 0xFF), (255 * 127 + 0x80 * 128) / 255, 2);
    // Blue gets no share from red, only the grey's 128/255 share of 0x80: 16384 / 255 = 64. The
    // red line above works out to 48769 / 255 = 191.
    EXPECT_NEAR(int(blended & 0xFF), (0x80 * 128) / 255, 2);
    // Out of range is clamped.
    canvas.SetBackgroundTransparency(900);
    // 900 is clamped down to 255.
    EXPECT_EQ(canvas.GetBackgroundTransparency(), 255);
}

TEST_F(PageCanvas, ABackgroundImageAtHalfTransparencyShowsTheCheckerboardAndNoPageColour)
{
    vx::test::TempDir dir;
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    ASSERT_TRUE(green.save(QString::fromStdString((dir / "back.png").string())));
    canvas.SetFileFolders({dir.path(), {}});
    canvas.SetBackgroundImage(u"back.png");
    canvas.SetBackgroundTransparency(128);
    const uint32_t pixel = paint().pixel(5, 5);
    // With a picture, red holds only the checkerboard's share, 0x80 * 128 / 255 = 64, and the
    // added 0 is the page red's share, which the picture replaces. Green follows the same blend as
    // red in the test above, 191.
    EXPECT_EQ(pixel >> 16 & 0xFF, 0x80u * 128 / 255 + 0) << std::hex << pixel;
    EXPECT_NEAR(int(pixel >> 8 & 0xFF), (255 * 127 + 0x80 * 128) / 255, 3);
    // A file that is not there paints the page colour instead, unreported.
    canvas.SetBackgroundImage(u"missing.png");
    canvas.SetBackgroundTransparency(0);
    EXPECT_EQ(paint().pixel(5, 5), 0xFFFF0000u);
}

TEST_F(PageCanvas, ABackgroundImageThatChangesOnDiskIsReadAgain)
{
    vx::test::TempDir dir;
    const auto save = [&](QColor colour) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString((dir / "back.png").string())));
    };
    save(QColor(0, 255, 0));
    canvas.SetFileFolders({dir.path(), {}});
    canvas.SetBackgroundImage(u"back.png");
    // The second paint must match the first, before the file changes.
    EXPECT_EQ(paint().pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(paint().pixel(5, 5), 0xFF00FF00u);
    const auto written = std::filesystem::last_write_time(dir / "back.png");
    save(QColor(255, 0, 0));
    // The modification time is moved 2 seconds past the first write, so it surely differs from the
    // time seen at the earlier paints.
    std::filesystem::last_write_time(dir / "back.png", written + std::chrono::seconds(2));
    EXPECT_EQ(paint().pixel(5, 5), 0xFFFF0000u);
    // Gone from disk: the page colour again.
    std::filesystem::remove(dir / "back.png");
    EXPECT_EQ(paint().pixel(5, 5), 0xFFFF0000u); // red is also the page colour here
    // 0xFF0000 is stored as 0xBBGGRR, so it is blue and paints as 0xFF0000FF, proving the page
    // colour is what shows.
    canvas.SetPaperColour(gfx::Colour::fromColorRef(0xFF0000));
    EXPECT_EQ(paint().pixel(5, 5), 0xFF0000FFu);
}

// The page view finds the background picture as the compile does: "%name" among the
// placeholders, "\\" between folders, relative values only in a project with a folder.
TEST_F(PageCanvas, TheBackgroundValueIsResolvedAsTheCompileResolvesIt)
{
    vx::test::TempDir project;
    vx::test::TempDir placeholders;
    std::filesystem::create_directories(project / "pictures");
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    for (const std::filesystem::path& file : {project / "pictures" / "back.png", placeholders / "back.png"})
        ASSERT_TRUE(green.save(QString::fromStdString(file.string())));
    const std::filesystem::path absolute = project / "pictures" / "back.png";
    const struct {
        std::u16string value;
        bool projectSaved;
        bool shown;
    } cases[] = {
        {u"pictures\\back.png", true, true},
        {u"pictures/back.png", true, true},
        {u"%back.png", true, true},
        {u"%back.png", false, true},
        {u"pictures\\back.png", false, false},
        {absolute.u16string(), false, true},
        {u"back.png", true, false},
    };
    canvas.SetBackgroundTransparency(0);
    // A relative path is found only with a project folder; "%" takes the placeholders folder,
    // saved or not; a bare "back.png" misses, because the file lies in "pictures" and no "%" sends
    // the search to the placeholders folder.
    for (const auto& test : cases) {
        canvas.SetFileFolders({test.projectSaved ? project.path() : std::filesystem::path(), placeholders.path()});
        canvas.SetBackgroundImage(test.value);
        // Green shows the picture was found; red is the page colour at transparency 0.
        EXPECT_EQ(paint().pixel(5, 5), test.shown ? 0xFF00FF00u : 0xFFFF0000u)
            << std::string(test.value.begin(), test.value.end()) << (test.projectSaved ? " saved" : " unsaved");
    }
}

struct GridCase {
    int32_t style;
    bool dotAtGridPoint;
    bool lineBetweenPoints;
};

class PageGrid : public PageCanvas, public testing::WithParamInterface<GridCase> {};

TEST_P(PageGrid, DotsLinesOrNothing)
{
    canvas.SetBackgroundTransparency(0);
    canvas.SetGridVisible(Toggle::On);
    canvas.SetGridStyleCode(GetParam().style);
    const gfx::Surface s = paint();
    // (20, 10) is a grid point; (20, 15) lies halfway between two points on the line x = 20.
    EXPECT_EQ(s.pixel(20, 10) == kGridDot, GetParam().dotAtGridPoint);
    EXPECT_EQ(s.pixel(20, 15) == kGridDot, GetParam().lineBetweenPoints);
    // Dots sit on every point up to the paper's far edge, both ends included.
    if (GetParam().style == 0) {
        EXPECT_EQ(s.pixel(40, 30), kGridDot);
        EXPECT_EQ(s.pixel(0, 0), kGridDot);
    }
}

// Style 0 draws dots, style 1 dots joined by lines, style 2 nothing.
INSTANTIATE_TEST_SUITE_P(Styles, PageGrid,
                         testing::Values(GridCase{0, true, false}, GridCase{1, true, true}, GridCase{2, false, false}));

} // namespace
