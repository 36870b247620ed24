#include "foundation/DCRC32.h"

#include <zlib.h>

namespace {

constexpr std::array<uint32_t, 256> makeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();
static_assert(kTable[1] == 0x77073096u);

// zlib's CRC-32 is the same polynomial with the running value complemented before and
// after; undoing both gives this CRC at zlib's speed (it folds several bytes per step).
uint32_t fold(uint32_t value, const uint8_t* bytes, std::size_t length)
{
    return ~uint32_t(crc32_z(~value & 0xFFFFFFFFu, bytes, length));
}

} // namespace

const std::array<uint32_t, 256>& DCRC32::table()
{
    return kTable;
}

void DCRC32::crcUpdateWord(uint32_t value)
{
    const std::array<uint8_t, 4> bytes{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                       uint8_t(value >> 24)};
    m_value = fold(m_value, bytes.data(), bytes.size());
}

void DCRC32::crcUpdateBytes(std::span<const uint8_t> bytes)
{
    if (!bytes.empty())
        m_value = fold(m_value, bytes.data(), bytes.size());
}

void DCRC32::crcUpdateBlock(const void* data, std::size_t length)
{
    if (length != 0)
        crcUpdateBytes({static_cast<const uint8_t*>(data), length});
    static constexpr std::array<uint8_t, 3> kZeros{};
    if (const std::size_t pad = (4 - length % 4) % 4; pad != 0)
        m_value = fold(m_value, kZeros.data(), pad);
}

uint32_t DCRC32::ofBlock(std::span<const uint8_t> bytes)
{
    DCRC32 crc;
    crc.crcUpdateBlock(bytes);
    return crc.value();
}
