/*
 * Prepares a picture for the image collector in one pass. It finishes the captured pixels for the
 * colour depth and builds the content bytes: five little-endian words, the pixels, then alpha
 * words and bytes when there is alpha. It then takes the content CRC and stores the planes. The
 * converted pixels are held once, inside the content buffer, and View points back into it.
 */
#include "editor/document/resources/CPreparedPicture.h"

#include <utility>

namespace {

// The words before the pixels in an image's content.
constexpr std::size_t kContentWordBytes = 5 * 4;

// Words are written low byte first, e.g. a width of 0x140 gives the bytes 40 01 00 00; the
// reservation of eight words covers the five before the pixels and the three before alpha.
std::vector<uint8_t> imageContent(const target::TargetImage& image)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(8 * 4 + image.pixels.size() + image.alpha.size());
    const auto word = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(value >> shift));
    };
    word(image.width);
    word(image.height);
    word(image.pitch);
    word(image.pixelFormat);
    word(uint32_t(image.pixels.size()));
    bytes.insert(bytes.end(), image.pixels.begin(), image.pixels.end());
    if (!image.alpha.empty()) {
        word(image.alphaPitch);
        word(target::kPixelFormatAlpha);
        word(uint32_t(image.alpha.size()));
        bytes.insert(bytes.end(), image.alpha.begin(), image.alpha.end());
    }
    return bytes;
}

} // namespace

CPreparedPicture::CPreparedPicture(const CWinFreeImage* image, int colorDepth, uint32_t targetFlags)
    : CPreparedPicture(image ? TargetPicture::Capture(*image, colorDepth) : TargetPicture::Converted{}, colorDepth,
                       targetFlags)
{
}

CPreparedPicture::CPreparedPicture(TargetPicture::Converted captured, int colorDepth, uint32_t targetFlags)
    : m_picture(std::move(captured))
{
    TargetPicture::Finish(m_picture, colorDepth);
    // No image, a capture that refused the picture or a failed dither all end here, leaving
    // content empty, so empty() is true and the CRC stays 0.
    if (m_picture.empty())
        return;
    m_crc = target::imageContentCrc(m_picture.View());
    m_content = imageContent(m_picture.View());
    m_pixelBytes = m_picture.pixels.size();
    // Must come after the CRC and the content, which both read these pixels; from here on View
    // finds them inside m_content.
    m_picture.pixels = {};   // kept once, in the content
    const target::TargetImage view = View();
    // Planes are stored from the view into m_content; LZO compression is chosen only when the
    // target flags include the compress flag.
    m_planes = target::storePlanes(view, (targetFlags & target::kTargetFlagCompress) != 0
                                             ? target::ImageCompression::Lzo
                                             : target::ImageCompression::None);
}

target::TargetImage CPreparedPicture::View() const
{
    target::TargetImage image = m_picture.View();
    // The pixels begin after the five words, at byte 20, and run for m_pixelBytes bytes; an empty
    // content leaves the view's pixels as m_picture holds them.
    if (!m_content.empty())
        image.pixels = std::span<const uint8_t>(m_content).subspan(kContentWordBytes, m_pixelBytes);
    return image;
}
