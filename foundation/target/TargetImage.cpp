/*
 * Turns converted pictures and font files into chunks of the target file, and unpacks a stored
 * colour plane again. storePlanes decides, apart from any writing, whether both planes go out
 * LZO-compressed or both raw. writeImageChunk then picks the chunk id from that decision, so a
 * reader learns from the id alone how to unpack. The content CRCs let equal images or fonts be
 * recognised.
 */
#include "foundation/target/TargetImage.h"

#include <lzo/lzo1x.h>

#include <cstring>

#include "foundation/CCompressedBuffer.h"
#include "foundation/DCRC32.h"
#include "foundation/DRIFFFile.h"

namespace target {

// The sizes go in before the bytes, so two images with the same pixel bytes but another width,
// pitch or format get different CRCs. The alpha words are added only for an image that has an
// alpha plane.
uint32_t imageContentCrc(const TargetImage& image)
{
    DCRC32 crc;
    crc.crcUpdateWord(image.width);
    crc.crcUpdateWord(image.height);
    crc.crcUpdateWord(image.pitch);
    crc.crcUpdateWord(image.pixelFormat);
    crc.crcUpdateWord(uint32_t(image.pixels.size()));
    crc.crcUpdateBlock(image.pixels);
    if (!image.alpha.empty()) {
        crc.crcUpdateWord(image.alphaPitch);
        crc.crcUpdateWord(kPixelFormatAlpha);
        crc.crcUpdateWord(uint32_t(image.alpha.size()));
        crc.crcUpdateBlock(image.alpha);
    }
    return crc.value();
}

uint32_t fontContentCrc(std::span<const uint8_t> fontFile)
{
    return DCRC32::ofBlock(fontFile);
}

StoredPlanes storePlanes(const TargetImage& image, ImageCompression compression)
{
    // By default the planes are not compressed and both vectors are empty, which the writer reads
    // as storing image.pixels and image.alpha as they are.
    StoredPlanes planes;
    if (compression != ImageCompression::Lzo)
        return planes;
    CCompressedBuffer color;
    if (!color.Compress(image.pixels.data(), image.pixels.size()))
        return planes;
    // A failure here also discards the colour plane already compressed, so the two planes are
    // never stored in different ways.
    CCompressedBuffer alpha;
    if (!image.alpha.empty() && !alpha.Compress(image.alpha.data(), image.alpha.size()))
        return planes;
    planes.compressed = true;
    planes.color.assign(color.compressed().begin(), color.compressed().end());
    planes.alpha.assign(alpha.compressed().begin(), alpha.compressed().end());
    return planes;
}

uint64_t writeImageChunk(DRIFFFile& parent, const TargetImage& image, ImageCompression compression)
{
    return writeImageChunk(parent, image, storePlanes(image, compression));
}

uint64_t writeImageChunk(DRIFFFile& parent, const TargetImage& image, const StoredPlanes& planes)
{
    const AlphaPlane alpha = image.alpha.empty() ? AlphaPlane::Absent : AlphaPlane::Present;
    const std::span<const uint8_t> color = planes.compressed ? std::span<const uint8_t>(planes.color) : image.pixels;
    const std::span<const uint8_t> alphaBytes =
        planes.compressed ? std::span<const uint8_t>(planes.alpha) : image.alpha;

    // The id follows planes.compressed, not the compression asked for, since storePlanes may have
    // fallen back to raw planes.
    DRIFFFile chunk(parent, imageChunkId(planes.compressed ? ImageCompression::Lzo : ImageCompression::None, alpha));
    ImageChunkHeader header;
    header.width = image.width;
    header.height = image.height;
    header.pitch = image.pitch;
    header.pixelFormat = image.pixelFormat;
    header.byteCount = uint32_t(color.size());
    writeRecord(chunk, header);
    chunk.write(color.data(), color.size());
    if (alpha == AlphaPlane::Present) {
        AlphaPlaneHeader alphaHeader;
        alphaHeader.pitch = image.alphaPitch;
        alphaHeader.byteCount = uint32_t(alphaBytes.size());
        writeRecord(chunk, alphaHeader);
        chunk.write(alphaBytes.data(), alphaBytes.size());
    }
    return chunk.close();
}

uint64_t writeFontChunk(DRIFFFile& parent, std::span<const uint8_t> fontFile)
{
    DRIFFFile chunk(parent, kChunkFont);
    chunk.write(fontFile.data(), fontFile.size());
    return chunk.close();
}

bool unpackColorPlane(uint32_t chunkId, const ImageChunkHeader& header, std::span<const uint8_t> stored,
                      std::span<uint8_t> out)
{
    if (!isImageChunk(chunkId) || !header.isPlausible() || stored.size() != header.byteCount
        || out.size() != header.planeBytes())
        return false;
    // A raw plane may be longer than pitch × height; only the first out.size() bytes are copied.
    // For pitch 400 and height 300, that is 120000 bytes.
    if (!imageChunkCompressed(chunkId)) {
        if (stored.size() < out.size())
            return false;
        std::memcpy(out.data(), stored.data(), out.size());
        return true;
    }
    // written starts as out's capacity. A stream that decodes to fewer bytes than the plane is
    // refused even when LZO reports success.
    lzo_uint written = out.size();
    const int result = lzo1x_decompress_safe(stored.data(), stored.size(), out.data(), &written, nullptr);
    return result == LZO_E_OK && written == out.size();
}

} // namespace target
