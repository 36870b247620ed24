#include "foundation/CFloydSteinberg.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kShift = 16;
constexpr int64_t kOne = int64_t(1) << kShift;
constexpr int kChannels = 3;
constexpr std::size_t kSlots = 4;      // error slots per pixel: the channels and one unused
constexpr std::size_t kPadding = 1;    // pixels of error buffer before and after a row
constexpr int kLevelIndexes = 256;     // channel values a 16.16 value rounds up to (0..255)

constexpr int64_t highestLevel(int bits)
{
    return 256 - (int64_t(1) << (8 - bits));
}

bool fits(std::size_t bytes, uint32_t width, uint32_t height, std::size_t stride)
{
    const uint64_t rowBytes = uint64_t(width) * 4;
    if (stride < rowBytes)
        return false;
    return (uint64_t(height) - 1) * stride + rowBytes <= bytes;
}

// One channel's quantiser, built once per picture: a source byte as a 16.16 value cut
// to the top level, and the constants that bring a value to its level. Quantize rounds
// the value up to a whole x, then to the nearer multiple of the step (a tie goes up),
// capped at the top level; that is ((value + 0xFFFF + step / 2) & ~(step - 1)) with the
// value held between 0 and top - (0xFFFF + step / 2), all in 16.16.
struct ChannelQuantizer {
    std::array<int32_t, kLevelIndexes> start;
    int32_t round;
    int32_t mask;
    int32_t limit;

    explicit ChannelQuantizer(int bits)
        : round(int32_t(kOne - 1 + (int64_t(1) << (7 - bits + kShift)))),
          mask(~int32_t((int64_t(1) << (8 - bits + kShift)) - 1)),
          limit(int32_t(highestLevel(bits) << kShift) - round)
    {
        for (int i = 0; i < kLevelIndexes; ++i)
            start[std::size_t(i)] = int32_t(std::min<int64_t>(int64_t(i), highestLevel(bits)) << kShift);
    }
};

// The three channels side by side in one vector register (the fourth lane unused).
using Lanes = int32_t __attribute__((vector_size(16)));

// One row in one direction. current holds the error carried into this row; next takes
// the error for the row below, each slot written once: a pixel's shares for the row
// below (3/16 behind, 5/16 under, 1/16 ahead) are summed in registers until no later
// pixel adds to the slot. Every share is floored on its own, as 64-bit terms were; the
// errors stay within a few levels of the picture's range, far inside 32 bits. The
// padding slots take what falls off the edges.
template <bool Forward>
[[gnu::always_inline]] inline void ditherRowBody(uint32_t width, const uint8_t* source, uint8_t* target, const int32_t* current, int32_t* next,
               const std::array<ChannelQuantizer, kChannels>& tables)
{
    constexpr std::ptrdiff_t step = Forward ? std::ptrdiff_t(kSlots) : -std::ptrdiff_t(kSlots);
    const Lanes round{tables[0].round, tables[1].round, tables[2].round, 0};
    const Lanes mask{tables[0].mask, tables[1].mask, tables[2].mask, 0};
    const Lanes limit{tables[0].limit, tables[1].limit, tables[2].limit, 0};
    const Lanes zero{};
    Lanes ahead{}, behind{}, under{};
    const std::size_t first = Forward ? 0 : width - 1;
    const int32_t* carried = current + (first + kPadding) * kSlots;
    int32_t* below = next + (first + kPadding) * kSlots;
    const std::ptrdiff_t pixelStep = Forward ? 4 : -4;
    const uint8_t* in = source + first * 4;
    uint8_t* out = target + first * 4;
    for (uint32_t i = 0; i < width; ++i) {
        Lanes carry;
        __builtin_memcpy(&carry, carried, sizeof carry);
        const Lanes start{tables[0].start[in[0]], tables[1].start[in[1]], tables[2].start[in[2]], 0};
        const Lanes value = start + carry + ahead;
        Lanes clamped = value & (value > zero);
        clamped = clamped < limit ? clamped : limit;
        const Lanes level = (clamped + round) & mask;
        const Lanes error = value - level;
        out[0] = uint8_t(level[0] >> kShift);
        out[1] = uint8_t(level[1] >> kShift);
        out[2] = uint8_t(level[2] >> kShift);
        out[3] = in[3];
        ahead = ((error << 3) - error) >> 4;
        const Lanes done = behind + (((error << 1) + error) >> 4);
        __builtin_memcpy(below - step, &done, sizeof done);
        behind = under + (((error << 2) + error) >> 4);
        under = error >> 4;
        carried += step;
        below += step;
        in += pixelStep;
        out += pixelStep;
    }
    __builtin_memcpy(below - step, &behind, sizeof behind);
}

using RowFunction = void (*)(uint32_t, const uint8_t*, uint8_t*, const int32_t*, int32_t*,
                             const std::array<ChannelQuantizer, kChannels>&);

template <bool Forward>
void ditherRow(uint32_t width, const uint8_t* source, uint8_t* target, const int32_t* current, int32_t* next,
               const std::array<ChannelQuantizer, kChannels>& tables)
{
    ditherRowBody<Forward>(width, source, target, current, next, tables);
}

#if defined(__x86_64__)
// The clamps become one instruction each, which shortens the chain from pixel to pixel.
template <bool Forward>
[[gnu::target("sse4.1")]] void ditherRowSse41(uint32_t width, const uint8_t* source, uint8_t* target,
                                              const int32_t* current, int32_t* next,
                                              const std::array<ChannelQuantizer, kChannels>& tables)
{
    ditherRowBody<Forward>(width, source, target, current, next, tables);
}
#endif

bool detectSse41()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1");
#else
    return false;
#endif
}

} // namespace

CFloydSteinberg::Path CFloydSteinberg::Fastest()
{
    static const Path path = detectSse41() ? Path::Sse41 : Path::Portable;
    return path;
}

bool CFloydSteinberg::Available(Path path)
{
    return path == Path::Portable || Fastest() == Path::Sse41;
}

int64_t CFloydSteinberg::Quantize(int64_t value, int bits)
{
    const int64_t x = (std::clamp<int64_t>(value, 0, 255 * kOne) + kOne - 1) >> kShift;   // rounded up
    const int64_t step = int64_t(1) << (8 - bits);
    const int64_t lower = x & ~(step - 1);
    if (lower >= highestLevel(bits))
        return highestLevel(bits) << kShift;
    const int64_t upper = lower + step;
    return (x - lower >= upper - x ? upper : lower) << kShift;
}

bool CFloydSteinberg::Dither(uint32_t width, std::span<const uint8_t> source, std::size_t sourceStride,
                             uint32_t height, std::span<uint8_t> target, std::size_t targetStride, int bitsFirst,
                             int bitsThird)
{
    return Dither(width, source, sourceStride, height, target, targetStride, bitsFirst, bitsThird, Fastest());
}

bool CFloydSteinberg::Dither(uint32_t width, std::span<const uint8_t> source, std::size_t sourceStride,
                             uint32_t height, std::span<uint8_t> target, std::size_t targetStride, int bitsFirst,
                             int bitsThird, Path path)
{
    auto bitsValid = [](int bits) { return bits >= 4 && bits <= 6; };
    if (!bitsValid(bitsFirst) || !bitsValid(bitsThird))
        return false;
    if (width == 0 || height == 0)
        return true;
    if (!fits(source.size(), width, height, sourceStride) || !fits(target.size(), width, height, targetStride))
        return false;

    const std::array<ChannelQuantizer, kChannels> tables{ChannelQuantizer(bitsFirst), ChannelQuantizer(6),
                                                      ChannelQuantizer(bitsThird)};
    const std::size_t slots = (std::size_t(width) + 2 * kPadding) * kSlots;
    RowFunction forward = ditherRow<true>;
    RowFunction backward = ditherRow<false>;
#if defined(__x86_64__)
    if (path == Path::Sse41 && Available(path)) {
        forward = ditherRowSse41<true>;
        backward = ditherRowSse41<false>;
    }
#endif
    m_current.assign(slots, 0);
    m_next.assign(slots, 0);
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* in = source.data() + std::size_t(row) * sourceStride;
        uint8_t* out = target.data() + std::size_t(row) * targetStride;
        (row % 2 == 0 ? forward : backward)(width, in, out, m_current.data(), m_next.data(), tables);
        std::swap(m_current, m_next);
    }
    return true;
}
