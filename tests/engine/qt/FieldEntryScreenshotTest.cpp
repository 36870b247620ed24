// What a person sees of a numeric entry that lands on the stored value: VX-Engine started
// for real on a private X server, the edited field clicked and typed into with the
// server's keyboard, then its pixels set beside a display field of the same tag. The
// picture is kept as numeric-entry.png beside the test program.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>

#include "tests/support/ScreenGrab.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XvfbSession.h"
#include "tests/support/engine/EntryPanels.h"

using namespace vx::test;
using namespace vx::test::entry;

namespace {

constexpr int kTimeoutMs = 30000;

// A field's pixels inside the focus frame the edited one keeps.
QImage inside(const QImage& shot, QPoint origin, const DRect& field)
{
    return shot.copy(EntryWindow::inside(field).translated(origin));
}

bool alike(const QImage& shot, QPoint origin)
{
    return inside(shot, origin, kEdited) == inside(shot, origin, kShown);
}

} // namespace

TEST(FieldEntryScreenshot, TheStoredValueEnteredAgainShowsAsTheDisplayFieldShowsIt)
{
    // A1 = 2, A2 = 1, B = 10 and the tag at 10: both fields show 30; 31 is stored as 10.
    TempDir dir;
    const std::vector<uint8_t> bytes =
        numericPanel({0, 5, false, 2, 1, 10}, memoryTag(kTagAddress, target::kValueType32, 4), 10);
    writeFile(dir / "panel.ddd", std::string(bytes.begin(), bytes.end()));
    XvfbSession x(640, 480);
    ASSERT_TRUE(x.isRunning());
    const pid_t engine = x.start({programPath("VX-Engine").string(), (dir / "panel.ddd").string()});
    ASSERT_GT(engine, 0);
    const unsigned long window = x.waitForWindow("VX-Engine", kTimeoutMs);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x.xdotool({"windowmove", std::to_string(window), "0", "0"}));

    std::optional<QPoint> origin;
    QImage shot = grabUntil(x, dir / "screen.png", [&](const QImage& image) {
        origin = pageOrigin(image, kMarkerColour, areaOf(kMarker));
        return origin && alike(image, *origin) &&
               inside(image, *origin, kShown) != inside(image, *origin, kOther); // 30, not 0
    });
    ASSERT_TRUE(origin) << "no panel on the screen";
    ASSERT_TRUE(alike(shot, *origin));

    const QPoint field = *origin + QPoint(centreOf(kEdited).x, centreOf(kEdited).y);
    ASSERT_TRUE(x.xdotool({"mousemove", std::to_string(field.x()), std::to_string(field.y()), "click", "1"}));
    for (const char* key : {"BackSpace", "BackSpace", "3", "1"})
        ASSERT_TRUE(x.sendKey(window, key));
    // Typed, the edited field differs from the display; the entry then ends with Enter.
    shot = grabUntil(x, dir / "screen.png", [&](const QImage& image) { return !alike(image, *origin); });
    ASSERT_FALSE(alike(shot, *origin)) << "the typing did not reach the field";
    ASSERT_TRUE(x.sendKey(window, "Return"));
    shot = grabUntil(x, dir / "screen.png", [&](const QImage& image) { return alike(image, *origin); });
    EXPECT_TRUE(shot.copy(QRect(*origin, QSize(kWidth, kHeight)))
                    .save(QString::fromStdString((screenshotFolder() / "numeric-entry.png").string())));
    EXPECT_TRUE(alike(shot, *origin)) << "the edited field does not show what the display field shows";
    EXPECT_EQ(x.wait(engine, 100), -1); // still running
}
