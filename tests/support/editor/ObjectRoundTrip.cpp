/*
 * Compiles editor objects into a one-page target file, loads it into an engine, and compares what
 * the engine draws with the editors' previews or with a screenshot of the engine program. Add
 * stores objects by pointer and marks the compile stale. Compile builds each record in reverse
 * list order into the slot TargetIndexOf gives, then lays the records into a page with a
 * background colour. Load compiles if needed, loads and runs one frame; Widget, TypeOf, RecordOf
 * and LoadStatus then look things up by list position. RenderPage, ComposePreviews and
 * ScreenshotPage each yield PagePixels that CountDifferences compares.
 */
#include "tests/support/editor/ObjectRoundTrip.h"

#include <FreeImage.h>

#include <chrono>
#include <thread>

#include "editor/document/CPropertyBase.h"
#include "editor/objects/shared/CResourceAlignment.h"
#include "engine/core/DFile_Memory.h"
#include "engine/core/DPage.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetBytes.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "tests/support/TargetBuilder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XvfbSession.h"

namespace vx::test {

namespace {

using target::ObjectRecordHeader;

// A record shorter than the header yields type 0.
ObjectRecordHeader headerOf(const std::vector<uint8_t>& record)
{
    ObjectRecordHeader header;
    header.type = 0;
    if (record.size() >= ObjectRecordHeader::kSize)
        header = target::decodeRecord<ObjectRecordHeader>(
            std::span<const uint8_t, ObjectRecordHeader::kSize>(record.data(), ObjectRecordHeader::kSize));
    return header;
}

// Copies each pixel as stored, row by row, so argb holds width × height values in row order.
PagePixels fromPremultiplied(const gfx::ConstPixelBuffer& pixels)
{
    PagePixels page{pixels.width, pixels.height, {}};
    page.argb.reserve(std::size_t(pixels.width) * std::size_t(pixels.height));
    for (int32_t y = 0; y < pixels.height; ++y)
        for (int32_t x = 0; x < pixels.width; ++x)
            page.argb.push_back(pixels.row(y)[x]);
    return page;
}

} // namespace

bool PagePixels::WritePng(const std::filesystem::path& png) const
{
    if (empty())
        return false;
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!bitmap)
        return false;
    // FreeImage keeps rows bottom-up.
    for (int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(FreeImage_GetScanLine(bitmap, height - 1 - y));
        for (int32_t x = 0; x < width; ++x)
            row[x] = at(x, y) | 0xFF000000u;
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, png.c_str(), PNG_DEFAULT) != 0;
    FreeImage_Unload(bitmap);
    return saved;
}

// Only the common area of the two pages is compared, and only the low 24 bits, so 0x80FF0000 and
// 0xFFFF0000 count as equal.
std::size_t PagePixels::CountDifferences(const PagePixels& other) const
{
    std::size_t count = 0;
    for (int32_t y = 0; y < height && y < other.height; ++y)
        for (int32_t x = 0; x < width && x < other.width; ++x)
            count += (at(x, y) & 0xFFFFFF) != (other.at(x, y) & 0xFFFFFF);
    return count;
}

ObjectRoundTrip::ObjectRoundTrip(int colorDepth, uint32_t targetFlags)
    : m_colorDepth(colorDepth), m_targetFlags(targetFlags), m_page(kPageObjectType)
{
}

// Only the pointer is kept, so the object must outlive this round trip. Adding after a compile
// makes the next Load compile again.
void ObjectRoundTrip::Add(CEditorObject& object)
{
    m_objects.push_back(&object);
    m_compiled = false;
}

const std::vector<uint8_t>& ObjectRoundTrip::Compile()
{
    const std::size_t count = m_objects.size();
    // Each compile begins the resources again with this round trip's depth and flags, and clears
    // the element rects.
    m_compiler.resources.Begin(m_colorDepth, m_targetFlags);
    m_compiler.elementRects.clear();
    m_compiler.scope.page = &m_page;
    m_compiler.scope.firstObject = count ? m_objects.front() : nullptr;
    // Maps each object's "_Original name" to its target index, so compiled references to other
    // objects by name resolve.
    for (std::size_t i = 0; i < count; ++i)
        if (const CPropertyBase* name = m_objects[i]->FindProperty(u"none", u"_Original name"))
            m_compiler.scope.objects[name->GetValueText()] = int32_t(TargetIndexOf(i));

    TargetBuilder builder(kWidth, kHeight, 1);
    builder.header().pixelFormat = target::pixelFormatForDepth(m_colorDepth);
    CResourceAlignment alignment(m_compiler.resources);
    // Objects are collected and compiled from the last to the first; with count 0 neither loop
    // runs.
    for (std::size_t i = count; i-- > 0;)
        alignment.Collect(*m_objects[i], builder.riff(), m_compiler.folders);
    // Each record is compiled on its own, then laid into the page as the page compile
    // lays it: its size words patched around it and an action block after it.
    m_records.assign(count, {});
    // Slots follow TargetIndexOf, so m_records is in target order, and the page is laid in that
    // order.
    for (std::size_t i = count; i-- > 0;)
        m_records[TargetIndexOf(i)] = m_compiler.Write([&](DRIFFFile& file, CObjectCompileContext& context) {
            (void)alignment.Compile(*m_objects[i], file, context);
        });
    m_mismatches = alignment.Mismatches();

    // Each record's first kSize bytes go in as the object's header and the rest as its body; a
    // record of exactly kSize bytes gets an empty body.
    builder.page(uint32_t(target::PageType::Normal), -1, [&](TargetBuilder::Page& page) {
        for (const std::vector<uint8_t>& record : m_records) {
            const ObjectRecordHeader header = headerOf(record);
            page.object(header.type, [&](DRIFFFile& file) {
                if (record.size() > ObjectRecordHeader::kSize)
                    file.write(record.data() + ObjectRecordHeader::kSize, record.size() - ObjectRecordHeader::kSize);
            }, {}, header);
        }
        page.backgroundColour(kBackground, kWidth, kHeight);
    });
    m_file = builder.finish();
    m_compiled = true;
    return m_file;
}

int ObjectRoundTrip::Load()
{
    // Runs one frame only when the load succeeded; a nonzero status is returned as is.
    if (!m_compiled)
        Compile();
    const int status = m_engine.load(m_file, {kWidth, kHeight});
    if (status == 0)
        m_engine.frame();
    return status;
}

DCompositeObject* ObjectRoundTrip::Widget(std::size_t listPosition)
{
    // A position past the added objects gives nullptr.
    return listPosition < m_objects.size() ? m_engine.widget<DCompositeObject>(TargetIndexOf(listPosition)) : nullptr;
}

uint32_t ObjectRoundTrip::TypeOf(std::size_t listPosition) const
{
    return headerOf(RecordOf(listPosition)).type;
}

const std::vector<uint8_t>& ObjectRoundTrip::RecordOf(std::size_t listPosition) const
{
    // vector::at throws std::out_of_range for a bad position, including before any compile, while
    // m_records is empty.
    return m_records.at(TargetIndexOf(listPosition));
}

// Gives nullopt when no widget can be created for the record's type, and 1 when the memory file
// fails to open or seek past the prefix. Otherwise it returns the widget's own load status, read
// under a limit of the record's size.
std::optional<int> ObjectRoundTrip::LoadStatus(std::size_t listPosition)
{
    const std::vector<uint8_t>& record = RecordOf(listPosition);
    DPage scratch(&m_engine.project, 0);
    std::unique_ptr<DCompositeObject> widget(DCompositeObject::create(headerOf(record).type, &scratch));
    if (!widget)
        return std::nullopt;
    DFile_Memory file(record);
    if (file.open(DString(u"record")) != 0 || file.seek(target::ObjectRecordHeader::kPrefixSize, DFile::FromStart) != 0)
        return 1;
    int status = 0;
    {
        DFileLimit limit(file, record.size());
        status = widget->load(file);
    }
    // The page lets go of the widget and its primitives together.
    scratch.adopt(0, std::move(widget));
    return status;
}

PagePixels ObjectRoundTrip::RenderPage()
{
    // Runs another frame before reading every pixel from the engine.
    m_engine.frame();
    PagePixels page{kWidth, kHeight, {}};
    page.argb.reserve(std::size_t(kWidth) * kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            page.argb.push_back(m_engine.pixel(x, y));
    return page;
}

PagePixels ObjectRoundTrip::ComposePreviews()
{
    // Previews are drawn from the last object to the first, so earlier objects end up on top. Each
    // preview keeps its own size and is placed at the object's top-left; an invalid preview is
    // skipped.
    gfx::Surface surface(kWidth, kHeight);
    {
        gfx::DeviceContext dc(surface);
        dc.fillRect({0, 0, kWidth, kHeight}, gfx::Colour::fromArgb(kBackground));
        for (std::size_t i = m_objects.size(); i-- > 0;) {
            CEditorObject& object = *m_objects[i];
            const gfx::Surface preview = object.RenderPreview();
            if (!preview.isValid())
                continue;
            const CDiagramRect rect = object.GetRect();
            const gfx::Rect destination{rect.left, rect.top, rect.left + preview.width(), rect.top + preview.height()};
            (void)dc.alphaBlend(destination, preview.pixels(), {0, 0, preview.width(), preview.height()});
        }
    }
    // The device context is gone by here, so its drawing is finished before the pixels are read.
    return fromPremultiplied(surface.pixels());
}

// Writes the file, starts the engine on a 640×480 Xvfb, and grabs up to 200 times, 150 ms apart
// (about 30 s). The first attempt that ready accepts ends the loop early; otherwise the last page
// that fit the screen is returned, or an empty page if none did or the server or engine failed to
// start.
PagePixels ScreenshotPage(const std::vector<uint8_t>& file, const std::filesystem::path& folder,
                          const std::function<bool(const PagePixels&)>& ready)
{
    const std::filesystem::path target = folder / "page.ddd";
    writeFile(target, std::string(file.begin(), file.end()));
    XvfbSession x(640, 480);
    if (!x.isRunning())
        return {};
    if (x.start({programPath("VX-Engine").string(), target.string()}) <= 0)
        return {};
    const std::filesystem::path png = folder / "screen.png";
    constexpr int32_t width = ObjectRoundTrip::kWidth, height = ObjectRoundTrip::kHeight;
    PagePixels page;
    // A sanitized engine on a loaded machine may take a while to map its window.
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        CWinFreeImage screen;
        if (!x.grab(png) || !screen.Load(png, 0, 0))
            continue;
        const gfx::ConstPixelBuffer pixels = screen.pixels();
        if (!pixels.isValid())
            continue;
        // The page's top-left corner: the first pixel of the background colour.
        int32_t left = -1, top = -1;
        // The top < 0 test in the outer loop stops the scan after the first match, since the break
        // leaves only the inner loop.
        for (int32_t y = 0; y < pixels.height && top < 0; ++y)
            for (int32_t x0 = 0; x0 < pixels.width; ++x0)
                if ((pixels.row(y)[x0] & 0xFFFFFF) == (ObjectRoundTrip::kBackground & 0xFFFFFF)) {
                    left = x0;
                    top = y;
                    break;
                }
        // Skips this grab if no background pixel was found, or if a kWidth × kHeight page from
        // there would run off the screen.
        if (top < 0 || left + width > pixels.width || top + height > pixels.height)
            continue;
        // page is replaced on each fitting grab, so the returned page is always the latest one.
        page = {width, height, {}};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x0 = 0; x0 < width; ++x0)
                page.argb.push_back(pixels.row(top + y)[left + x0]);
        if (ready(page))
            break;
    }
    return page;
}

} // namespace vx::test
