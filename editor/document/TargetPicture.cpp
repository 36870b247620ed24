/*
 * Converts a loaded picture into gap-free 32-bit pixel rows for the panel's colour depth, in two
 * steps. Capture copies rows from the image's own pixels or, failing that, from a surface the
 * image renders, and sets width, height, pitch and format. Finish then works on those captured
 * pixels: it greys them in place for depth 8, or dithers them into a new buffer for 16 and 18.
 * Convert runs both steps in that order.
 */
#include "editor/document/TargetPicture.h"

#include <cstring>

#include "foundation/CFloydSteinberg.h"
#include "foundation/image/CWinFreeImage.h"
#include "platform/gfx/Surface.h"

namespace TargetPicture {

namespace {

constexpr uint32_t kBytesPerPixel = target::ImageChunkHeader::kBytesPerPixel;

// Bits kept of the first and third colour bytes (blue and red); green keeps 6.
struct DitherBits {
    int first;
    int third;
};

// Fills bits and returns true only for depths 16 and 18; for any other depth Finish leaves the
// captured pixels as they are.
bool ditherBitsForDepth(int colorDepth, DitherBits& bits)
{
    if (colorDepth == 16)
        bits = {5, 5};
    else if (colorDepth == 18)
        bits = {6, 6};
    else
        return false;
    return true;
}

// The rows of a 32-bit view copied without gaps.
std::vector<uint8_t> packRows(const gfx::ConstPixelBuffer& source)
{
    // A packed row is width × 4 bytes whatever the source's row stride: a picture 3 pixels wide
    // gives 12-byte rows even when the source pads its rows further.
    const std::size_t rowBytes = std::size_t(source.width) * kBytesPerPixel;
    std::vector<uint8_t> packed(rowBytes * std::size_t(source.height));
    for (int32_t y = 0; y < source.height; ++y)
        std::memcpy(packed.data() + rowBytes * std::size_t(y), source.row(y), rowBytes);
    return packed;
}

} // namespace

target::TargetImage Converted::View() const
{
    target::TargetImage image;
    image.width = width;
    image.height = height;
    image.pitch = pitch;
    image.pixelFormat = pixelFormat;
    image.pixels = pixels;
    return image;
}

void ToGreyscale(std::span<uint8_t> pixels)
{
    // Steps one whole pixel at a time, so trailing bytes short of a pixel are left untouched; the
    // byte order blue, green, red puts 0.0722 on blue and 0.2126 on red, and alpha (the fourth
    // byte) is never written.
    for (std::size_t i = 0; i + kBytesPerPixel <= pixels.size(); i += kBytesPerPixel) {
        const double luminance = 0.0722 * pixels[i] + 0.7152 * pixels[i + 1] + 0.2126 * pixels[i + 2];
        // Adding 0.5 before truncating rounds to nearest; the weights sum to 1, so white (255,
        // 255, 255) gives 255.5, which truncates to 255 and stays within uint8_t.
        const uint8_t grey = uint8_t(luminance + 0.5);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = grey;
    }
}

Converted Convert(const CWinFreeImage& image, int colorDepth)
{
    Converted result = Capture(image, colorDepth);
    Finish(result, colorDepth);
    return result;
}

Converted Capture(const CWinFreeImage& image, int colorDepth)
{
    Converted result;
    if (!image.isLoaded())
        return result;
    // Checked before anything is copied, so an oversized picture is never allocated; the pitch is
    // computed in 64 bits and narrowed only after Fits has passed.
    if (!Fits(image.width(), image.height()))
        return result;
    const uint64_t pitch = uint64_t(image.width()) * kBytesPerPixel;

    // The image's own pixels are preferred; only when it has none is a surface rendered, and an
    // invalid surface leaves the result empty.
    if (const gfx::ConstPixelBuffer own = image.pixels(); own.isValid()) {
        result.pixels = packRows(own);
    } else {
        const gfx::Surface surface = image.ToSurface();
        if (!surface.isValid())
            return result;
        result.pixels = packRows(surface.pixels());
    }
    result.width = uint32_t(image.width());
    result.height = uint32_t(image.height());
    result.pitch = uint32_t(pitch);
    // Only the format follows colorDepth here; the pixels stay as captured until Finish.
    result.pixelFormat = target::pixelFormatForDepth(colorDepth);
    return result;
}

void Finish(Converted& picture, int colorDepth)
{
    if (picture.empty())
        return;
    if (colorDepth == 8) {
        ToGreyscale(picture.pixels);
        return;
    }
    DitherBits bits{};
    if (!ditherBitsForDepth(colorDepth, bits))
        return;
    // Dithered into a separate buffer of the same size and pitch; a failed dither empties the
    // picture instead of keeping pixels not brought to the depth.
    std::vector<uint8_t> dithered(picture.pixels.size());
    CFloydSteinberg dither;
    if (dither.Dither(picture.width, picture.pixels, picture.pitch, picture.height, dithered, picture.pitch, bits.first,
                      bits.third))
        picture.pixels = std::move(dithered);
    else
        picture.pixels = {};
}

} // namespace TargetPicture
