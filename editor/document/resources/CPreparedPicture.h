#pragma once
// A picture made ready for the image collector: converted for the panel's colour depth,
// the bytes its content CRC covers and that CRC taken, its planes stored as its chunk
// keeps them. Preparing touches nothing shared, so pictures are prepared on several
// threads at once and written later, in their order, by one.

#include <cstdint>
#include <span>
#include <vector>

#include "editor/document/TargetPicture.h"
#include "foundation/target/TargetImage.h"

class CWinFreeImage;

class CPreparedPicture {
public:
    // No picture: the collector appends an entry of 0.
    CPreparedPicture() = default;
    // Empty as well when image is none or cannot be converted.
    CPreparedPicture(const CWinFreeImage* image, int colorDepth, uint32_t targetFlags);
    // From pixels TargetPicture::Capture took: the part that runs on any thread.
    CPreparedPicture(TargetPicture::Converted captured, int colorDepth, uint32_t targetFlags);

    [[nodiscard]] bool empty() const { return m_content.empty(); }
    [[nodiscard]] target::TargetImage View() const;
    [[nodiscard]] uint32_t Crc() const { return m_crc; }
    // Width, height, pitch, pixel format, byte count and pixels, in the CRC's order:
    // equal pictures are equal in these.
    [[nodiscard]] std::span<const uint8_t> Content() const { return m_content; }
    [[nodiscard]] const target::StoredPlanes& Planes() const { return m_planes; }

private:
    // The converted picture's sizes; its pixels live in m_content, after the words.
    TargetPicture::Converted m_picture;
    std::size_t m_pixelBytes = 0;
    uint32_t m_crc = 0;
    std::vector<uint8_t> m_content;
    target::StoredPlanes m_planes;
};
