// A picture too large to rescale at the zoom it is shown at, through the real editor:
// a 1900 by 500 image on a 1920 by 1080 page at 1000 %, 19000 pixels wide on the canvas.
// It is drawn from the picture the worker made once, stretched at paint, and no paint
// asks the worker for another: the worker goes idle.

#include <gtest/gtest.h>

#include <QImage>

#include "editor/document/CPropertyBase.h"
#include "editor/document/CPropertyValue.h"
#include "foundation/target/TargetImage.h"
#include "tests/editor/shell/path/EditorWithProject.h"
#include "tests/support/PictureFiles.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::ShellHarness;

constexpr int32_t kImageObject = 1;
constexpr uint32_t kRed = 0xFF0000;
constexpr int kRepaints = 5;

TEST(LargePictureZoom, APictureTooLargeToRescaleIsRenderedOnceAndTheWorkerGoesIdle)
{
    EditorWithProject e;
    ASSERT_TRUE(e.Open());
    ASSERT_TRUE(vx::test::writePng(e.dir / "wide.png", 1900, 500, kRed));
    e.RibbonText(CommandId::PageSize, QStringLiteral("1920x1080"));
    ASSERT_EQ(e.Project().GetPageSize().width, 1920);

    // Over the texts at the page's top left, which the canvas shows at the new zoom.
    CEditorObject& picture = e.Add(u"wide", 10, 10, kImageObject);
    picture.SetRect(10, 10, 1910, 510);
    e.Editor().UnselectAll();
    ASSERT_TRUE(picture.GetProperties().SetPropertyValue(u"Appearance", u"Image", CPropertyValue(u"wide.png")));
    e.RibbonText(CommandId::Zoom, QStringLiteral("1000"));
    ASSERT_DOUBLE_EQ(e.Editor().GetZoom(), 10.0);
    ASSERT_GT(picture.GetRect().Width() * 10, int32_t(target::ImageChunkHeader::kMaxSide)) << "past the rescale limit";

    // The worker has drawn the picture and nothing is queued for it.
    const auto idle = [&] {
        return ShellHarness::runUntil(
            [&] {
                e.Idle();
                return picture.HasPreview() && !picture.IsPreviewPending();
            },
            30000);
    };
    e.Canvas()->repaint();
    ASSERT_TRUE(idle());
    const uint64_t rendered = picture.GetRenderCount();
    ASSERT_GE(rendered, 1u);

    for (int paint = 0; paint < kRepaints; ++paint) {
        SCOPED_TRACE(paint);
        e.Canvas()->repaint();
        EXPECT_FALSE(picture.IsPreviewPending()) << "the paint asked the worker for another picture";
        ASSERT_TRUE(idle());
    }
    EXPECT_EQ(picture.GetRenderCount(), rendered);

    // What the canvas shows where the picture lies is the picture, stretched.
    const QImage shown = e.Canvas()->grab().toImage();
    int checked = 0;
    for (int y = 0; y < shown.height(); y += 37) {
        for (int x = 0; x < shown.width(); x += 37) {
            const CDiagramPoint page = e.Editor().ScreenToVirtual({x, y});
            if (page.x < 12 || page.x >= 1900 || page.y < 12 || page.y >= 500)
                continue;   // away from its edges
            ++checked;
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, kRed) << x << "," << y;
        }
    }
    EXPECT_GT(checked, 0) << "the canvas shows none of the picture";
}

} // namespace
