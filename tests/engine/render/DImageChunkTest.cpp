// Image chunks as the engine reads them: every kind the writer makes draws its colour
// plane; a damaged chunk gives no bitmap and nothing is read past it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DBitmap.h"
#include "engine/core/DFile_Memory.h"
#include "engine/render/DRendererBitmap.h"
#include "foundation/DMemoryStream.h"
#include "foundation/DRIFFFile.h"
#include "foundation/target/TargetBytes.h"
#include "foundation/target/TargetFormat.h"
#include "foundation/target/TargetImage.h"

using namespace target;

namespace {

// A 16 by 8 picture is small enough to check pixel by pixel. At 4 bytes a pixel its rows are 64
// bytes, which is the pitch writeChunk gives the image.
constexpr uint32_t kWidth = 16, kHeight = 8;

// Stripes that LZO can shrink, different in every row, so a row out of place shows.
std::vector<uint8_t> colourPlane()
{
    // Each pixel is a 4-byte word stored at (y * kWidth + x) * 4. For example, x 4, y 2 gives
    // 0xFF000000 | 0x204060 | 0x80 = 0xFF2040E0. Even for row 7 the row term is only 0x70E150, so
    // the top byte always stays 0xFF.
    std::vector<uint8_t> bytes(kWidth * kHeight * ImageChunkHeader::kBytesPerPixel);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            storeWord(bytes, (y * kWidth + x) * 4, 0xFF000000u | (y * 0x102030u) | (x % 4 == 0 ? 0x80u : 0u));
    return bytes;
}

// The whole written file, and the place in it where the image chunk starts, as writeImageChunk
// returned it.
struct WrittenChunk {
    std::vector<uint8_t> bytes;
    uint32_t offset = 0;
};

// One image chunk inside a file's outermost chunk.
WrittenChunk writeChunk(ImageCompression compression, bool withAlpha)
{
    // Built once and shared by every call. The alpha plane is one byte a pixel, all 0x80, with a
    // pitch of kWidth.
    static const std::vector<uint8_t> pixels = colourPlane();
    static const std::vector<uint8_t> alpha(kWidth * kHeight, 0x80);
    // The image starts with no alpha plane (pitch 0, empty bytes); withAlpha fills in both.
    TargetImage image{kWidth, kHeight, kWidth * 4, kPixelFormat32, pixels, 0, {}};
    if (withAlpha) {
        image.alphaPitch = kWidth;
        image.alpha = alpha;
    }
    DMemoryStream stream;
    // The image chunk is written inside an outer project chunk, so its offset counts from the
    // start of a whole file, as the reader sees it.
    DRIFFFile riff(stream, kChunkRiff, kFormProject);
    const uint32_t offset = uint32_t(writeImageChunk(riff, image, compression));
    // The outer chunk is closed before the bytes are taken, so the file is complete when it is
    // read.
    riff.close();
    const DByteBuffer bytes = stream.take();
    return {{bytes.begin(), bytes.end()}, offset};
}

// Opens the bytes as a file in memory and reads the image chunk at offset. Damaged input gives a
// null bitmap.
std::unique_ptr<DBitmap> read(const std::vector<uint8_t>& bytes, uint32_t offset)
{
    DFile_Memory file(bytes);
    EXPECT_EQ(file.open(DString(u"image.ddd")), 0);
    return DImageCache::readImageChunk(file, offset);
}

// Reads row y as 32-bit words, one word a pixel.
uint32_t pixelAt(const DBitmap& bitmap, uint32_t x, uint32_t y)
{
    return reinterpret_cast<const uint32_t*>(bitmap.row(int(y)))[x];
}

// Field offsets here count from the start of the image chunk.
uint32_t wordAt(const WrittenChunk& chunk, uint32_t field)
{
    return loadWord(chunk.bytes, chunk.offset + field);
}

void setWord(WrittenChunk& chunk, uint32_t field, uint32_t value)
{
    storeWord(chunk.bytes, chunk.offset + field, value);
}

// The image header follows the generic chunk header. Every ImageChunkHeader offset is therefore
// added to this size.
constexpr uint32_t kImageField = ChunkHeader::kSize;

} // namespace

TEST(DImageChunk, EveryKindTheWriterMakesDrawsItsColourPlane)
{
    struct Case {
        ImageCompression compression;
        bool alpha;
    };
    for (const Case c : {Case{ImageCompression::None, false}, Case{ImageCompression::None, true},
                         Case{ImageCompression::Lzo, false}, Case{ImageCompression::Lzo, true}}) {
        const WrittenChunk chunk = writeChunk(c.compression, c.alpha);
        // The chunk's identifier alone tells the reader whether there is an alpha plane and
        // whether the data is compressed. The next two checks tie both to what was written.
        const uint32_t id = wordAt(chunk, ChunkHeader::kIdentifierOffset);
        SCOPED_TRACE(std::string(reinterpret_cast<const char*>(&id), 4));
        EXPECT_EQ(imageChunkHasAlphaPlane(id), c.alpha);
        EXPECT_EQ(imageChunkCompressed(id), c.compression == ImageCompression::Lzo);
        const std::unique_ptr<DBitmap> bitmap = read(chunk.bytes, chunk.offset);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->size(), (DSize{int32_t(kWidth), int32_t(kHeight)}));
        const std::vector<uint8_t> expected = colourPlane();
        // The colour words must come back exactly as written, with or without alpha and with or
        // without LZO.
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
                EXPECT_EQ(pixelAt(*bitmap, x, y), loadWord(expected, (y * kWidth + x) * 4)) << x << "," << y;
    }
}

TEST(DImageChunk, DamagedChunksGiveNoBitmap)
{
    using Damage = std::function<void(WrittenChunk&)>;
    struct Case {
        const char* what;
        ImageCompression compression;
        Damage damage;
    };
    // Builds a damage that overwrites one header word with a value.
    const auto field = [](uint32_t offset, uint32_t value) {
        return [=](WrittenChunk& chunk) { setWord(chunk, offset, value); };
    };
    const Case cases[] = {
        {"not an image chunk id", ImageCompression::Lzo, field(ChunkHeader::kIdentifierOffset, fourCC("page"))},
        {"width 0", ImageCompression::Lzo, field(kImageField + ImageChunkHeader::kWidthOffset, 0)},
        {"height 0", ImageCompression::None, field(kImageField + ImageChunkHeader::kHeightOffset, 0)},
        {"rows narrower than the pixels", ImageCompression::None,
         field(kImageField + ImageChunkHeader::kPitchOffset, kWidth * 4 - 4)},
        {"a plane of gigabytes", ImageCompression::Lzo,
         [](WrittenChunk& chunk) {
             // The pitch 0x10000 equals 0x4000 * 4, so the rows are not too narrow. The plane,
             // though, is 0x10000 * 0x10000 = 0x100000000 bytes, which wraps to 0 in 32 bits.
             setWord(chunk, kImageField + ImageChunkHeader::kWidthOffset, 0x4000);
             setWord(chunk, kImageField + ImageChunkHeader::kPitchOffset, 0x10000);
             setWord(chunk, kImageField + ImageChunkHeader::kHeightOffset, 0x10000);
         }},
        {"stored bytes past the chunk", ImageCompression::None,
         [](WrittenChunk& chunk) {
             // The stored byte count now reaches 0x1000 bytes past the end of the chunk.
             const uint32_t count = wordAt(chunk, kImageField + ImageChunkHeader::kByteCountOffset);
             setWord(chunk, kImageField + ImageChunkHeader::kByteCountOffset, count + 0x1000);
         }},
        {"stored bytes 0", ImageCompression::Lzo, field(kImageField + ImageChunkHeader::kByteCountOffset, 0)},
        {"raw plane shorter than the pixels", ImageCompression::None,
         [](WrittenChunk& chunk) {
             // The raw plane claims four bytes, one pixel, fewer than the picture needs.
             const uint32_t count = wordAt(chunk, kImageField + ImageChunkHeader::kByteCountOffset);
             setWord(chunk, kImageField + ImageChunkHeader::kByteCountOffset, count - 4);
         }},
        {"LZO stream cut short", ImageCompression::Lzo,
         [](WrittenChunk& chunk) {
             // Half of the compressed stream is left, so decompression runs out of input.
             const uint32_t count = wordAt(chunk, kImageField + ImageChunkHeader::kByteCountOffset);
             setWord(chunk, kImageField + ImageChunkHeader::kByteCountOffset, count / 2);
         }},
        {"LZO stream overwritten", ImageCompression::Lzo,
         [](WrittenChunk& chunk) {
             // The compressed bytes start right after the image header. They are overwritten with
             // 0xF1, 0xF2 and so on, wrapping at 256, while their count stays right.
             const uint32_t count = wordAt(chunk, kImageField + ImageChunkHeader::kByteCountOffset);
             const uint32_t start = chunk.offset + kImageField + ImageChunkHeader::kSize;
             for (uint32_t i = 0; i < count; ++i)
                 chunk.bytes[start + i] = uint8_t(0xF1 + i);
         }},
        {"file ends inside the header", ImageCompression::Lzo,
         [](WrittenChunk& chunk) { chunk.bytes.resize(chunk.offset + kImageField + 6); }},
        {"offset past the end of the file", ImageCompression::Lzo,
         [](WrittenChunk& chunk) { chunk.offset = uint32_t(chunk.bytes.size()) + 64; }},
    };
    // Each case starts from a fresh chunk. Reading it before the damage proves that the damage
    // alone makes the later read fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WrittenChunk chunk = writeChunk(c.compression, false);
        ASSERT_NE(read(chunk.bytes, chunk.offset), nullptr); // sound before the damage
        c.damage(chunk);
        // Whatever the reader prints about the damage is captured and thrown away.
        testing::internal::CaptureStdout();
        EXPECT_EQ(read(chunk.bytes, chunk.offset), nullptr);
        testing::internal::GetCapturedStdout();
    }
}
