/*
 * Tests for CEditorObject and helpers around it. Previews are drawn on a background worker: the
 * tests cover when a picture is asked for and reused, and how destroying an object or its page
 * interacts with a render in progress. They also check the drawing the view gets meanwhile. Other
 * tests cover XML writing and reading of position and font, point-to-pixel sizes, direction codes,
 * file reference resolution, tick-size conversion for older projects, text previews and selection
 * markers. Preview tests share a fixture that installs a DrainingWorker as every object's worker,
 * and synchronise with renders through the themes' onDraw hooks and WaitUntil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "editor/document/CObjectTypeTable.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CFileReference.h"
#include "editor/objects/CObjectFonts.h"
#include "foundation/TextHelpers.h"
#include "foundation/text/DRendererBitmap.h"
#include "editor/objects/OlderProjectConversion.h"
#include "foundation/worker/CBkgWorker.h"
#include "foundation/xml/DXMLElement.h"
#include "platform/gfx/DeviceContext.h"
#include "tests/support/editor/CObjPlaceholder.h"
#include "tests/support/editor/DrainingWorker.h"
#include "tests/support/editor/FakeTheme.h"
#include "tests/support/editor/ProjectPage.h"

namespace {

using vx::test::DrainingWorker;
using vx::test::FakeThemes;

// The worker is installed before it starts. On teardown, Stop must report Stopped, and the static
// worker pointer is cleared before the member worker is destroyed.
struct CEditorObjectPreview : ::testing::Test {
    CEditorObjectPreview()
    {
        CEditorObject::UseWorker(&worker);
        worker.Start();
    }
    ~CEditorObjectPreview() override
    {
        EXPECT_EQ(worker.Stop(), CBkgWorker::StopResult::Stopped);
        CEditorObject::UseWorker(nullptr);
    }
    FakeThemes themes;
    DrainingWorker worker;
    // Parent page for the objects that the tests create with InitObject or CreateObject.
    CSelectable page{kPageObjectType};
};

TEST_F(CEditorObjectPreview, APreviewDrawnByTheWorkerAppearsOnceTheQueueDrains)
{
    vx::test::FakeTheme& theme = themes.Add(u"Aqua");
    // The placeholder's preview: one theme frame over a plain default drawing.
    auto meter = std::make_unique<CObjPlaceholder>(14);
    meter->InitObject(&page);
    meter->SetRect(0, 0, 8, 6);
    gfx::Surface view(8, 6);
    {
        // No preview yet: the default drawing, and a request for one.
        gfx::DeviceContext dc(view);
        // With no preview yet, this draw gives the default drawing and asks the worker for a
        // picture.
        meter->DrawObject(dc, 1.0);
    }
    // The worker may have drawn it already; what the view got is the default drawing.
    ASSERT_TRUE(worker.WaitUntil([&] { return !meter->IsPreviewPending(); }));
    EXPECT_TRUE(meter->HasPreview());
    EXPECT_FALSE(meter->IsPreviewPending());
    EXPECT_EQ(theme.draws, 1);

    gfx::Surface drawn(8, 6);
    {
        gfx::DeviceContext dc(drawn);
        meter->DrawObject(dc, 1.0);
    }
    EXPECT_EQ(drawn.pixel(4, 3), theme.frame);
    // The first view got the default drawing, an opaque grey 0xC0C0C0 (premultiplied), and not the
    // theme frame.
    EXPECT_EQ(view.pixel(4, 3), gfx::Colour::fromColorRef(0xC0C0C0).premultiplied());
    EXPECT_FALSE(meter->IsPreviewPending());   // a fresh picture asks for nothing more

    // Drawn at another zoom, the same picture serves; a new size asks for a new one.
    gfx::Surface zoomed(16, 12);
    {
        gfx::DeviceContext dc(zoomed);
        // At zoom 2 on a 16×12 surface, the 8×6 picture is scaled, and its frame shows at (9, 7)
        // with no new request.
        meter->DrawObject(dc, 2.0);
    }
    EXPECT_EQ(zoomed.pixel(9, 7), theme.frame);
    EXPECT_FALSE(meter->IsPreviewPending());
    // A width of 10 instead of 8 makes the picture's size stale, so the next draw asks again.
    meter->SetRect(0, 0, 10, 6);
    {
        gfx::DeviceContext dc(zoomed);
        meter->DrawObject(dc, 1.0);
    }
    // Asked for (and perhaps drawn already): a second picture comes.
    ASSERT_TRUE(worker.WaitUntil([&] { return !meter->IsPreviewPending(); }));
    EXPECT_EQ(theme.draws, 2);
}

TEST_F(CEditorObjectPreview, DestroyingAnObjectCancelsItsQueuedWork)
{
    themes.Add(u"Aqua");
    // Twenty objects are destroyed right after Invalidate queues their work, while the worker may
    // still hold it.
    for (int i = 0; i < 20; ++i) {
        auto meter = CEditorObject::CreateObject(14, &page);
        meter->SetRect(0, 0, 40, 40);
        meter->Invalidate();
        // Going at once: its queued work is cancelled or waited for, never run on a
        // freed object (the sanitizers would tell).
    }
    std::vector<std::unique_ptr<CEditorObject>> kept;
    for (int i = 0; i < 3; ++i) {
        kept.push_back(CEditorObject::CreateObject(14, &page));
        kept.back()->SetRect(0, 0, 10, 10);
        kept.back()->Invalidate();
    }
    // The three kept objects must each end with a picture and no pending request.
    EXPECT_TRUE(worker.WaitUntil([&] {
        return std::none_of(kept.begin(), kept.end(), [](const auto& object) { return object->IsPreviewPending(); });
    }));
    for (const auto& object : kept)
        EXPECT_TRUE(object->HasPreview());
}

TEST_F(CEditorObjectPreview, AnObjectThatGoesWhileTheWorkerRendersItWaitsForTheRender)
{
    vx::test::FakeTheme& theme = themes.Add(u"Vista-like");
    std::mutex lock;
    std::condition_variable changed;
    bool rendering = false;
    // The hook reports under the lock that the render has begun, then holds the render for 100 ms
    // so that reset below runs during it.
    theme.onDraw = [&] {
        {
            std::lock_guard held(lock);
            rendering = true;
        }
        changed.notify_all();
        // Holds the render open while the object starts to go; the text is drawn after.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    auto button = CEditorObject::CreateObject(17, &page);
    button->SetRect(0, 0, 100, 40);
    button->Invalidate();
    {
        std::unique_lock held(lock);
        ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(30), [&] { return rendering; }));
    }
    // Nothing of the button may be destroyed before the render is done with it (the
    // sanitizers tell when it is).
    button.reset();
    EXPECT_EQ(theme.draws, 1);
}

// The page may go (File > New closes the project) while the worker still draws one of its
// objects, which its view frees only after: the render reads nothing of the page.
TEST_F(CEditorObjectPreview, APageThatGoesWhileTheWorkerRendersItsObjectIsNotAskedForItsFolder)
{
    vx::test::FakeTheme& theme = themes.Add(u"Vista-like");
    std::mutex lock;
    std::condition_variable changed;
    bool rendering = false;
    bool pageGone = false;
    // The hook keeps the worker inside the render, holding and waiting on the same mutex, until
    // the page is gone (at most 30 seconds).
    theme.onDraw = [&] {
        std::unique_lock held(lock);
        rendering = true;
        changed.notify_all();
        // The button's icon, and so its folder, is looked up after the frame is drawn.
        changed.wait_for(held, std::chrono::seconds(30), [&] { return pageGone; });
    };
    auto projectPage = std::make_unique<vx::test::ProjectPage>(std::filesystem::path("/project"));
    auto button = CEditorObject::CreateObject(17, projectPage.get());
    // While the page lives, the object takes its folder from it.
    EXPECT_EQ(button->GetProjectFolder(), std::filesystem::path("/project"));
    button->SetRect(0, 0, 100, 40);
    button->Invalidate();
    {
        std::unique_lock held(lock);
        ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(30), [&] { return rendering; }));
        // The page is freed and the flag set under the lock that the hook waits on, so the render
        // cannot go on before both are done.
        projectPage.reset();
        pageGone = true;
    }
    changed.notify_all();
    // The sanitizers tell when the render reaches the freed page.
    ASSERT_TRUE(worker.WaitUntil([&] { return !button->IsPreviewPending(); }));
    EXPECT_TRUE(button->HasPreview());
}

// A render may take long (a picture on a slow disk): the view draws the picture the
// object has meanwhile instead of waiting for the lock the render holds.
TEST_F(CEditorObjectPreview, TheViewDrawsTheOldPictureWhileTheWorkerRendersANewOne)
{
    vx::test::FakeTheme& theme = themes.Add(u"Aqua");
    auto meter = std::make_unique<CObjPlaceholder>(14);
    meter->InitObject(&page);
    meter->SetRect(0, 0, 8, 6);
    meter->Invalidate();
    // A first picture is made with the plain theme, so the view has an old picture to fall back
    // on.
    ASSERT_TRUE(worker.WaitUntil([&] { return meter->HasPreview() && !meter->IsPreviewPending(); }));

    std::mutex lock;
    std::condition_variable changed;
    bool rendering = false, released = false;
    // From here on the render blocks until release, so the second render stays open while the view
    // draws.
    theme.onDraw = [&] {
        std::unique_lock held(lock);
        rendering = true;
        changed.notify_all();
        changed.wait(held, [&] { return released; });
    };
    const auto release = [&] {
        {
            std::lock_guard held(lock);
            released = true;
        }
        changed.notify_all();
    };
    // A new render starts and is held in the hook.
    meter->Invalidate();
    {
        std::unique_lock held(lock);
        ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(30), [&] { return rendering; }));
    }
    gfx::Surface view(8, 6);
    // The view draws on another thread, so a draw that waits for the render cannot block the test
    // itself.
    auto drawing = std::async(std::launch::async, [&] {
        gfx::DeviceContext dc(view);
        meter->DrawObject(dc, 1.0);
    });
    const bool drawn = drawing.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Release runs whatever the outcome, so a draw stuck behind the render finishes and the test
    // fails on drawn instead of hanging.
    release();
    drawing.wait();
    EXPECT_TRUE(drawn) << "the view waited for the render";
    // The pixel is the first picture's frame, drawn while the second render was held.
    EXPECT_EQ(view.pixel(4, 3), theme.frame) << "the picture drawn before";
    ASSERT_TRUE(worker.WaitUntil([&] { return !meter->IsPreviewPending(); }));
    EXPECT_EQ(theme.draws, 2);
}

TEST(CEditorObjectXml, PositionAndFontChildrenReadBack)
{
    CSelectable page(kPageObjectType);
    auto button = CEditorObject::CreateObject(17, &page);
    // Left 12, top 34, right 112, bottom 84 give a width of 100, which is read back below.
    button->SetRect(12, 34, 112, 84);
    button->SetGroup(7);
    button->SetLock(4, true);
    button->GetFormat().FindProperty(u"Format", u"Text")->SetValue(CPropertyValue(u"DejaVu Sans"));
    button->GetFormat().FindProperty(u"Format", u"Size")->SetValue(CPropertyValue(int32_t(21)));
    DXMLElement root(u"page");
    button->WriteXml(root);
    const DXMLElement* element = root.getChild(u"object");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getChild(u"type")->getText(), u"button");
    EXPECT_EQ(element->getChild(u"posLeft")->getText(), u"12");
    EXPECT_EQ(element->getChild(u"posBottom")->getText(), u"84");
    EXPECT_EQ(element->getChild(u"posGroup")->getText(), u"7");
    EXPECT_EQ(element->getChild(u"posLock")->getText(), u"4");
    EXPECT_EQ(element->getChild(u"fontFamily")->getText(), u"DejaVu Sans");

    // A fresh object of the same type reads the element, and everything written must come back,
    // including the font family in the text descriptor.
    auto read = CEditorObject::CreateObject(17, &page);
    ASSERT_TRUE(read->ReadXml(*element));
    EXPECT_EQ(read->GetRect().left, 12);
    EXPECT_EQ(read->GetRect().bottom, 84);
    EXPECT_EQ(read->GetGroup(), 7);
    EXPECT_EQ(read->GetLock(), 4u);
    EXPECT_EQ(read->FindProperty(u"Position & Size", u"Width")->GetInt(), 100);
    EXPECT_EQ(read->GetFormat().FindProperty(u"Format", u"Size")->GetInt(), 21);
    EXPECT_EQ(read->GetTextDescriptor().family.view(), u"DejaVu Sans");
}

TEST(CEditorObjectXml, TickAlignmentChildIsAnIndexIntoTheChoices)
{
    CSelectable page(kPageObjectType);
    auto slider = CEditorObject::CreateObject(18, &page);
    DXMLElement element(u"object");
    // "2" is an index into the tick alignment choices, and it selects "Bottom/Right".
    element.addChild(u"alignment")->setText(u"2");
    slider->ReadXml(element);
    EXPECT_EQ(slider->FindProperty(u"Ticks & Labels", u"Tick alignment")->GetValueText(), u"Bottom/Right");
}

TEST(CEditorObject, TextDescriptorAt96DotsPerInch)
{
    // At 96 pixels per inch a point is 4/3 pixel: 12 gives 16, 10 gives 13.33, cut to 13, 7 gives
    // 9.33, cut to 9, and -3 gives -4 exactly.
    EXPECT_EQ(CEditorObject::PointsToPixels(12), 16);
    EXPECT_EQ(CEditorObject::PointsToPixels(10), 13);   // 13.33
    EXPECT_EQ(CEditorObject::PointsToPixels(7), 9);     // 9.33
    EXPECT_EQ(CEditorObject::PointsToPixels(-3), -4);
    CSelectable page(kPageObjectType);
    auto button = CEditorObject::CreateObject(17, &page);
    // The leading "@" is dropped from the family in the text descriptor.
    button->GetFormat().FindProperty(u"Format", u"Text")->SetValue(CPropertyValue(u"@Vertical"));
    EXPECT_EQ(button->GetTextDescriptor().family.view(), u"Vertical");
}

TEST(CEditorObject, DirectionCodes)
{
    CSelectable page(kPageObjectType);
    struct Case {
        int32_t type;
        std::u16string_view caption;
        std::u16string_view value;
        int32_t code;
    };
    // The code depends on object type and property value. Values are matched whatever their case
    // ("hOrizontal", "bottom"), and "Counterclockwise" and "hOrizontal" both give 2.
    const Case cases[] = {
        {14, u"Direction", u"Counterclockwise", 2}, {14, u"Direction", u"Clockwise", 1},
        {14, u"Direction", u"hOrizontal", 2}, {18, u"Propagation from", u"bottom", 4},
        {13, u"Propagation from", u"right", 2}, {13, u"Propagation from", u"Top", 3},
        {13, u"Propagation from", u"Left", 1},
    };
    for (const Case& test : cases) {
        auto object = CEditorObject::CreateObject(test.type, &page);
        CPropertyBase* property = object->FindProperty(u"Appearance", test.caption);
        ASSERT_NE(property, nullptr);
        property->SetValue(CPropertyValue(test.value));
        EXPECT_EQ(object->GetDirectionCode(), test.code) << std::string(test.value.begin(), test.value.end());
    }
    // A type 1 object gives 0.
    EXPECT_EQ(CEditorObject::CreateObject(1, &page)->GetDirectionCode(), 0);
}

TEST(CFileReference, PlaceholdersAbsoluteAndProjectRelative)
{
    const CFileFolders saved{"/projects/plant", "/opt/vx/placeholders"};
    // The same placeholder folder, but no project folder.
    const CFileFolders unsaved{{}, saved.placeholders};
    const struct {
        std::u16string_view value;
        std::filesystem::path inSaved;     // in a project with a folder
        std::filesystem::path inUnsaved;   // in one not saved yet
    } cases[] = {
        {u"%placeholder.jpg", "/opt/vx/placeholders/placeholder.jpg", "/opt/vx/placeholders/placeholder.jpg"},
        {u"%sub\\ss__1.jpg", "/opt/vx/placeholders/sub/ss__1.jpg", "/opt/vx/placeholders/sub/ss__1.jpg"},
        {u"/srv/pictures/a.png", "/srv/pictures/a.png", "/srv/pictures/a.png"},
        {u"C:\\pictures\\a.png", "C:/pictures/a.png", "C:/pictures/a.png"},
        {u"images\\lamp.png", "/projects/plant/images/lamp.png", {}},
        {u"lamp.png", "/projects/plant/lamp.png", {}},
        {u"a", {}, {}},
        {u"", {}, {}},
    };
    for (const auto& test : cases) {
        const std::string value = wideToUtf8(test.value);
        EXPECT_EQ(CFileReference::Resolve(test.value, saved), test.inSaved) << value;
        EXPECT_EQ(CFileReference::Resolve(test.value, unsaved), test.inUnsaved) << value;
    }
}

TEST(OlderProjectConversion, PixelsBecomePercentOfHalfTheExtent)
{
    using Sizes = OlderProjectConversion::TickSizes;
    const auto same = [](Sizes a, Sizes b) {
        return a.size == b.size && a.tickOffset == b.tickOffset && a.thumbOffset == b.thumbOffset;
    };
    // For 50, each value is multiplied by 100/50, so 10, 5 and 2 become 20, 10 and 4. In the next
    // cases a size of 200 comes back as 90, an offset of 160 as 50, and -10 as 0.
    EXPECT_TRUE(same(OlderProjectConversion::ToPercent({10, 5, 2}, 50), {20, 10, 4}));
    EXPECT_TRUE(same(OlderProjectConversion::ToPercent({100, 50, 1}, 50), {90, 0, 0}));
    EXPECT_TRUE(same(OlderProjectConversion::ToPercent({20, 80, -5}, 50), {40, 50, 0}));
    // No extent to measure against: the values stay, nothing divides by zero.
    EXPECT_TRUE(same(OlderProjectConversion::ToPercent({10, 5, 2}, 0), {10, 5, 2}));
    EXPECT_TRUE(same(OlderProjectConversion::ToPercent({10, 5, 2}, -3), {10, 5, 2}));
}

TEST(OlderProjectConversion, SlidersMeasureTheirDirectionAndKnobsTheSmallerSide)
{
    CSelectable page(kPageObjectType);
    auto knob = CEditorObject::CreateObject(19, &page);
    // Half of 40 is 20, so 10 pixels become 10×100/20 = 50.
    knob->SetRect(0, 0, 100, 40);   // half of the smaller side: 20
    knob->FindAnyProperty(u"Tick size [%]")->SetValue(CPropertyValue(int32_t(10)));
    OlderProjectConversion::ConvertTickSizes(*knob, 1);
    EXPECT_EQ(knob->FindAnyProperty(u"Tick size [%]")->GetInt(), 50);
    // Conversion 2 leaves the value alone, so converting twice cannot double it.
    OlderProjectConversion::ConvertTickSizes(*knob, 2);   // current projects are left alone
    EXPECT_EQ(knob->FindAnyProperty(u"Tick size [%]")->GetInt(), 50);

    auto flat = CEditorObject::CreateObject(19, &page);
    // Removing the constraints lets the height go down to 1.
    flat->SetConstraints(-1, -1, -1, -1);
    flat->SetRect(0, 0, 100, 1);   // half of 1 is 0
    flat->FindAnyProperty(u"Tick size [%]")->SetValue(CPropertyValue(int32_t(10)));
    // Half the height is 0 here, so, as with ToPercent for no extent, the 10 stays.
    OlderProjectConversion::ConvertTickSizes(*flat, 0);
    EXPECT_EQ(flat->FindAnyProperty(u"Tick size [%]")->GetInt(), 10);
}

} // namespace

namespace {

TEST(CEditorObjectText, TextPreviewIsDrawnWithTheFormatGroupAndAHexColourOverride)
{
    foundation::DRendererBitmap renderer;
    // Fonts are enumerated and the renderer is installed for CObjectFonts; without this the
    // previews below come back invalid, as the last check shows.
    renderer.textRenderer().enumFonts();
    CObjectFonts::Use(&renderer);
    CSelectable page(kPageObjectType);
    auto text = CEditorObject::CreateObject(2, &page);
    text->GetFormat().FindProperty(u"Format", u"Text")->SetValue(CPropertyValue(u"DejaVu Sans"));
    EXPECT_FALSE(CObjectFonts::FacesOf(u"DejaVu Sans").empty());

    // Counts fully opaque pixels and leaves the last one found in brightest, for checking the text
    // colour.
    const auto coverage = [](const gfx::Surface& picture, uint32_t& brightest) {
        int covered = 0;
        brightest = 0;
        for (int32_t y = 0; y < picture.height(); ++y)
            for (int32_t x = 0; x < picture.width(); ++x)
                if (const uint32_t pixel = picture.pixel(x, y); pixel >> 24 == 255) {
                    ++covered;
                    brightest = pixel;
                }
        return covered;
    };
    uint32_t pixel = 0;
    const gfx::Surface white = text->RenderTextPreview(u"HH", {60, 40});
    ASSERT_TRUE(white.isValid());
    EXPECT_GT(coverage(white, pixel), 10);
    EXPECT_EQ(pixel, 0xFFFFFFFFu);   // the default "Color", opaque
    // The "ff" override turns the opaque text pixels to 0xFFFF0000.
    const gfx::Surface red = text->RenderTextPreview(u"HH", {60, 40}, u"ff");
    EXPECT_GT(coverage(red, pixel), 10);
    EXPECT_EQ(pixel, 0xFFFF0000u);
    // Empty text gives an invalid surface.
    EXPECT_FALSE(text->RenderTextPreview(u"", {60, 40}).isValid());
    CObjectFonts::Use(nullptr);
    EXPECT_FALSE(text->RenderTextPreview(u"HH", {60, 40}).isValid());
}

} // namespace

namespace {

TEST(CEditorObject, ASelectedObjectDrawsItsOutlineAndMarkersRingedInWhite)
{
    CSelectable page(kPageObjectType);
    auto image = CEditorObject::CreateObject(1, &page);
    image->SetRect(10, 10, 50, 40);
    image->Select(true);
    gfx::Surface surface(64, 64);
    {
        gfx::DeviceContext dc(surface);
        // The rectangle is 10..50 by 10..40, with right and bottom exclusive, so the right edge is
        // at x 49 and the bottom edge at y 39.
        image->DrawSelectionMarkers(dc, 10, 10, 50, 40);
    }
    const uint32_t black = 0xFF000000;
    const uint32_t white = 0xFFFFFFFF;
    struct Probe {
        const char* where;
        int x, y;
        uint32_t pixel;
    };
    // Black on the rectangle's inner edge (right and bottom the last pixels in), white
    // just outside it, so that the outline shows on a black page and on a white one.
    const Probe probes[] = {
        {"top edge between markers", 20, 10, black},   {"ring above it", 20, 9, white},
        {"bottom edge, the last row in", 20, 39, black}, {"ring below it", 20, 40, white},
        {"left edge", 10, 16, black},                  {"ring left of it", 9, 16, white},
        {"right edge", 49, 16, black},                 {"ring right of it", 50, 16, white},
        {"inside", 20, 20, 0u},                        {"two pixels out", 20, 8, 0u},
        {"top-left marker reaches outside", 7, 7, black}, {"its ring", 5, 7, white},
        {"right-middle marker", 52, 25, black},        {"its ring", 54, 25, white},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(surface.pixel(probe.x, probe.y), probe.pixel) << probe.where;
}

} // namespace
