/*
 * Checks CWinFreeImage, a wrapper over FreeImage. It loads pictures from files or memory into
 * 32-bit pixels, or into 8-bit indices with LoadEightBit, optionally premultiplied and with alpha
 * scaled by a transparency value. A file load also brings a "_depth" companion as an 8-bit second
 * image. The tests also cover rescaling, cropping, surface conversion, copying, drawing, header
 * size limits checked before decoding, FIFOs, truncated data and concurrent loads. Fixtures come
 * from tests/fixtures/images or are written into temporary folders. Where AddressSanitizer is
 * built in, its allocation hooks record the largest block allocated during a refused load.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>
#include <zlib.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

#include "foundation/image/CWinFreeImage.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Found beside this source, so the test runs from any folder and environment.
std::filesystem::path image(const std::string& name)
{
    // Two parent_path calls climb from tests/foundation to tests, where fixtures/images lives.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "images" / name;
}

// Reads through pixels(), so it serves 32-bit images only; 8-bit ones leave pixels() invalid.
uint32_t pixelAt(const CWinFreeImage& picture, int x, int y)
{
    return picture.pixels().row(y)[x];
}

using Pixels = std::vector<uint32_t>;

// Copies width pixels of row y, leaving out any padding past the row.
Pixels pixelRow(const CWinFreeImage& picture, int y)
{
    return {picture.pixels().row(y), picture.pixels().row(y) + picture.width()};
}

std::vector<uint8_t> row(const CWinFreeImage& picture, int y)
{
    const auto line = picture.scanLine(y);
    // Takes width × bitsPerPixel / 8 raw bytes, so it also serves 8-bit index images. For example,
    // 4 pixels at 8 bits give 4 bytes.
    return {line.begin(), line.begin() + picture.width() * picture.bitsPerPixel() / 8};
}

// A 32-bit image of one colour.
void fill(CWinFreeImage& picture, int width, int height, uint32_t argb)
{
    gfx::Surface surface(width, height);
    for (int y = 0; y < height; ++y)
        std::fill(surface.pixels().row(y), surface.pixels().row(y) + width, argb);
    // A fatal failure in this void helper ends only the helper, not the calling test.
    ASSERT_TRUE(picture.FromSurface(surface.pixels()));
}

std::span<const uint8_t> bytesOf(const std::string& text)
{
    // A view without a copy: it stays valid only while text lives.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The largest single block the process allocated since reset(); measured only where the
// sanitizer's allocator reports every allocation.
class LargestAllocation {
public:
    static bool Measured()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The hooks are installed once, on the first call, through the static local. The result
        // counts as installed when non-zero, and sizes are only seen from then on.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
        return installed;
#else
        return false;
#endif
    }
    static void Reset() { s_largest = 0; }
    static std::size_t Largest() { return s_largest; }

private:
    static void onMalloc(const volatile void*, std::size_t size)
    {
        std::size_t seen = s_largest.load();
        // On a failed exchange seen is reloaded with the stored value. The loop ends once that
        // value is at least size, so concurrent allocations never lower it.
        while (size > seen && !s_largest.compare_exchange_weak(seen, size)) {
        }
    }
    // Frees cannot change a maximum.
    static void onFree(const volatile void*) {}
    // Atomic because the hook runs for allocations on every thread.
    static inline std::atomic<std::size_t> s_largest{0};
};

} // namespace

TEST(CWinFreeImage, LoadsPngWithAlphaTopRowFirst)
{
    CWinFreeImage picture;
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 0));
    EXPECT_EQ(picture.width(), 4);
    EXPECT_EQ(picture.height(), 3);
    EXPECT_EQ(picture.bitsPerPixel(), 32);
    // Values are 0xAARRGGBB, top row first. The part-transparent first and fourth pixels make
    // isOpaque false.
    EXPECT_EQ(pixelRow(picture, 0), (Pixels{0x80C86432, 0xFFFF0000, 0x0000FF00, 0x400000FF}));
    EXPECT_EQ(pixelRow(picture, 1), Pixels(4, 0xFF0A141E));
    EXPECT_EQ(pixelRow(picture, 2), (Pixels{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}));
    EXPECT_FALSE(picture.isOpaque());
}

TEST(CWinFreeImage, PremultipliesAndScalesAlphaOnLoad)
{
    CWinFreeImage picture;
    ASSERT_TRUE(picture.Load(image("rgba.png"), CWinFreeImage::LoadPremultiplied, 0));
    // 0xC8 at alpha 0x80 becomes 0x64, and blue 0xFF at alpha 0x40 becomes 0x40. The fully
    // transparent green becomes all zero.
    EXPECT_EQ(pixelRow(picture, 0), (Pixels{0x80643219, 0xFFFF0000, 0x00000000, 0x40000040}));

    // alpha × (255 - t) / 256, rounded down: 128 -> 63, 255 -> 126, 0 -> 0, 64 -> 31.
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 128));
    EXPECT_EQ(pixelRow(picture, 0), (Pixels{0x3FC86432, 0x7EFF0000, 0x0000FF00, 0x1F0000FF}));

    // A transparency of 255 leaves every alpha at 0, since alpha × 0 / 256 is 0.
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 255));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(picture, x, y) >> 24, 0u);
}

TEST(CWinFreeImage, Loads24BitBmpOpaque)
{
    CWinFreeImage picture;
    // A 24-bit BMP is widened to 32 bits with alpha 0xFF, so premultiplying leaves its colours as
    // they are.
    ASSERT_TRUE(picture.Load(image("rgb24.bmp"), CWinFreeImage::LoadPremultiplied, 0));
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.bitsPerPixel(), 32);
    EXPECT_EQ(pixelRow(picture, 0), (Pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
    EXPECT_EQ(pixelRow(picture, 1), (Pixels{0xFF010203, 0xFF040506, 0xFF070809}));
    EXPECT_TRUE(picture.isOpaque());
    EXPECT_EQ(picture.secondImage(), nullptr);

    ASSERT_TRUE(picture.Load(image("rgb24.bmp"), 0, 100));
    EXPECT_EQ(pixelAt(picture, 0, 0), 0x9AFF0000u); // 255 × 155 / 256 = 154
}

TEST(CWinFreeImage, LoadsPaletteImagesAsColourOrIndices)
{
    CWinFreeImage picture;
    // Loaded as colour, palette entries give ARGB with their transparency. LoadEightBit keeps the
    // raw indices instead.
    ASSERT_TRUE(picture.Load(image("palette.png"), 0, 0));
    EXPECT_EQ(pixelAt(picture, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(picture, 1, 0), 0x800000FFu);
    EXPECT_EQ(pixelAt(picture, 2, 0) >> 24, 0u);
    EXPECT_EQ(pixelAt(picture, 0, 1) >> 24, 0u);

    ASSERT_TRUE(picture.Load(image("palette.png"), CWinFreeImage::LoadEightBit, 0));
    EXPECT_EQ(picture.bitsPerPixel(), 8);
    EXPECT_EQ(row(picture, 0), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(row(picture, 1), (std::vector<uint8_t>{2, 1, 0}));
    EXPECT_TRUE(picture.isOpaque()); // only 32-bit alpha counts
    EXPECT_FALSE(picture.pixels().isValid());
}

TEST(CWinFreeImage, LoadsTheDepthCompanionUnderAUtf8Path)
{
    vx::test::TempDir dir;
    // The names hold non-ASCII letters given as UTF-8. The companion is the picture's stem plus
    // _depth, with the same extension, and both must be found under that encoding.
    const std::filesystem::path picturePath = dir.path() / std::filesystem::path(u8"L\u00e4mpchen \u00fc.png");
    std::filesystem::copy_file(image("rgba.png"), picturePath);
    std::filesystem::copy_file(image("rgba_depth.png"), dir.path() / std::filesystem::path(u8"L\u00e4mpchen \u00fc_depth.png"));

    CWinFreeImage picture;
    // Premultiplied and with transparency 40, yet the depth rows below still hold the file's raw
    // values.
    ASSERT_TRUE(picture.Load(picturePath, CWinFreeImage::LoadPremultiplied, 40));
    const CWinFreeImage* depth = picture.secondImage();
    ASSERT_NE(depth, nullptr);
    // 8 bits, neither premultiplied nor made transparent.
    EXPECT_EQ(depth->bitsPerPixel(), 8);
    EXPECT_EQ(row(*depth, 0), (std::vector<uint8_t>{0, 128, 255, 64}));
    EXPECT_EQ(row(*depth, 2), (std::vector<uint8_t>{200, 201, 202, 203}));
    EXPECT_EQ(depth->secondImage(), nullptr);

    // An 8-bit request never looks for a companion.
    ASSERT_TRUE(picture.Load(picturePath, CWinFreeImage::LoadEightBit, 0));
    EXPECT_EQ(picture.secondImage(), nullptr);

    // An unreadable companion changes nothing.
    std::filesystem::copy_file(image("rgba.png"), dir / "lamp.png");
    vx::test::writeFile(dir / "lamp_depth.png", "not a picture");
    ASSERT_TRUE(picture.Load(dir / "lamp.png", 0, 0));
    EXPECT_EQ(picture.secondImage(), nullptr);
}

TEST(CWinFreeImage, BadFilesLeaveTheImageEmpty)
{
    vx::test::TempDir dir;
    // A good picture is loaded first, so each failure below shows that a failed load empties the
    // image rather than keeping the old one.
    vx::test::writeFile(dir / "broken.png", "\x89PNG\r\n\x1a\n truncated");
    std::string bmp = vx::test::readFile(image("rgb24.bmp"));
    ASSERT_GE(bmp.size(), 54u); // the header patched below; a missing fixture reads empty
    vx::test::writeFile(dir / "short.bmp", bmp.substr(0, 30)); // cut inside the header
    // A header that claims 100000 by 100000 pixels is refused before decoding.
    bmp[18] = char(0xA0), bmp[19] = char(0x86), bmp[20] = 0x01;
    bmp[22] = char(0xA0), bmp[23] = char(0x86), bmp[24] = 0x01;
    vx::test::writeFile(dir / "huge.bmp", bmp);
    // A well-formed 1 by 1 TGA: a format whose reader is not offered outside data.
    vx::test::writeFile(dir / "picture.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\x10\x20\x30", 21));

    CWinFreeImage picture;
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 0));
    for (const char* name : {"missing.png", "broken.png", "short.bmp", "huge.bmp", "picture.tga"}) {
        EXPECT_FALSE(picture.Load(dir / name, 0, 0)) << name;
        EXPECT_FALSE(picture.isLoaded()) << name;
    }
    // A name that tells nothing: the content decides.
    std::filesystem::copy_file(image("rgba.png"), dir / "picture.dat");
    EXPECT_TRUE(picture.Load(dir / "picture.dat", 0, 0));
}

TEST(CWinFreeImage, LoadsSixteenBitsAChannelAsTheirHighBytes)
{
    struct Case {
        const char* name;
        Pixels row;
    };
    // Each 16-bit sample's high byte becomes the 8-bit channel. A load from memory must give the
    // same row as the file.
    for (const Case& c : {Case{"rgba16.png", {0xFF12569A, 0x80FF0080}}, Case{"rgb16.png", {0xFFFF8001, 0xFF0040C0}}}) {
        CWinFreeImage picture;
        ASSERT_TRUE(picture.Load(image(c.name), 0, 0)) << c.name;
        EXPECT_EQ(picture.bitsPerPixel(), 32);
        EXPECT_EQ(pixelRow(picture, 0), c.row) << c.name;
        const std::string bytes = vx::test::readFile(image(c.name));
        CWinFreeImage fromMemory;
        ASSERT_TRUE(fromMemory.LoadFromMemory(bytesOf(bytes), 0, 0)) << c.name;
        EXPECT_EQ(pixelRow(fromMemory, 0), c.row) << c.name;
    }
}

TEST(CWinFreeImage, AGifClaimingAHugeScreenIsRefusedBeforeAnythingLarge)
{
    const std::filesystem::path gif = image("huge-screen.gif");
    const std::string bytes = vx::test::readFile(gif);
    ASSERT_EQ(bytes.size(), 27u);
    const bool measured = LargestAllocation::Measured();
    LargestAllocation::Reset();
    CWinFreeImage picture;
    // The 27-byte GIF claims a huge logical screen. Both loads must fail from the header, and
    // under the sanitizer no block of 1 MiB or more may be allocated on the way.
    EXPECT_FALSE(picture.Load(gif, 0, 0));
    EXPECT_FALSE(picture.LoadFromMemory(bytesOf(bytes), 0, 0));
    EXPECT_FALSE(picture.isLoaded());
    if (measured) {
        EXPECT_LT(LargestAllocation::Largest(), std::size_t(1) << 20);
    }

    // A GIF of ordinary size, with extensions before its frame, loads (the fuzzer's
    // seed after its first byte).
    const std::string seed = vx::test::readFile(image("../fuzz/image_file/gif")).substr(1);
    EXPECT_TRUE(picture.LoadFromMemory(bytesOf(seed), 0, 0));
    EXPECT_EQ(picture.width(), 5);
}

TEST(CWinFreeImage, APictureLargerThanAnImageChunkIsRefusedFromItsHeader)
{
    // A PNG header of 16385 by 1 pixels: one side too long, however few the pixels.
    std::string png = vx::test::readFile(image("rgba.png"));
    ASSERT_GT(png.size(), 24u);
    const auto setSize = [&](uint32_t width, uint32_t height) {
        // Big-endian, as PNG stores integers: most significant byte first.
        const auto put = [&](std::size_t at, uint32_t value) {
            for (int i = 0; i < 4; ++i)
                png[at + std::size_t(i)] = char(value >> (24 - 8 * i));
        };
        // Width and height sit at 16 and 20: after the 8-byte signature come IHDR's 4-byte length
        // and 4-byte type.
        put(16, width);
        put(20, height);
        // The chunk's CRC over its type and data, so only the size is wrong.
        put(29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    };
    CWinFreeImage picture;
    setSize(16385, 1);
    EXPECT_FALSE(picture.LoadFromMemory(bytesOf(png), 0, 0));
    // 8192 × 8193 × 4 bytes is 32 KiB over 8192 × 8192 × 4 = 256 MiB.
    setSize(8192, 8193); // within a side, past 256 MiB
    EXPECT_FALSE(picture.LoadFromMemory(bytesOf(png), 0, 0));
    // Its own size again: it loads.
    setSize(4, 3);
    EXPECT_TRUE(picture.LoadFromMemory(bytesOf(png), 0, 0));
}

// ExceedsBounds is true only for a header that parses and claims too much. Broken, short and
// missing files answer false, so a caller can tell "too large" from "unreadable".
TEST(CWinFreeImage, ExceedsBoundsTellsATooLargeHeaderFromAnUnreadableFile)
{
    vx::test::TempDir dir;
    std::string bmp = vx::test::readFile(image("rgb24.bmp"));
    ASSERT_GE(bmp.size(), 54u);
    vx::test::writeFile(dir / "fits.bmp", bmp);
    bmp[18] = char(0xA0), bmp[19] = char(0x86), bmp[20] = 0x01; // 100000 by 100000
    bmp[22] = char(0xA0), bmp[23] = char(0x86), bmp[24] = 0x01;
    vx::test::writeFile(dir / "huge.bmp", bmp);
    vx::test::writeFile(dir / "broken.png", "\x89PNG\r\n\x1a\n truncated");
    vx::test::writeFile(dir / "short.gif", "GIF89a\x01");
    const struct {
        std::filesystem::path path;
        bool exceeds;
    } cases[] = {
        {image("huge-screen.gif"), true},
        {dir / "huge.bmp", true},
        {dir / "fits.bmp", false},
        {image("rgba16.png"), false},
        {dir / "broken.png", false},
        {dir / "short.gif", false},
        {dir / "missing.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWinFreeImage::ExceedsBounds(c.path), c.exceeds) << c.path;
}

TEST(CWinFreeImage, LoadsFromMemory)
{
    const std::string bytes = vx::test::readFile(image("rgba.png"));
    CWinFreeImage picture;
    ASSERT_TRUE(picture.LoadFromMemory({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                       CWinFreeImage::LoadPremultiplied, 0));
    EXPECT_EQ(pixelAt(picture, 0, 0), 0x80643219u);
    // Unlike the file load of rgba.png below, which finds rgba_depth.png, a load from memory has
    // no name to derive a companion from.
    EXPECT_EQ(picture.secondImage(), nullptr);
    // The first 20 bytes hold only the signature and part of the header, so this load fails. The
    // empty span after it fails too and leaves the image unloaded.
    EXPECT_FALSE(picture.LoadFromMemory({reinterpret_cast<const uint8_t*>(bytes.data()), 20}, 0, 0));
    EXPECT_FALSE(picture.LoadFromMemory({}, 0, 0));
    EXPECT_FALSE(picture.isLoaded());
}

TEST(CWinFreeImage, RescaleKeepsTheOldImageOnABadSize)
{
    CWinFreeImage picture;
    fill(picture, 4, 4, 0xFF336699);
    ASSERT_TRUE(picture.Rescale(2, 3));
    EXPECT_EQ(picture.width(), 2);
    EXPECT_EQ(picture.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(pixelAt(picture, x, y), 0xFF336699u);
    // Zero, negative and 16384-sided sizes are refused, and the 2 by 3 image stays.
    for (auto [w, h] : {std::pair{0, 3}, {2, 0}, {-1, 5}, {1 << 14, 1 << 14}}) {
        EXPECT_FALSE(picture.Rescale(w, h));
        EXPECT_EQ(picture.width(), 2);
        EXPECT_EQ(picture.height(), 3);
    }
    CWinFreeImage empty;
    // An empty image has nothing to rescale.
    EXPECT_FALSE(empty.Rescale(2, 2));

    // The depth image follows, and stays 8 bits.
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 0));
    ASSERT_NE(picture.secondImage(), nullptr);
    ASSERT_TRUE(picture.Rescale(8, 6));
    EXPECT_EQ(picture.secondImage()->width(), 8);
    EXPECT_EQ(picture.secondImage()->height(), 6);
    EXPECT_EQ(picture.secondImage()->bitsPerPixel(), 8);
}

TEST(CWinFreeImage, CropIsClippedToTheImage)
{
    CWinFreeImage picture;
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 0));
    struct Case {
        int top, left, width, height;
        int expectedWidth, expectedHeight;
        uint32_t topLeft;
    };
    // Arguments run top, left, width, height, and results are clipped to the image. From (-1,-1) a
    // 2 by 2 keeps only the 1 by 1 at the origin. INT_MAX sizes from left 1 run to the edges,
    // giving 3 by 3.
    const Case cases[] = {
        {1, 1, 2, 2, 2, 2, 0xFF0A141E},
        {2, 3, 10, 10, 1, 1, 0xFF000000},
        {-1, -1, 2, 2, 1, 1, 0x80C86432},
        {0, 1, INT_MAX, INT_MAX, 3, 3, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        const auto cropped = picture.Crop(c.top, c.left, c.width, c.height);
        ASSERT_NE(cropped, nullptr) << c.top << "," << c.left;
        EXPECT_EQ(cropped->width(), c.expectedWidth);
        EXPECT_EQ(cropped->height(), c.expectedHeight);
        EXPECT_EQ(cropped->bitsPerPixel(), 32);
        EXPECT_EQ(pixelAt(*cropped, 0, 0), c.topLeft);
    }
    EXPECT_EQ(pixelAt(*picture.Crop(1, 1, 2, 2), 1, 1), 0xFFFFFFFFu);
    // A start on or past the far edge, a zero size, or a rectangle whose end leaves the range of
    // int gives nullptr.
    EXPECT_EQ(picture.Crop(3, 0, 1, 1), nullptr);
    EXPECT_EQ(picture.Crop(0, 4, 1, 1), nullptr);
    EXPECT_EQ(picture.Crop(0, 0, 0, 1), nullptr);
    EXPECT_EQ(picture.Crop(INT_MAX, INT_MAX, INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(picture.Crop(INT_MIN, INT_MIN, 1, 1), nullptr);

    // 8 bits keep their palette and transparency.
    ASSERT_TRUE(picture.Load(image("palette.png"), CWinFreeImage::LoadEightBit, 0));
    const auto indices = picture.Crop(0, 1, 2, 2);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices->bitsPerPixel(), 8);
    EXPECT_EQ(row(*indices, 0), (std::vector<uint8_t>{1, 2}));
    // ToSurface maps the cropped indices through the palette kept by Crop: index 1 is the
    // half-transparent blue, and index 2 is transparent.
    const gfx::Surface colours = indices->ToSurface();
    EXPECT_EQ(colours.pixel(0, 0), 0x800000FFu);
    EXPECT_EQ(colours.pixel(1, 0) >> 24, 0u);
}

TEST(CWinFreeImage, ConvertsToAndFromSurfaces)
{
    CWinFreeImage picture;
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 0));
    const gfx::Surface surface = picture.ToSurface();
    ASSERT_TRUE(surface.isValid());
    EXPECT_EQ(surface.pixel(0, 0), 0x80C86432u);
    EXPECT_EQ(surface.pixel(3, 2), 0xFF000000u);

    CWinFreeImage copy;
    ASSERT_TRUE(copy.FromSurface(surface.pixels()));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(copy, x, y), pixelAt(picture, x, y));
    // An invalid buffer is refused and leaves the earlier 4-wide image loaded.
    EXPECT_FALSE(copy.FromSurface(gfx::ConstPixelBuffer()));
    EXPECT_EQ(copy.width(), 4);
    // An empty image gives an invalid surface.
    EXPECT_FALSE(CWinFreeImage().ToSurface().isValid());
}

TEST(CWinFreeImage, CopyToClonesTheChain)
{
    CWinFreeImage picture;
    ASSERT_TRUE(picture.Load(image("rgba.png"), 0, 0));
    CWinFreeImage copy;
    fill(copy, 1, 1, 0xFFFFFFFF);
    // The 1 by 1 contents of copy are replaced by a clone with its own bitmap and depth image.
    // Rescaling the clone leaves the source at width 4, and copying the picture onto itself
    // succeeds and keeps it loaded.
    ASSERT_TRUE(picture.CopyTo(copy));
    ASSERT_NE(copy.secondImage(), nullptr);
    EXPECT_NE(copy.bitmap(), picture.bitmap());
    EXPECT_EQ(row(*copy.secondImage(), 0), row(*picture.secondImage(), 0));
    EXPECT_EQ(pixelAt(copy, 0, 0), 0x80C86432u);
    ASSERT_TRUE(copy.Rescale(2, 2));
    EXPECT_EQ(picture.width(), 4);
    EXPECT_TRUE(picture.CopyTo(picture));
    EXPECT_TRUE(picture.isLoaded());
}

TEST(CWinFreeImage, PixelHelpers)
{
    // Each channel is multiplied by alpha and shifted right by 8. 0xFF at alpha 0x80 gives 0x7F,
    // and even full alpha takes 0xFF to 0xFE, unlike the premultiplying load above.
    EXPECT_EQ(CWinFreeImage::premultiplyColour(0x80FF8040), 0x807F4020u);
    EXPECT_EQ(CWinFreeImage::premultiplyColour(0xFFFFFFFF), 0xFFFEFEFEu);
    EXPECT_EQ(CWinFreeImage::premultiplyColour(0x00FFFFFF), 0x00000000u);

    CWinFreeImage depth;
    ASSERT_TRUE(depth.Load(image("rgba_depth.png"), CWinFreeImage::LoadEightBit, 0));
    // remapIndices works on 8-bit images; the 32-bit picture below refuses it.
    ASSERT_TRUE(depth.remapIndices());
    EXPECT_EQ(row(depth, 0), (std::vector<uint8_t>{128, 0, 129, 64}));

    CWinFreeImage picture;
    // An alpha of 0xFB still counts as opaque, and 0xFA does not.
    fill(picture, 2, 2, 0xFB000000);
    EXPECT_TRUE(picture.isOpaque());
    EXPECT_FALSE(picture.remapIndices());
    fill(picture, 2, 2, 0xFA000000);
    EXPECT_FALSE(picture.isOpaque());
    // adjustAlpha(0) leaves alpha as it is. 300 is clamped to 255, which takes alpha to 0.
    EXPECT_TRUE(picture.adjustAlpha(0));
    EXPECT_EQ(pixelAt(picture, 1, 1), 0xFA000000u);
    EXPECT_TRUE(picture.adjustAlpha(300)); // clamped to 255
    EXPECT_EQ(pixelAt(picture, 1, 1), 0x00000000u);
    // An 8-bit image has no alpha to adjust.
    EXPECT_FALSE(depth.adjustAlpha(10));
}

TEST(CWinFreeImage, DrawsPremultipliedPixelsOverTheTarget)
{
    CWinFreeImage picture;
    ASSERT_TRUE(picture.Load(image("rgba.png"), CWinFreeImage::LoadPremultiplied, 0));
    gfx::Surface surface(10, 8);
    gfx::DeviceContext dc(surface);
    dc.fillRect({0, 0, 10, 8}, gfx::Colour::fromArgb(0xFFFFFFFF));
    ASSERT_TRUE(picture.Draw(dc, 1, 1));
    EXPECT_EQ(surface.pixel(0, 0), 0xFFFFFFFFu);
    // Premultiplied, so over white each channel is colour + 255 × (255 − 128) / 255. For example,
    // 0x64 + 127 = 0xE3, 0x32 + 127 = 0xB1 and 0x19 + 127 = 0x98.
    EXPECT_EQ(surface.pixel(1, 1), 0xFFE3B198u); // 0x80643219 over white
    EXPECT_EQ(surface.pixel(2, 1), 0xFFFF0000u);
    // The transparent green is all zero once premultiplied, so white stays.
    EXPECT_EQ(surface.pixel(3, 1), 0xFFFFFFFFu);
    // The image's black bottom-right pixel (3,2), moved by (1,1). Just past it, (5,3) lies outside
    // the 4-wide image.
    EXPECT_EQ(surface.pixel(4, 3), 0xFF000000u);
    EXPECT_EQ(surface.pixel(5, 3), 0xFFFFFFFFu);

    // Stretched twice as wide and high.
    ASSERT_TRUE(picture.Draw(dc, 2, 0, 8, 6));
    EXPECT_EQ(surface.pixel(4, 0), 0xFFFF0000u);
    EXPECT_EQ(surface.pixel(5, 1), 0xFFFF0000u);
    EXPECT_EQ(surface.pixel(9, 5), 0xFF000000u);

    CWinFreeImage indices;
    ASSERT_TRUE(indices.Load(image("palette.png"), CWinFreeImage::LoadEightBit, 0));
    // An index image cannot be drawn.
    EXPECT_FALSE(indices.Draw(dc, 0, 0));
}

TEST(CWinFreeImage, ThreadsLoadAtOnceAndTheExtensionMatchesWithoutCase)
{
    // The worker loads pictures while the user-interface thread does: the format lookup by
    // file name must not share state between them.
    vx::test::TempDir dir;
    const std::filesystem::path upper = dir.path() / "RGBA.PNG";
    std::filesystem::copy_file(image("rgba.png"), upper);
    constexpr int kThreads = 4;
    constexpr int kLoads = 500;
    std::vector<int> loaded(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLoads; ++i) {
                CWinFreeImage picture;
                loaded[std::size_t(t)] += picture.Load(t % 2 ? upper : image("rgba.png"), 0, 0) ? 1 : 0;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(loaded, std::vector<int>(kThreads, kLoads));
}

namespace {

// Names that are no regular file: refused at once, never waited on, and not taken for a
// picture too large either. A link to a picture is the picture.
TEST(CWinFreeImage, OnlyRegularFilesAreReadAndNothingWaitsOnAFifo)
{
    vx::test::TempDir dir;
    // The watchdog makes the three FIFOs. Its fired() is read at the end to tell whether a load
    // waited on one within the 30 seconds.
    const vx::test::FifoWatchdog watchdog({dir / "pipe.png", dir / "pipe.dat", dir / "lamp_depth.png"},
                                          std::chrono::seconds(30));
    ASSERT_TRUE(watchdog.made());
    std::filesystem::create_directory(dir / "folder.png");
    // An absolute target, so the link resolves from inside the temporary folder.
    std::filesystem::create_symlink(std::filesystem::absolute(image("rgba.png")), dir / "link.png");
    std::filesystem::copy_file(image("rgba.png"), dir / "lamp.png");

    struct Case {
        std::filesystem::path path;
        bool loads;
    };
    const Case cases[] = {
        {dir / "pipe.png", false},
        {dir / "pipe.dat", false},   // no format by name: the content would be read to tell
        {dir / "folder.png", false},
        {"/dev/zero", false},
        {dir / "link.png", true},
        {dir / "lamp.png", true},    // its depth companion is a FIFO and is left out
    };
    for (const Case& c : cases) {
        CWinFreeImage picture;
        EXPECT_EQ(picture.Load(c.path, 0, 0), c.loads) << c.path;
        EXPECT_EQ(picture.secondImage(), nullptr) << c.path;
        // None of these may be taken for a picture too large.
        EXPECT_FALSE(CWinFreeImage::ExceedsBounds(c.path)) << c.path;
    }
    EXPECT_FALSE(watchdog.fired()) << "a load waited on a FIFO";
}

} // namespace

namespace {

// Left half 20000, right half 30000: top bytes 78 and 117.
uint16_t halves(int x, int)
{
    // 20000 / 256 = 78.125 and 30000 / 256 ≈ 117.2; only the whole parts stay.
    return x < 5 ? 20000 : 30000;
}

} // namespace

// A 16-bit grey sample becomes its top byte, as a 16-bit colour one does: a picture and
// its 8-bit copy load alike, whatever the picture's own darkest and brightest are.
TEST(CWinFreeImage, SixteenBitGreyLoadsAsItsTopBytesLikeItsEightBitCopy)
{
    vx::test::TempDir dir;
    struct Case {
        const char* name;
        FREE_IMAGE_FORMAT format;
        uint16_t (*sampleAt)(int, int);
        Pixels row;
    };
    const Case cases[] = {
        {"halves.png", FIF_PNG, halves, {0xFF4E4E4E, 0xFF757575}},
        {"halves.tif", FIF_TIFF, halves, {0xFF4E4E4E, 0xFF757575}},
        // One value alone: no longer stretched to white.
        {"uniform.png", FIF_PNG, [](int, int) -> uint16_t { return 8000; }, {0xFF1F1F1F, 0xFF1F1F1F}},
        {"uniform.tif", FIF_TIFF, [](int, int) -> uint16_t { return 8000; }, {0xFF1F1F1F, 0xFF1F1F1F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path sixteen = dir / (std::string("16-") + c.name);
        const std::filesystem::path eight = dir / (std::string("8-") + c.name);
        // The same samples are written once at 16 bits and once at 8; both files must load to
        // equal pixels.
        ASSERT_TRUE(vx::test::writeGrey(sixteen, c.format, 10, 6, false, c.sampleAt));
        ASSERT_TRUE(vx::test::writeGrey(eight, c.format, 10, 6, true, c.sampleAt));
        CWinFreeImage wide, narrow;
        ASSERT_TRUE(wide.Load(sixteen, 0, 0));
        ASSERT_TRUE(narrow.Load(eight, 0, 0));
        // For the uniform files, 8000 / 256 = 31.25, whose top byte 31 is 0x1F in every channel.
        EXPECT_EQ((Pixels{pixelAt(wide, 0, 0), pixelAt(wide, 9, 5)}), c.row);
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(pixelRow(wide, y), pixelRow(narrow, y)) << y;
        // As a depth image (8 bits) the same top bytes.
        ASSERT_TRUE(wide.Load(sixteen, CWinFreeImage::LoadEightBit, 0));
        // Narrowing the expected ARGB keeps its blue byte, which for grey is the sample's top
        // byte.
        EXPECT_EQ(row(wide, 0)[0], uint8_t(c.row[0]));
        EXPECT_EQ(row(wide, 5)[9], uint8_t(c.row[1]));
    }

    // A depth companion saved as 16-bit grey.
    ASSERT_TRUE(vx::test::writePng(dir / "lamp.png", 10, 6, 0x102030));
    ASSERT_TRUE(vx::test::writeGrey(dir / "lamp_depth.png", FIF_PNG, 10, 6, false, halves));
    CWinFreeImage lamp;
    ASSERT_TRUE(lamp.Load(dir / "lamp.png", 0, 0));
    ASSERT_NE(lamp.secondImage(), nullptr);
    // Row 3 shows the halves pattern's top bytes, 78 to the left of x 5 and 117 from there on.
    EXPECT_EQ(row(*lamp.secondImage(), 3), (std::vector<uint8_t>{78, 78, 78, 78, 78, 117, 117, 117, 117, 117}));

    // 16-bit grey with alpha: the top bytes of both.
    const std::string greyAlpha = vx::test::greyAlpha16Png(
        10, 6, halves, [](int x, int) -> uint16_t { return x < 5 ? 0xFFFF : 0x8000; });
    vx::test::writeFile(dir / "grey-alpha.png", greyAlpha);
    CWinFreeImage translucent;
    ASSERT_TRUE(translucent.Load(dir / "grey-alpha.png", 0, 0));
    // Alpha 0x8000 keeps its top byte 0x80, and without LoadPremultiplied the colour is left
    // unscaled.
    EXPECT_EQ((Pixels{pixelAt(translucent, 0, 0), pixelAt(translucent, 9, 0)}), (Pixels{0xFF4E4E4E, 0x80757575}));
    ASSERT_TRUE(translucent.LoadFromMemory(bytesOf(greyAlpha), 0, 0));
    EXPECT_EQ(pixelAt(translucent, 9, 5), 0x80757575u);
}

// A BMP whose header gives no alpha mask and whose fourth bytes are all 0 is opaque; any
// fourth byte other than 0 keeps them all as alpha.
TEST(CWinFreeImage, AThirtyTwoBitBmpWithoutAnAlphaMaskIsOpaqueWhenItsFourthBytesAreZero)
{
    struct Case {
        const char* what;
        vx::test::BmpHeader header;
        uint32_t left, right;   // 0xAARRGGBB in the file
        bool loads;
        Pixels row;
    };
    using vx::test::BmpHeader;
    const Case cases[] = {
        {"BI_RGB, fourth bytes 0", BmpHeader::Rgb, 0x00336699, 0x00102030, true, {0xFF336699, 0xFF102030}},
        {"BI_RGB, real alpha", BmpHeader::Rgb, 0xFF336699, 0x00102030, true, {0xFF336699, 0x00102030}},
        {"colour masks, fourth bytes 0", BmpHeader::ColourMasks, 0x00336699, 0x00102030, true,
         {0xFF336699, 0xFF102030}},
        {"colour masks, real alpha", BmpHeader::ColourMasks, 0x80336699, 0x00102030, true, {0x80336699, 0x00102030}},
        // The image library reads no header longer than the classic one, so a BMP that
        // names an alpha mask cannot be read at all.
        {"alpha mask", BmpHeader::AlphaMask, 0x80336699, 0x00102030, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pixel is given as 0xAARRGGBB: the two left columns take left and the two right ones
        // take right.
        const std::string bmp = vx::test::bmp32(4, 2, c.header, [&](int x, int) { return x < 2 ? c.left : c.right; });
        CWinFreeImage fromMemory;
        // Memory and file loads must agree, on success as on failure.
        ASSERT_EQ(fromMemory.LoadFromMemory(bytesOf(bmp), 0, 0), c.loads);
        vx::test::TempDir dir;
        vx::test::writeFile(dir / "picture.bmp", bmp);
        CWinFreeImage picture;
        ASSERT_EQ(picture.Load(dir / "picture.bmp", 0, 0), c.loads);
        if (!c.loads)
            continue;
        EXPECT_EQ((Pixels{pixelAt(picture, 0, 1), pixelAt(picture, 3, 1)}), c.row);
        EXPECT_EQ(pixelRow(fromMemory, 0), pixelRow(picture, 0));
    }
}

// A picture whose data ends before its pixels do gives no picture, from a file or from
// memory; one that is whole, or has bytes to spare, loads.
TEST(CWinFreeImage, APictureCutShortIsNotLoaded)
{
    CWinFreeImage::ListenToDecoders();
    vx::test::TempDir dir;
    // A 64 by 48 24-bit bitmap made and saved through FreeImage directly, so the test must unload
    // it itself.
    FIBITMAP* colours = FreeImage_Allocate(64, 48, 24);
    ASSERT_NE(colours, nullptr);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64 * 3; ++x)
            FreeImage_GetScanLine(colours, y)[x] = BYTE(x * 7 + y * 3);
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, colours, (dir / "whole.jpg").c_str(), 0));
    ASSERT_TRUE(FreeImage_Save(FIF_BMP, colours, (dir / "whole.bmp").c_str(), 0));
    FreeImage_Unload(colours);
    vx::test::writeFile(dir / "whole.tif", vx::test::greyTiffDirectoryFirst(64, 48, 200));
    vx::test::writeFile(dir / "whole-32.bmp", vx::test::bmp32(16, 16, vx::test::BmpHeader::Rgb,
                                                              [](int, int) { return 0x00808080u; }));

    for (const char* name : {"whole.jpg", "whole.bmp", "whole.tif", "whole-32.bmp"}) {
        SCOPED_TRACE(name);
        const std::string whole = vx::test::readFile(dir / name);
        const std::string extension = std::filesystem::path(name).extension().string();
        CWinFreeImage picture;
        EXPECT_TRUE(picture.Load(dir / name, 0, 0));
        EXPECT_TRUE(picture.LoadFromMemory(bytesOf(whole), 0, 0));
        // Bytes after the end change nothing.
        vx::test::writeFile(dir / ("longer" + extension), whole + std::string(100, '\x55'));
        EXPECT_TRUE(picture.Load(dir / ("longer" + extension), 0, 0));
        // The cuts keep half, nine tenths, and all but one byte. Each must fail from file and from
        // memory, and leave the image unloaded.
        for (const std::size_t kept : {whole.size() / 2, whole.size() * 9 / 10, whole.size() - 1}) {
            SCOPED_TRACE(kept);
            const std::string cut = whole.substr(0, kept);
            vx::test::writeFile(dir / ("cut" + extension), cut);
            EXPECT_FALSE(picture.Load(dir / ("cut" + extension), 0, 0));
            EXPECT_FALSE(picture.isLoaded());
            EXPECT_FALSE(picture.LoadFromMemory(bytesOf(cut), 0, 0));
        }
    }

    // libjpeg mends bytes between segments with a warning: the JPEG still reaches its end.
    std::string mended = vx::test::readFile(dir / "whole.jpg");
    // The three bytes go in before the last two, the JPEG end-of-image marker.
    mended.insert(mended.size() - 2, "\x01\x02\x03");
    vx::test::writeFile(dir / "mended.jpg", mended);
    CWinFreeImage picture;
    EXPECT_TRUE(picture.Load(dir / "mended.jpg", 0, 0));
}
