// An object moved or sized in the properties pane leaves no picture behind: where it
// was and where it is, the screen shows what the canvas paints now, without anything
// else repainting it. Seen on a real X server.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "editor/views/properties/CPropertiesBar.h"
#include "editor/views/properties/CPropertyGrid.h"
#include "editor/views/properties/DPropText.h"
#include "tests/editor/shell/path/PersonsPath.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XvfbSession.h"
#include "tests/support/editor/PlayedScreen.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 60000;
constexpr const char* kScenarioFolder = "VX_MOVED_IN_PANE_FOLDER";
// How far selection markers reach outside an object, and then some.
constexpr int kMarkerMargin = 12;

struct PaneEdit {
    const char16_t* caption;
    int value;
    const char* screenshot;
};
// Away from where it was, then narrower: each leaves a part of the old picture uncovered.
constexpr PaneEdit kEdits[] = {
    {u"Y", PersonsPath::kTop + PersonsPath::kHeight + 60, "moved_down.png"},
    {u"Width", PersonsPath::kWidth / 2, "made_narrower.png"},
};

// The canvas pixels in area (canvas coordinates) the screen shows otherwise than the
// canvas paints them now.
int stalePixels(const QImage& screen, QWidget& canvas, const QRect& area)
{
    const QImage fresh = canvas.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = canvas.mapToGlobal(area.topLeft());
    int stale = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!screen.rect().contains(at) || (screen.pixel(at) & RGB_MASK) != (fresh.pixel(x, y) & RGB_MASK))
                ++stale;
        }
    return stale;
}

// Waits until the screen shows area as the canvas paints it; the last grab kept as png.
bool screenShows(PersonsPath& path, const QRect& area, const fs::path& png)
{
    QImage shot;
    int stale = -1;
    // Once seen it holds: a new picture of the object the worker finishes later repaints
    // the canvas again, and a grab between the two may catch that repaint pending.
    bool shown = false;
    (void)ShellHarness::runUntil(
        [&] {
            if (!shown) {
                shot = grabScreen();
                stale = stalePixels(shot, *path.Canvas(), area);
                shown = stale == 0;
            }
            return shown;
        },
        kTimeoutMs);
    shot.save(QString::fromStdString(png.string()));
    if (!shown)
        ADD_FAILURE() << stale << " pixels of the canvas still show an old picture";
    return shown;
}

// Run by MovedInPaneUnderXvfb as a program of its own on its X server; skipped otherwise.
TEST(MovedInPaneScenario, ThePaneMovesAndSizesTheLampAndNothingStaysBehind)
{
    const char* folder = std::getenv(kScenarioFolder);
    if (!folder)
        GTEST_SKIP() << "run by MovedInPaneUnderXvfb under its X server";
    const fs::path dir(folder);
    PersonsPath path;
    ASSERT_TRUE(path.OpenOnScreen());
    path.SelectLamp();
    ASSERT_TRUE(path.Lamp().IsSelected());
    ASSERT_TRUE(ShellHarness::runUntil([&] { return path.Lamp().HasPreview(); }, kTimeoutMs));
    const QRect lampArea = path.LampOnCanvas().adjusted(-kMarkerMargin, -kMarkerMargin, kMarkerMargin, kMarkerMargin);
    ASSERT_TRUE(screenShows(path, lampArea, dir / "selected.png")) << "the lamp never showed";

    for (const PaneEdit& edit : kEdits) {
        SCOPED_TRACE(QString::fromUtf16(edit.caption).toStdString());
        const QRect before = path.LampOnCanvas();
        auto* item = dynamic_cast<DPropText*>(path.Properties().Grid().FindItem(u"Position & Size", edit.caption));
        ASSERT_NE(item, nullptr);
        QLineEdit* box = item->LineEdit();
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::number(edit.value));
        QTest::keyClick(box, Qt::Key_Return);
        const QRect after = path.LampOnCanvas();
        ASSERT_NE(after, before) << "the edit changed nothing";
        const QRect both = before.united(after).adjusted(-kMarkerMargin, -kMarkerMargin, kMarkerMargin, kMarkerMargin);
        ASSERT_TRUE(path.Canvas()->rect().contains(both)) << "the lamp lies outside the canvas";
        EXPECT_TRUE(screenShows(path, both, dir / edit.screenshot));
    }
}

TEST(MovedInPaneUnderXvfb, AnObjectMovedOrSizedInThePaneLeavesNoPictureBehind)
{
    XvfbSession x(1600, 900);
    ASSERT_TRUE(x.isRunning());
    TempDir dir;
    EXPECT_EQ(x.runThisProgram("MovedInPaneScenario.ThePaneMovesAndSizesTheLampAndNothingStaysBehind",
                               kScenarioFolder, dir.path(), 4 * kTimeoutMs),
              0)
        << "the scenario failed (its output is above)";
    keepScreenshots(dir.path(), {{"moved_down.png", "moved_in_pane_down.png"},
                                 {"made_narrower.png", "moved_in_pane_narrower.png"}});
}

} // namespace
} // namespace vx::test
