// The Page tab's "Color:" swatches and "Transparency" slider as a person uses them on a
// real X server: the page on the canvas and in the engine that Play starts takes the
// colour picked, then, with the slider at its end, shows the checkerboard behind it.

#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "editor/project/page/CPage.h"
#include "editor/shell/commands/CMainFrameCommands.h"
#include "editor/shell/commands/CTargetCommands.h"
#include "editor/shell/ribbon/RibbonPalette.h"
#include "editor/views/page/DDiagramEditor.h"
#include "tests/editor/shell/path/PersonsPath.h"
#include "tests/support/SliderDrag.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XvfbSession.h"
#include "tests/support/editor/PlayedScreen.h"
#include "tests/support/editor/RibbonControls.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 60000;
constexpr const char* kScenarioFolder = "VX_PAGE_LOOK_FOLDER";
// Red in the ribbon's palette: neither the new page's colour nor a grey of the checkerboard.
constexpr int kSwatch = 6;
// The lamp, and a part of the page clear of it, in page pixels.
const QRect kLamp(PersonsPath::kLeft, PersonsPath::kTop, PersonsPath::kWidth, PersonsPath::kHeight);
const QRect kProbe(kLamp.right() + 40, kLamp.top(), 160, 120);
// How far a grabbed channel may lie from the colour drawn.
constexpr int kTolerance = 12;
// One colour over nearly all of the probe; each grey of the checkerboard over about half.
constexpr double kPlainShare = 0.9;
constexpr double kCellShare = 0.3;
// Pixels of the lamp's bulb and text that tell a drawn page from a window not yet painted.
constexpr int kDrawnPixels = 200;

// Where a rect of the page lies on the screen.
using OnScreen = std::function<QRect(const QRect&)>;

QRgb fromStored(uint32_t colour) { return qRgb(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF)); }

bool near(const QColor& pixel, QRgb colour)
{
    return std::abs(pixel.red() - qRed(colour)) <= kTolerance && std::abs(pixel.green() - qGreen(colour)) <= kTolerance &&
           std::abs(pixel.blue() - qBlue(colour)) <= kTolerance;
}

int pixelsNear(const QImage& shot, const QRect& rect, QRgb colour)
{
    return pixelsLike(shot, rect, [colour](const QColor& pixel) { return near(pixel, colour); });
}

double share(const QImage& shot, const QRect& rect, QRgb colour)
{
    return double(pixelsNear(shot, rect, colour)) / double(rect.width() * rect.height());
}

// The probe is the colour all over.
bool plain(const QImage& shot, const QRect& probe, QRgb colour) { return share(shot, probe, colour) >= kPlainShare; }

// The probe shows both greys of the checkerboard and nothing of the colour.
bool checkered(const QImage& shot, const QRect& probe, QRgb colour)
{
    return share(shot, probe, fromStored(DDiagramEditor::kCheckerDark)) >= kCellShare &&
           share(shot, probe, fromStored(DDiagramEditor::kCheckerLight)) >= kCellShare && pixelsNear(shot, probe, colour) == 0;
}

// The rect of the page on the screen as the canvas shows it.
QRect onCanvas(PersonsPath& path, const QRect& rect)
{
    const CDiagramRect client =
        path.View()->GetEditor().VirtualToScreen({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
    return QRect(path.Canvas()->mapToGlobal(QPoint(client.left, client.top)), QSize(client.Width(), client.Height()));
}

// The rect of the page on the screen in the engine's window, whose client area under the
// menu bar is the page.
QRect inEngine(const QRect& window, const CPageSize& page, const QRect& rect)
{
    return rect.translated(window.left(), window.bottom() + 1 - page.height);
}

// The screen grabbed until the canvas shows what looks wants; the picture kept as png.
template <class Looks>
bool canvasShows(PersonsPath& path, Looks&& looks, const fs::path& png, QImage& shot)
{
    const OnScreen at = [&](const QRect& rect) { return onCanvas(path, rect); };
    const bool shown = ShellHarness::runUntil(
        [&] {
            shot = grabScreen();
            return looks(shot, at);
        },
        kTimeoutMs);
    shot.save(QString::fromStdString(png.string()));
    return shown;
}

// Play, until the engine's window shows what looks wants; the picture kept as png.
template <class Looks>
bool engineShows(PersonsPath& path, Looks&& looks, const fs::path& png)
{
    const CPageSize page = path.shell.app->GetProject()->GetPageSize();
    return playShows(
        path.shell,
        [&](const QImage& shot, const QRect& window) {
            return looks(shot, OnScreen([&](const QRect& rect) { return inEngine(window, page, rect); }));
        },
        png, kTimeoutMs);
}

// Run by PageLookUnderXvfb as a program of its own on its X server; skipped otherwise.
TEST(PageLookScenario, ASwatchThenTheSliderAtItsEndReachTheCanvasAndTheEngine)
{
    const char* folder = std::getenv(kScenarioFolder);
    if (!folder)
        GTEST_SKIP() << "run by PageLookUnderXvfb under its X server";
    const fs::path dir(folder);
    PersonsPath path;
    ASSERT_TRUE(path.OpenOnScreen());
    CTargetCommands& target = path.Frame().FrameCommands().Target();
    // Play compiles into this run's own folder, out of other runs' way.
    TempDir played;
    target.SetTemporaryFolder(played.path());

    CRibbonBar& ribbon = *path.Frame().Ribbon();
    auto* colour = qobject_cast<CRibbonColourButton*>(ribbon.ControlWidget(ToInt(CommandId::PageColour)));
    auto* slider = qobject_cast<QSlider*>(ribbon.ControlWidget(ToInt(CommandId::PageTransparency)));
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(slider, nullptr);
    showTabOf(ribbon, colour);
    path.Refresh();
    ASSERT_TRUE(colour->isVisible() && colour->isEnabled() && slider->isVisible() && slider->isEnabled());
    const QRect canvas(path.Canvas()->mapToGlobal(QPoint(0, 0)), path.Canvas()->size());
    ASSERT_TRUE(canvas.contains(onCanvas(path, kProbe)) && canvas.contains(onCanvas(path, kLamp)))
        << "the page's probes lie outside the canvas";

    const QRgb paper = fromStored(path.View()->GetPage()->GetBackgroundColor());
    const QRgb chosen = RibbonPalette()[std::size_t(kSwatch)];
    // The page drawn in its own colour: the lamp shows on it.
    const auto start = [paper](const QImage& shot, const OnScreen& at) {
        return plain(shot, at(kProbe), paper) && pixelsLike(shot, at(kLamp), [paper](const QColor& pixel) {
                   return !near(pixel, paper);
               }) > kDrawnPixels;
    };
    const auto painted = [chosen](const QImage& shot, const OnScreen& at) { return plain(shot, at(kProbe), chosen); };
    const auto seeThrough = [chosen](const QImage& shot, const OnScreen& at) { return checkered(shot, at(kProbe), chosen); };

    QImage shot;
    ASSERT_TRUE(canvasShows(path, start, dir / "editor_start.png", shot)) << "the canvas never showed the new page";
    EXPECT_FALSE(plain(shot, onCanvas(path, kProbe), chosen));
    EXPECT_FALSE(checkered(shot, onCanvas(path, kProbe), chosen));
    ASSERT_TRUE(engineShows(path, start, dir / "engine_start.png")) << "the engine never showed the new page";

    // A swatch of "Color:" paints the page.
    clickSwatch(*colour, kSwatch);
    path.Refresh();
    EXPECT_TRUE(canvasShows(path, painted, dir / "editor_colour.png", shot)) << "the canvas never showed the colour picked";
    EXPECT_FALSE(checkered(shot, onCanvas(path, kProbe), chosen));
    EXPECT_TRUE(engineShows(path, painted, dir / "engine_colour.png")) << "the engine never showed the colour picked";

    // "Transparency" at its end: the colour goes, the checkerboard behind the page shows.
    dragSlider(*slider, slider->width() + 20, [&] { path.Refresh(); });
    path.Refresh();
    EXPECT_TRUE(canvasShows(path, seeThrough, dir / "editor_transparent.png", shot))
        << "the canvas never let the checkerboard through";
    EXPECT_TRUE(engineShows(path, seeThrough, dir / "engine_transparent.png"))
        << "the engine never let the checkerboard through";
}

TEST(PageLookUnderXvfb, ASwatchAndTheTransparencySliderShowOnTheCanvasAndInTheEngine)
{
    ASSERT_TRUE(fs::exists(programPath("VX-Engine"))) << "the engine is built with the editor";
    XvfbSession x(1600, 900);
    ASSERT_TRUE(x.isRunning());
    TempDir dir;
    EXPECT_EQ(x.runThisProgram("PageLookScenario.ASwatchThenTheSliderAtItsEndReachTheCanvasAndTheEngine",
                               kScenarioFolder, dir.path(), 8 * kTimeoutMs),
              0)
        << "the scenario failed (its output is above)";
    keepScreenshots(dir.path(), {{"editor_start.png", "page_look_editor_start.png"},
                                 {"engine_start.png", "page_look_engine_start.png"},
                                 {"editor_colour.png", "page_look_editor_colour.png"},
                                 {"engine_colour.png", "page_look_engine_colour.png"},
                                 {"editor_transparent.png", "page_look_editor_transparent.png"},
                                 {"engine_transparent.png", "page_look_engine_transparent.png"}});
}

} // namespace
} // namespace vx::test
