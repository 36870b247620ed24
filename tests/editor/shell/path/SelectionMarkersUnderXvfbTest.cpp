// A text object clicked on the new project's black page shows where it is selected: its
// outline and markers are black ringed in white, seen on a real X server.

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>

#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/page/CPage.h"
#include "tests/editor/shell/path/PersonsPath.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XvfbSession.h"
#include "tests/support/editor/PlayedScreen.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 60000;
constexpr const char* kScenarioFolder = "VX_SELECTION_MARKERS_FOLDER";
constexpr int32_t kTextType = 2;
// The text object, in page pixels, clear of the lamp.
const QRect kText(PersonsPath::kLeft, PersonsPath::kTop + PersonsPath::kHeight + 80, 240, 60);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

struct Probe {
    const char* where;
    QPoint at; // on the screen
    QRgb colour;
};

// What the screen must show around the selected text: screen is its rect there.
std::vector<Probe> probes(const QRect& screen)
{
    const int quarter = screen.left() + screen.width() / 4;
    const int right = screen.left() + screen.width(); // the first pixel past it
    return {
        {"outline's ring above the top edge", {quarter, screen.top() - 1}, kWhite},
        {"outline on the top edge", {quarter, screen.top()}, kBlack},
        {"outline's ring left of it", {screen.left() - 1, screen.top() + screen.height() / 4}, kWhite},
        {"top-right marker", {right, screen.top()}, kBlack},
        {"its ring", {right + 4, screen.top()}, kWhite},
        {"the page beyond the ring", {right + 6, screen.top()}, kBlack},
    };
}

bool shows(const QImage& shot, const std::vector<Probe>& expected)
{
    for (const Probe& probe : expected)
        if (!shot.rect().contains(probe.at) || (shot.pixel(probe.at) & RGB_MASK) != (probe.colour & RGB_MASK))
            return false;
    return true;
}

// Run by SelectionMarkersUnderXvfb as a program of its own on its X server; skipped otherwise.
TEST(SelectionMarkersScenario, ATextClickedOnTheBlackPageShowsItsMarkers)
{
    const char* folder = std::getenv(kScenarioFolder);
    if (!folder)
        GTEST_SKIP() << "run by SelectionMarkersUnderXvfb under its X server";
    const fs::path dir(folder);
    PersonsPath path;
    ASSERT_TRUE(path.OpenOnScreen());
    ASSERT_EQ(path.View()->GetPage()->GetBackgroundColor(), 0u) << "a new page is black";

    std::unique_ptr<CEditorObject> text = CEditorObject::CreateObject(kTextType, path.View()->GetPage());
    CObjectNames::InitObjectName(*text, u"caption");
    text->SetRect(kText.left(), kText.top(), kText.left() + kText.width(), kText.top() + kText.height());
    CEditorObject& added = *text;
    path.View()->GetEditor().AddObject(std::move(text));
    path.View()->GetContainer().UnselectAll();
    path.Refresh();

    const CDiagramRect client = path.View()->GetEditor().VirtualToScreen(added.GetRect());
    const QRect onCanvas(client.left, client.top, client.Width(), client.Height());
    ASSERT_TRUE(path.Canvas()->rect().contains(onCanvas.adjusted(-8, -8, 8, 8))) << "the text lies outside the canvas";
    QTest::mouseClick(path.Canvas(), Qt::LeftButton, Qt::NoModifier, onCanvas.center());
    ASSERT_TRUE(ShellHarness::runUntil([&] { return added.IsSelected(); }));
    path.Refresh();

    const std::vector<Probe> expected = probes(QRect(path.Canvas()->mapToGlobal(onCanvas.topLeft()), onCanvas.size()));
    QImage shot;
    const bool shown = ShellHarness::runUntil(
        [&] {
            shot = grabScreen();
            return shows(shot, expected);
        },
        kTimeoutMs);
    shot.save(QString::fromStdString((dir / "markers.png").string()));
    ASSERT_TRUE(shown) << "the selection never showed on the black page";
}

TEST(SelectionMarkersUnderXvfb, ASelectedTextShowsItsMarkersOnTheBlackPage)
{
    XvfbSession x(1600, 900);
    ASSERT_TRUE(x.isRunning());
    TempDir dir;
    EXPECT_EQ(x.runThisProgram("SelectionMarkersScenario.ATextClickedOnTheBlackPageShowsItsMarkers", kScenarioFolder,
                               dir.path(), 4 * kTimeoutMs),
              0)
        << "the scenario failed (its output is above)";
    keepScreenshots(dir.path(), {{"markers.png", "selection_markers_on_black.png"}});
}

} // namespace
} // namespace vx::test
