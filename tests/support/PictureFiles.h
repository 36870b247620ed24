#pragma once
// Picture files written for a test: opaque PNGs of one colour at a chosen size.

#include <FreeImage.h>

#include <cstdint>
#include <filesystem>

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

} // namespace vx::test
