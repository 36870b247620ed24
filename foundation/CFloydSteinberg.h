#pragma once
// Reduces 32-bit pixels to 4, 5 or 6 significant bits per colour channel with serpentine
// Floyd-Steinberg error diffusion: even rows left to right, odd rows right to left.
// Pixels are four bytes: three colour bytes and alpha, in the source's byte order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CFloydSteinberg {
public:
    // The same diffusion compiled for the baseline processor, or with SSE4.1's packed
    // minimum and maximum where the processor has them; the output is the same.
    enum class Path { Portable, Sse41 };

    CFloydSteinberg() = default;
    virtual ~CFloydSteinberg() = default;

    // The first colour byte keeps bitsFirst bits, the second always 6, the third
    // bitsThird (each 4, 5 or 6); alpha is copied. Rows are the strides apart. Returns
    // false and writes nothing when the bits are out of range or either picture does not
    // hold width x height pixels at its stride; sizes of 0 write nothing and succeed.
    [[nodiscard]] bool Dither(uint32_t width, std::span<const uint8_t> source, std::size_t sourceStride,
                              uint32_t height, std::span<uint8_t> target, std::size_t targetStride, int bitsFirst,
                              int bitsThird);
    // The same on the path given; one the processor lacks falls back to the portable one.
    [[nodiscard]] bool Dither(uint32_t width, std::span<const uint8_t> source, std::size_t sourceStride,
                              uint32_t height, std::span<uint8_t> target, std::size_t targetStride, int bitsFirst,
                              int bitsThird, Path path);

    [[nodiscard]] static Path Fastest();
    [[nodiscard]] static bool Available(Path path);

    // The level a fixed-point channel value (v x 65536) comes to with bits bits.
    [[nodiscard]] static int64_t Quantize(int64_t value, int bits);

private:
    // The error carried into a row: four 16.16 slots per pixel (three channels and one
    // unused, for aligned loads) with one padding pixel at each end, so the diffusion
    // never tests for the picture's edge.
    using Errors = std::vector<int32_t>;

    Errors m_current;
    Errors m_next;
};
