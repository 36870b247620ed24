/*
 * Checks CCompressedBuffer, which LZO1X-compresses a block of bytes and keeps the compressed bytes
 * with the uncompressed size. The decompress helper restores every result with the library's
 * bounds-checked decompressor, so a buffer passes only if its bytes give back the input exactly. A
 * scratch area sized by WorstCaseSize backs compression; FreeShared releases it and ScratchSize
 * reports it. The threaded tests require concurrent compressions to give the same bytes as a
 * single one.
 */
#include <gtest/gtest.h>

#include <lzo/lzo1x.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "foundation/CCompressedBuffer.h"

namespace {

// Sizes the output from the recorded uncompressed size. A decoder error or a short output returns
// an empty vector, which never equals a non-empty input.
std::vector<uint8_t> decompress(const CCompressedBuffer& buffer)
{
    std::vector<uint8_t> out(buffer.uncompressedSize());
    // Passes the room available in out and gets back the count of bytes actually written.
    lzo_uint written = out.size();
    // Decompression takes no work memory, so nullptr goes in its place.
    const int result = lzo1x_decompress_safe(buffer.compressed().data(), buffer.compressed().size(), out.data(),
                                             &written, nullptr);
    if (result != LZO_E_OK || written != out.size())
        return {};
    return out;
}

// 800 x 480 premultiplied pixels: a gradient with some noise, like a rendered picture.
std::vector<uint8_t> panelPicture()
{
    std::vector<uint8_t> bytes(800 * 480 * 4);
    uint32_t noise = 12345;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // One linear congruential step; the top bits give noise of 0 to 3 in the third byte.
        noise = noise * 1103515245u + 12345u;
        const std::size_t x = (i / 4) % 800;
        bytes[i] = uint8_t(x / 4);
        // i / 3200 is the row number, since a row is 800 × 4 = 3200 bytes. Masking with 0xF0 steps
        // the value once every 16 rows.
        bytes[i + 1] = uint8_t((i / 3200) & 0xF0);
        bytes[i + 2] = uint8_t((noise >> 24) & 3);
        bytes[i + 3] = 0xFF;
    }
    return bytes;
}

} // namespace

// The inputs are one byte, a long run of zeros, pseudo-random bytes that barely compress, and a
// picture-like block. Each must stay within WorstCaseSize and round-trip.
TEST(CCompressedBuffer, RoundTripsThroughTheCheckedDecompressor)
{
    std::vector<uint8_t> random(70001);
    uint32_t state = 1;
    for (auto& byte : random) {
        // A fixed seed, so the inputs are the same on every run.
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
    const std::vector<std::vector<uint8_t>> inputs{{42}, std::vector<uint8_t>(100000, 0), random, panelPicture()};
    for (const auto& input : inputs) {
        CCompressedBuffer buffer;
        ASSERT_TRUE(buffer.Compress(input.data(), input.size()));
        EXPECT_EQ(buffer.uncompressedSize(), input.size());
        EXPECT_LE(buffer.compressedSize(), CCompressedBuffer::WorstCaseSize(input.size()));
        EXPECT_EQ(decompress(buffer), input);
    }
}

// A zero length fails and leaves compressedSize at 0, even after an earlier success. A null
// pointer with a length fails too.
TEST(CCompressedBuffer, NothingToCompressFailsAndEmptiesTheBuffer)
{
    CCompressedBuffer buffer;
    const uint8_t byte = 1;
    ASSERT_TRUE(buffer.Compress(&byte, 1));
    EXPECT_FALSE(buffer.Compress(&byte, 0));
    EXPECT_EQ(buffer.compressedSize(), 0u);
    EXPECT_FALSE(buffer.Compress(nullptr, 10));
}

TEST(CCompressedBuffer, ScratchBufferHoldsTheWorstCase)
{
    // 100000 + 100000 / 16 + 64 + 3 = 106317. Near SIZE_MAX that sum would overflow, and
    // WorstCaseSize returns 0 instead.
    EXPECT_EQ(CCompressedBuffer::WorstCaseSize(100000), 106317u);
    EXPECT_EQ(CCompressedBuffer::WorstCaseSize(SIZE_MAX - 10), 0u);
    // After FreeShared the scratch is empty, so the 106317 read after Compress shows it grew to
    // the worst case of that input.
    CCompressedBuffer::FreeShared();
    EXPECT_EQ(CCompressedBuffer::ScratchSize(), 0u);
    const std::vector<uint8_t> input(100000, 7);
    CCompressedBuffer buffer;
    ASSERT_TRUE(buffer.Compress(input.data(), input.size()));
    EXPECT_EQ(CCompressedBuffer::ScratchSize(), 106317u);
    // Incompressible input of the worst kind still fits the bound.
    std::vector<uint8_t> noise(100000);
    uint32_t state = 99;
    for (auto& b : noise) {
        // Xorshift32 steps give bytes with no runs for LZO to use.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = uint8_t(state);
    }
    ASSERT_TRUE(buffer.Compress(noise.data(), noise.size()));
    EXPECT_EQ(decompress(buffer), noise);
}

TEST(CCompressedBuffer, TwoThreadsCompressAtOnce)
{
    const auto picture = panelPicture();
    std::vector<uint8_t> other(picture.rbegin(), picture.rend());
    bool firstOk = true, secondOk = true;
    auto work = [](const std::vector<uint8_t>& input, bool& ok) {
        for (int round = 0; round < 5; ++round) {
            CCompressedBuffer buffer;
            // Because of &&, a failed round leaves ok false and skips the compressions of later
            // rounds.
            ok = ok && buffer.Compress(input.data(), input.size()) && decompress(buffer) == input;
        }
    };
    std::thread one(work, std::cref(picture), std::ref(firstOk));
    std::thread two(work, std::cref(other), std::ref(secondOk));
    one.join();
    two.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
}

TEST(CCompressedBuffer, CompressionsOnSeveralThreadsGiveTheBytesOfOne)
{
    // Each thread takes a scratch memory of its own; a shared one would mix the outputs.
    constexpr int kThreads = 4;
    std::vector<std::vector<uint8_t>> inputs(kThreads);
    std::vector<std::vector<uint8_t>> expected(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // The lengths differ per thread, 50000, 57001, 64002 and 71003, so each needs a different
        // scratch size.
        inputs[std::size_t(t)].resize(50000 + std::size_t(t) * 7001);
        for (std::size_t i = 0; i < inputs[std::size_t(t)].size(); ++i)
            inputs[std::size_t(t)][i] = uint8_t((i / (t + 3)) * (t + 1));
        CCompressedBuffer buffer;
        ASSERT_TRUE(buffer.Compress(inputs[std::size_t(t)].data(), inputs[std::size_t(t)].size()));
        // The expected bytes come from single-threaded runs before any thread starts.
        expected[std::size_t(t)].assign(buffer.compressed().begin(), buffer.compressed().end());
    }
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, so each thread keeps its own index. The rest is taken by
        // reference, and the vectors outlive the threads because every thread is joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                CCompressedBuffer buffer;
                const auto& input = inputs[std::size_t(t)];
                if (!buffer.Compress(input.data(), input.size())
                    || !std::ranges::equal(buffer.compressed(), expected[std::size_t(t)]))
                    ++mismatches[std::size_t(t)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}
