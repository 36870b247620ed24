#include "foundation/DCRC32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr std::array<uint32_t, 256> makeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ DCRC32::kPolynomial : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();
static_assert(kTable[1] == 0x77073096u);

// zlib's CRC-32 is the same polynomial with the running value complemented before and
// after; undoing both gives this CRC at zlib's speed (it folds several bytes per step).
uint32_t foldTable(uint32_t value, const uint8_t* bytes, std::size_t length)
{
    return ~uint32_t(crc32_z(~value & 0xFFFFFFFFu, bytes, length));
}

#if defined(__x86_64__)

// Below this the carry-less path has nothing to fold in parallel.
constexpr std::size_t kCarrylessMinimum = 64;

// The carry-less path keeps polynomials bit-reflected like the CRC itself: in an n-bit
// field bit i holds the coefficient of x^(n-1-i), so a 16-byte load of the message holds
// its first byte's first bit as the top coefficient. Multiplying a 64-bit field by a
// 32-bit one gives a 95-bit field in the low bits; read as a wider field the product is
// multiplied by x to the difference, which the constants below take back.

constexpr uint32_t reversed(uint32_t value)
{
    uint32_t result = 0;
    for (int bit = 0; bit < 32; ++bit)
        result |= ((value >> bit) & 1u) << (31 - bit);
    return result;
}

// The polynomial with its x^32 term, highest coefficient in the top bit (33 bits).
constexpr uint64_t kPlainPolynomial = (uint64_t(1) << 32) | reversed(DCRC32::kPolynomial);

// floor(x^64 / P), highest coefficient in the top bit (33 bits), by long division.
constexpr uint64_t plainBarrettQuotient()
{
    uint64_t remainder = 0;
    uint64_t quotient = 0;
    // The dividend's coefficients enter one a step, the lowest bit of the remainder
    // standing for x^degree; a remainder reaching x^32 takes P times x^degree off.
    for (int degree = 64; degree >= 0; --degree) {
        remainder = (remainder << 1) | (degree == 64 ? 1u : 0u);
        if ((remainder >> 32) & 1u) {
            remainder ^= kPlainPolynomial;
            quotient |= uint64_t(1) << degree;
        }
    }
    return quotient;
}

// a * b for polynomials of up to 33 coefficients, highest in the top bit.
constexpr unsigned __int128 plainProduct(uint64_t a, uint64_t b)
{
    unsigned __int128 product = 0;
    for (int bit = 0; bit < 64; ++bit)
        if ((b >> bit) & 1u)
            product ^= static_cast<unsigned __int128>(a) << bit;
    return product;
}

// The quotient times P is x^64 plus a remainder under x^32: it is floor(x^64 / P).
static_assert(plainProduct(plainBarrettQuotient(), kPlainPolynomial) >> 32 ==
              static_cast<unsigned __int128>(1) << 32);

// A 33-coefficient polynomial as a reflected 33-bit field.
constexpr uint64_t reflected33(uint64_t plain)
{
    uint64_t result = 0;
    for (int bit = 0; bit <= 32; ++bit)
        result |= ((plain >> bit) & 1u) << (32 - bit);
    return result;
}

// Folding a 128-bit field d bits on: its high-degree half H times x^(64+d), its low
// half L times x^d, each product read 33 bits wider than it is.
struct FoldConstants {
    uint64_t high;
    uint64_t low;
};
constexpr FoldConstants foldConstants(unsigned distance)
{
    return {DCRC32::powerOfX(distance + 64 - 33), DCRC32::powerOfX(distance - 33)};
}
constexpr FoldConstants kFold512 = foldConstants(512);
constexpr FoldConstants kFold128 = foldConstants(128);
// The last 128 bits to the CRC: times x^32 and reduced to 96 bits (x^95 read one wider),
// then to 64 bits (x^63 read one wider), then Barrett.
constexpr uint64_t kReduce96 = DCRC32::powerOfX(95);
constexpr uint64_t kReduce64 = DCRC32::powerOfX(63);
constexpr uint64_t kBarrettQuotient = reflected33(plainBarrettQuotient());
constexpr uint64_t kBarrettPolynomial = reflected33(kPlainPolynomial);
static_assert(kBarrettPolynomial == 0x1DB710641u);

#define VX_CLMUL __attribute__((target("pclmul,sse4.1")))

VX_CLMUL inline __m128i load(const uint8_t* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

VX_CLMUL inline __m128i foldOn(__m128i field, __m128i constants, __m128i next)
{
    const __m128i high = _mm_clmulepi64_si128(field, constants, 0x00);
    const __m128i low = _mm_clmulepi64_si128(field, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// field * x^32 mod P.
VX_CLMUL inline uint32_t reduce(__m128i field)
{
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    const __m128i reduceConstants = _mm_set_epi64x(int64_t(kReduce64), int64_t(kReduce96));
    const __m128i within96 =
        _mm_xor_si128(_mm_clmulepi64_si128(field, reduceConstants, 0x00), _mm_srli_si128(field, 8));
    const __m128i within64 = _mm_xor_si128(
        _mm_clmulepi64_si128(_mm_and_si128(within96, low32), reduceConstants, 0x10), _mm_srli_si128(within96, 4));
    const __m128i barrett = _mm_set_epi64x(int64_t(kBarrettPolynomial), int64_t(kBarrettQuotient));
    const __m128i quotient = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(within64, low32), barrett, 0x00), low32);
    const __m128i remainder = _mm_xor_si128(within64, _mm_clmulepi64_si128(quotient, barrett, 0x10));
    return uint32_t(_mm_extract_epi32(remainder, 1));
}

// Four 128-bit fields run 64 bytes apart, so four multiplications are in flight at once;
// they are folded into one at the end, and the last bytes short of 16 go by the table.
VX_CLMUL uint32_t foldCarryless(uint32_t value, const uint8_t* bytes, std::size_t length)
{
    const __m128i by512 = _mm_set_epi64x(int64_t(kFold512.low), int64_t(kFold512.high));
    const __m128i by128 = _mm_set_epi64x(int64_t(kFold128.low), int64_t(kFold128.high));
    // A start value is the same as those bits added to the first four bytes.
    __m128i x0 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(int(value)));
    __m128i x1 = load(bytes + 16);
    __m128i x2 = load(bytes + 32);
    __m128i x3 = load(bytes + 48);
    bytes += 64;
    length -= 64;
    for (; length >= 64; bytes += 64, length -= 64) {
        x0 = foldOn(x0, by512, load(bytes));
        x1 = foldOn(x1, by512, load(bytes + 16));
        x2 = foldOn(x2, by512, load(bytes + 32));
        x3 = foldOn(x3, by512, load(bytes + 48));
    }
    __m128i field = foldOn(foldOn(foldOn(x0, by128, x1), by128, x2), by128, x3);
    for (; length >= 16; bytes += 16, length -= 16)
        field = foldOn(field, by128, load(bytes));
    return foldTable(reduce(field), bytes, length);
}

#endif

DCRC32::Path detectFastest()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1"))
        return DCRC32::Path::Carryless;
#endif
    return DCRC32::Path::Table;
}

} // namespace

const std::array<uint32_t, 256>& DCRC32::table()
{
    return kTable;
}

DCRC32::Path DCRC32::fastest()
{
    static const Path path = detectFastest();
    return path;
}

bool DCRC32::available(Path path)
{
    return path == Path::Table || fastest() == Path::Carryless;
}

uint32_t DCRC32::fold(uint32_t value, std::span<const uint8_t> bytes, Path path)
{
    if (bytes.empty())
        return value;
#if defined(__x86_64__)
    if (path == Path::Carryless && bytes.size() >= kCarrylessMinimum && available(path))
        return foldCarryless(value, bytes.data(), bytes.size());
#endif
    return foldTable(value, bytes.data(), bytes.size());
}

void DCRC32::crcUpdateWord(uint32_t value)
{
    const std::array<uint8_t, 4> bytes{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                       uint8_t(value >> 24)};
    m_value = foldTable(m_value, bytes.data(), bytes.size());
}

void DCRC32::crcUpdateBytes(std::span<const uint8_t> bytes)
{
    m_value = fold(m_value, bytes, fastest());
}

void DCRC32::crcUpdateBlock(const void* data, std::size_t length)
{
    if (length != 0)
        crcUpdateBytes({static_cast<const uint8_t*>(data), length});
    static constexpr std::array<uint8_t, 3> kZeros{};
    if (const std::size_t pad = (4 - length % 4) % 4; pad != 0)
        m_value = foldTable(m_value, kZeros.data(), pad);
}

uint32_t DCRC32::ofBlock(std::span<const uint8_t> bytes)
{
    DCRC32 crc;
    crc.crcUpdateBlock(bytes);
    return crc.value();
}
