/*
 * Wraps project XML in a compressed file with a fixed header. The header holds the magic, the
 * text's length at offset 4 and a check word at kCheckOffset, with the zlib body after it. Encode
 * fills the header after compressing. Decode checks the header in a fixed order before inflating
 * into a buffer of the stored length.
 */
#include "editor/project/wrapper/CProjectFileWrapper.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace CProjectFileWrapper {

namespace {

// Little-endian: 0x12345678 is stored as 78 56 34 12. The caller must leave four bytes from at.
void putWord(std::vector<uint8_t>& out, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = uint8_t(value >> (8 * i));
}

// The reverse of putWord: bytes 01 00 00 00 read as 1.
uint32_t word(std::span<const uint8_t> bytes, std::size_t at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(bytes[at + std::size_t(i)]) << (8 * i);
    return value;
}

} // namespace

// The CRC covers only the compressed body, never the header. A 3 GiB body is fed in three chunks
// of 1 GiB.
uint32_t CheckValue(std::span<const uint8_t> body)
{
    // crc32 takes at most a uInt at a time.
    uLong crc = kCheckSeed;
    std::size_t done = 0;
    while (done < body.size()) {
        const std::size_t part = std::min<std::size_t>(body.size() - done, 1u << 30);
        crc = crc32(crc, body.data() + done, uInt(part));
        done += part;
    }
    return uint32_t(crc);
}

std::vector<uint8_t> Encode(std::string_view xml)
{
    // An empty or oversized text yields an empty vector, the same as a failed compression.
    if (xml.empty() || xml.size() > kMaxXmlBytes)
        return {};
    // compressBound is the worst case; the vector is shrunk to the real size afterwards.
    uLongf bodySize = compressBound(uLong(xml.size()));
    std::vector<uint8_t> file(kHeaderSize + bodySize);
    if (compress2(file.data() + kHeaderSize, &bodySize, reinterpret_cast<const Bytef*>(xml.data()), uLong(xml.size()),
                  kCompressionLevel) != Z_OK)
        return {};
    file.resize(kHeaderSize + bodySize);
    std::memcpy(file.data(), kMagic.data(), kMagic.size());
    putWord(file, 4, uint32_t(xml.size()));
    putWord(file, kCheckOffset, CheckValue(std::span(file).subspan(kHeaderSize)));
    return file;
}

ReadResult Decode(std::span<const uint8_t> file)
{
    ReadResult result;
    // A short file or a wrong magic returns the default result with no text.
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0)
        return result;
    const uint64_t length = word(file, 4);
    const std::span<const uint8_t> body = file.subspan(kHeaderSize);
    // The check word is compared before the stored length is trusted, so a damaged header length
    // is reported as a mismatch.
    if (CheckValue(body) != word(file, kCheckOffset)) {
        result.status = ReadStatus::CheckMismatch;
        return result;
    }
    if (length > kMaxXmlBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    // This rejects a length no body of this size could inflate to before any memory is reserved
    // for it.
    if (length > uint64_t(body.size()) * kMaxInflateRatio + 64) {
        result.status = ReadStatus::AbsurdLength;
        return result;
    }
    result.xml.resize(std::size_t(length));
    uLongf inflated = uLongf(length);
    const int status = uncompress(reinterpret_cast<Bytef*>(result.xml.data()), &inflated, body.data(), uLong(body.size()));
    // A stored length beyond the text still holds it whole; a shorter one cuts it.
    if (status != Z_OK || inflated > length) {
        result.xml.clear();
        result.status = ReadStatus::Incomplete;
        return result;
    }
    result.xml.resize(std::size_t(inflated));
    result.status = ReadStatus::Ok;
    return result;
}

} // namespace CProjectFileWrapper
