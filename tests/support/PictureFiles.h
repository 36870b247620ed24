#pragma once
// Picture files written for a test: opaque PNGs of one colour at a chosen size, grey
// pictures of 8 and 16 bits (with alpha too), 32-bit BMPs with each kind of header, and a
// TIFF whose directory comes before its pixels (as a picture cut short leaves it readable).

#include <FreeImage.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vx::test {

// An opaque PNG of one colour (0xRRGGBB) and the given size; false when it was not written.
inline bool writePng(const std::filesystem::path& path, int width, int height, uint32_t rgb)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
    if (!bitmap)
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(FreeImage_GetScanLine(bitmap, y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | rgb;
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str()) != 0;
    FreeImage_Unload(bitmap);
    return saved;
}

// A grey picture in format (PNG or TIFF) whose sample at (x, y), rows top first, is
// sampleAt(x, y): 16 bits a sample, or with eightBits each sample's top byte in 8 bits.
template <class SampleAt>
bool writeGrey(const std::filesystem::path& path, FREE_IMAGE_FORMAT format, int width, int height, bool eightBits,
               SampleAt sampleAt)
{
    FIBITMAP* bitmap =
        eightBits ? FreeImage_Allocate(width, height, 8) : FreeImage_AllocateT(FIT_UINT16, width, height);
    if (!bitmap)
        return false;
    if (RGBQUAD* palette = eightBits ? FreeImage_GetPalette(bitmap) : nullptr)
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint16_t sample = uint16_t(sampleAt(x, y));
            if (eightBits)
                row[x] = BYTE(sample >> 8);
            else
                reinterpret_cast<uint16_t*>(row)[x] = sample;
        }
    }
    const bool saved = FreeImage_Save(format, bitmap, path.c_str()) != 0;
    FreeImage_Unload(bitmap);
    return saved;
}

namespace picture_bytes {

inline void little(std::string& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += char(value >> (8 * i));
}

inline void big(std::string& bytes, uint32_t value)
{
    for (int i = 3; i >= 0; --i)
        bytes += char(value >> (8 * i));
}

inline void pngChunk(std::string& png, const char* type, const std::string& data)
{
    big(png, uint32_t(data.size()));
    const std::size_t start = png.size();
    png.append(type, 4);
    png += data;
    big(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + start), uInt(png.size() - start))));
}

} // namespace picture_bytes

// A PNG of 16-bit grey with 16-bit alpha (FreeImage writes none): the bytes of the file.
template <class GreyAt, class AlphaAt>
std::string greyAlpha16Png(int width, int height, GreyAt greyAt, AlphaAt alphaAt)
{
    using namespace picture_bytes;
    constexpr int kBitDepth = 16, kGreyAlpha = 4;
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    big(header, uint32_t(width));
    big(header, uint32_t(height));
    header += {char(kBitDepth), char(kGreyAlpha), 0, 0, 0};
    pngChunk(png, "IHDR", header);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';   // no filter
        for (int x = 0; x < width; ++x)
            for (const uint32_t sample : {uint32_t(greyAt(x, y)), uint32_t(alphaAt(x, y))}) {
                raw += char(sample >> 8);
                raw += char(sample);
            }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    packed.resize(packedSize);
    pngChunk(png, "IDAT", packed);
    pngChunk(png, "IEND", {});
    return png;
}

// The header of a 32-bit BMP: BI_RGB; BI_BITFIELDS with the colour masks after a classic
// header; BI_BITFIELDS in a version 4 header that names an alpha mask too.
enum class BmpHeader { Rgb, ColourMasks, AlphaMask };

// A 32-bit BMP whose pixel (x, y), rows top first, has the four bytes blue, green, red and
// fourth of pixelAt(x, y) = 0xFFRRGGBB with the fourth byte on top: the bytes of the file.
template <class PixelAt>
std::string bmp32(int width, int height, BmpHeader kind, PixelAt pixelAt)
{
    using namespace picture_bytes;
    constexpr uint32_t kFileHeader = 14, kClassic = 40, kVersion4 = 108, kRgb = 0, kBitFields = 3;
    const uint32_t info = kind == BmpHeader::AlphaMask ? kVersion4 : kClassic;
    const uint32_t masksAfter = kind == BmpHeader::ColourMasks ? 12 : 0;
    const uint32_t pixels = kFileHeader + info + masksAfter;
    const uint32_t size = pixels + uint32_t(width * height * 4);
    std::string bmp = "BM";
    little(bmp, size, 4);
    little(bmp, 0, 4);
    little(bmp, pixels, 4);
    little(bmp, info, 4);
    little(bmp, uint32_t(width), 4);
    little(bmp, uint32_t(height), 4);
    little(bmp, 1, 2);
    little(bmp, 32, 2);
    little(bmp, kind == BmpHeader::Rgb ? kRgb : kBitFields, 4);
    little(bmp, uint32_t(width * height * 4), 4);
    for (int i = 0; i < 4; ++i)
        little(bmp, 0, 4);   // resolution, colours used and important
    if (kind == BmpHeader::AlphaMask) {
        for (const uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            little(bmp, mask, 4);
        little(bmp, 0x73524742, 4);   // "sRGB"
        bmp.resize(kFileHeader + info, '\0');
    }
    if (kind == BmpHeader::ColourMasks)
        for (const uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu})
            little(bmp, mask, 4);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            little(bmp, uint32_t(pixelAt(x, y)), 4);
    return bmp;
}

// An 8-bit grey TIFF of one value whose directory comes first and whose pixels follow in
// strips of eight rows: the bytes of the file. (FreeImage writes its directory last, so a
// file of its cut short has no directory left at all.)
inline std::string greyTiffDirectoryFirst(int width, int height, uint8_t value)
{
    using namespace picture_bytes;
    constexpr uint16_t kShort = 3, kLong = 4;
    constexpr int kEntries = 9, kRowsPerStrip = 8;
    const int strips = (height + kRowsPerStrip - 1) / kRowsPerStrip;
    const uint32_t offsets = 8 + 2 + kEntries * 12 + 4;
    const uint32_t counts = offsets + 4 * uint32_t(strips);
    const uint32_t data = counts + 4 * uint32_t(strips);
    std::string tiff("II*\0", 4);
    little(tiff, 8, 4);
    little(tiff, kEntries, 2);
    const auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        little(tiff, tag, 2);
        little(tiff, type, 2);
        little(tiff, count, 4);
        little(tiff, value, type == kShort && count == 1 ? 2 : 4);
        if (type == kShort && count == 1)
            little(tiff, 0, 2);
    };
    entry(256, kShort, 1, uint32_t(width));
    entry(257, kShort, 1, uint32_t(height));
    entry(258, kShort, 1, 8);                 // bits per sample
    entry(259, kShort, 1, 1);                 // no compression
    entry(262, kShort, 1, 1);                 // black is zero
    entry(273, kLong, uint32_t(strips), offsets);
    entry(277, kShort, 1, 1);                 // samples per pixel
    entry(278, kShort, 1, kRowsPerStrip);
    entry(279, kLong, uint32_t(strips), counts);
    little(tiff, 0, 4);                       // no next directory
    for (int strip = 0; strip < strips; ++strip)
        little(tiff, data + uint32_t(strip * kRowsPerStrip * width), 4);
    for (int strip = 0; strip < strips; ++strip)
        little(tiff, uint32_t(std::min(kRowsPerStrip, height - strip * kRowsPerStrip) * width), 4);
    tiff.append(std::size_t(width) * std::size_t(height), char(value));
    return tiff;
}

} // namespace vx::test
