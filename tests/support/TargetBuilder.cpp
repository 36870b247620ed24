/*
 * Builds a target project's bytes in memory for tests: a RIFF chunk whose project chunk holds a
 * header and a page table, then image, font and page chunks. The constructor writes a provisional
 * header and a zeroed page table. Each page() call patches the next table entry with its chunk's
 * start, lets the caller fill a Page with objects and elements, and patches the counts. finish()
 * rewrites the header, closes the chunks and hands back the stream, so it must come after the last
 * page.
 */
#include "tests/support/TargetBuilder.h"

#include "foundation/target/TargetBytes.h"
#include "foundation/target/TargetClassData.h"
#include "foundation/target/TargetFormat.h"
#include "foundation/target/TargetImageWords.h"

namespace vx::test {

using namespace target;

TargetBuilder::TargetBuilder(uint32_t width, uint32_t height, uint32_t pageCount) : m_pageCount(pageCount)
{
    m_riff = std::make_unique<DRIFFFile>(m_stream, kChunkRiff, kFormProject);
    m_proj = std::make_unique<DRIFFFile>(*m_riff, kChunkProject);
    m_header.pageWidth = width;
    m_header.pageHeight = height;
    // The header's frame size is derived from the page size alone.
    m_header.frameBytes = ProjectHeader::frameBytesFor(width, height);
    m_header.pageCount = pageCount;
    // The header's position is kept so that page() and finish() can patch the header and its table
    // at fixed offsets from it.
    m_headerStart = m_proj->tell();
    writeRecord(*m_proj, m_header); // rewritten whole by finish
    // One zero word per page reserves the table that page() fills in place later.
    for (uint32_t i = 0; i < pageCount; ++i)
        writeWord(*m_proj, 0);
}

TargetBuilder::~TargetBuilder() = default;

uint32_t TargetBuilder::image(uint32_t width, uint32_t height, std::span<const uint32_t> pixels,
                              ImageCompression compression)
{
    constexpr uint32_t kPixelBytes = ImageChunkHeader::kBytesPerPixel;
    // Each pixel takes kBytesPerPixel bytes through storeWord, so four pixels make 4 *
    // kBytesPerPixel bytes, and the row stride handed on is width times that size.
    std::vector<uint8_t> bytes(pixels.size() * kPixelBytes);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        storeWord(bytes, i * kPixelBytes, pixels[i]);
    const TargetImage picture{width, height, width * kPixelBytes, kPixelFormat32, bytes, 0, {}};
    return uint32_t(writeImageChunk(*m_riff, picture, compression));
}

uint32_t TargetBuilder::font(std::span<const uint8_t> bytes)
{
    return uint32_t(writeFontChunk(*m_riff, bytes));
}

void TargetBuilder::page(uint32_t type, int32_t initialFocus, const std::function<void(Page&)>& objects)
{
    const uint64_t chunkStart = m_riff->tell();
    // Entries are filled in call order, the first page() call taking entry 0, so at most pageCount
    // pages fit the table reserved by the constructor.
    m_riff->patchValue(m_headerStart + ProjectHeader::pageTableEntryOffset(m_pagesWritten++), uint32_t(chunkStart));
    DRIFFFile chunk(*m_riff, kChunkPage);
    const uint64_t start = chunk.tell();
    PageHeader header;
    header.pageType = type;
    header.initialFocus = initialFocus;
    writeRecord(chunk, header);
    // The first record lies right after the page header, where the objects callback starts
    // writing.
    chunk.patchValue(start + PageHeader::kFirstRecordOffsetOffset, uint32_t(chunk.tell()));
    Page page(chunk);
    objects(page);
    // Object and element counts are known only after the callback has run, so they are patched
    // into the header written above.
    chunk.patchValue(start + PageHeader::kObjectCountOffset, page.objects());
    chunk.patchValue(start + PageHeader::kElementCountOffset, page.elements());
    chunk.close();
}

std::vector<uint8_t> TargetBuilder::finish()
{
    // This is the count given to the constructor, not the number of page() calls.
    m_header.pageCount = m_pageCount;
    m_header.pageTableOffset = uint32_t(m_headerStart + ProjectHeader::pageTableEntryOffset(0));
    patchRecord(*m_proj, m_headerStart, m_header);
    m_proj->close();
    m_riff->close();
    const DByteBuffer bytes = m_stream.take();
    return {bytes.begin(), bytes.end()};
}

void TargetBuilder::Page::object(uint32_t type, const ClassWords& classWords, const Actions& actions,
                                 ObjectRecordHeader header)
{
    const uint64_t start = m_file.tell();
    header.type = type;
    writeRecord(m_file, header);
    if (classWords)
        classWords(m_file);
    // The offset is relative to the record's start. If the header were 12 bytes and classWords
    // wrote 8, the action block offset would be 20.
    m_file.patchValue(start + ObjectRecordHeader::kActionBlockOffsetOffset, uint32_t(m_file.tell() - start));
    ActionBlockWriter block(m_file);
    if (actions)
        actions(block);
    block.finish();
    // The record size is also measured from the record's start, so it covers the header, the class
    // words and the finished action block.
    m_file.patchValue(start + ObjectRecordHeader::kRecordSizeOffset, uint32_t(m_file.tell() - start));
    ++m_objects;
}

void TargetBuilder::Page::element(ElementKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  uint32_t flags)
{
    // A placeholder gets a bare record, its coordinates and flags are dropped, and it does not
    // count toward the page's elements.
    if (kind == ElementKind::Placeholder) {
        writeRecord(m_file, PlaceholderRecord{}); // its size word and kind only
        return;
    }
    writeRecord(m_file, makeElementRecord(kind, left, top, right, bottom, flags));
    ++m_elements;
}

namespace {

// The background object: its words and one opaque element over width x height.
template <class Words>
void writeBackground(TargetBuilder::Page& page, WidgetType type, const Words& words, ElementKind kind, int32_t width,
                     int32_t height, const TargetBuilder::Actions& actions)
{
    // The element is written from inside the class-words callback. It therefore lies within the
    // object's record ahead of its action block, and it counts toward the page's elements.
    page.object(uint32_t(type),
                [&](DRIFFFile& file) {
                    writeClassData(file, words);
                    page.element(kind, 0, 0, width, height, PageBackground::kFlagsOpaque);
                },
                actions);
}

} // namespace

void TargetBuilder::Page::backgroundColour(uint32_t argb, int32_t width, int32_t height, const Actions& actions)
{
    writeBackground(*this, WidgetType::Rectangle, RectangleWords{argb}, ElementKind::SolidRect, width, height, actions);
}

void TargetBuilder::Page::backgroundImage(uint32_t offset, int32_t width, int32_t height, const Actions& actions)
{
    writeBackground(*this, WidgetType::StaticImage, StaticImageWords{offset}, ElementKind::UnscaledBitmap, width,
                    height, actions);
}

// Writes the block into a throwaway RIFF root, which is closed at the end of the inner scope
// before the stream is read. It returns everything after the root's chunk header.
std::vector<uint8_t> actionBlockBytes(const TargetBuilder::Actions& actions)
{
    DMemoryStream stream;
    {
        DRIFFFile root(stream, kChunkRiff, kFormProject);
        ActionBlockWriter block(root);
        if (actions)
            actions(block);
        block.finish();
        root.close();
    }
    const std::span<const uint8_t> bytes = stream.bytes().subspan(ChunkHeader::kDataOffset);
    return {bytes.begin(), bytes.end()};
}

} // namespace vx::test
