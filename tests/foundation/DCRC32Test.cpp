#include <gtest/gtest.h>

#include <random>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/DCRC32.h"

namespace {

// Bit by bit, without a table: the reflected polynomial from 0, no complements.
uint32_t bitwiseCrc(const std::vector<uint8_t>& bytes, uint32_t value = 0)
{
    for (uint8_t byte : bytes) {
        value ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
    }
    return value;
}

const std::vector<uint8_t> kAbc{'a', 'b', 'c'};

} // namespace

TEST(DCRC32, AbcRawBytesAndPaddedBlock)
{
    DCRC32 raw;
    raw.crcUpdateBytes(kAbc);
    EXPECT_EQ(raw.value(), 0xCA6598D0u);   // not the complemented 0x352441C2

    // A block is padded with zero bytes to 4: "abc" hashes as "abc\0".
    DCRC32 block;
    block.crcUpdateBlock(kAbc);
    EXPECT_EQ(block.value(), 0x8619B74Cu);
    EXPECT_EQ(block.value(), bitwiseCrc({'a', 'b', 'c', 0}));
    EXPECT_EQ(DCRC32::ofBlock(kAbc), block.value());
}

TEST(DCRC32, TableAndWordsMatchTheBitwiseDefinition)
{
    EXPECT_EQ(DCRC32::table()[1], 0x77073096u);
    DCRC32 words;
    words.crcUpdateWord(0x04030201u);   // low byte first
    words.crcUpdateWord(0xFFEEDDCCu);
    EXPECT_EQ(words.value(), bitwiseCrc({1, 2, 3, 4, 0xCC, 0xDD, 0xEE, 0xFF}));

    DCRC32 empty;
    empty.crcUpdateBlock(nullptr, 0);
    EXPECT_EQ(empty.value(), 0u);
}

TEST(DCRC32, ComputationsInTwoThreadsDoNotMix)
{
    std::vector<uint8_t> first(100000), second(100000);
    for (std::size_t i = 0; i < first.size(); ++i) {
        first[i] = uint8_t(i * 7);
        second[i] = uint8_t(i * 13 + 1);
    }
    uint32_t a = 0, b = 0;
    std::thread one([&] {
        for (int round = 0; round < 20; ++round)
            a = DCRC32::ofBlock(first);
    });
    std::thread two([&] {
        for (int round = 0; round < 20; ++round)
            b = DCRC32::ofBlock(second);
    });
    one.join();
    two.join();
    EXPECT_EQ(a, bitwiseCrc(first));
    EXPECT_EQ(b, bitwiseCrc(second));
}

TEST(DCRC32, RandomBlocksSplitAnywhereMatchTheBitwiseDefinition)
{
    // Lengths around the sizes a fast CRC treats apart (words, 16- and 32-byte strides,
    // unaligned starts), each fed whole, in two parts at a random split, and byte by byte.
    std::mt19937 random(20261212);
    struct Case {
        std::size_t length;
        std::size_t offset;   // bytes before the block in its buffer, so the start is unaligned
    };
    const Case cases[] = {{0, 0}, {1, 3}, {3, 1}, {4, 0}, {7, 2}, {15, 1}, {16, 0}, {31, 5},
                          {32, 0}, {33, 7}, {63, 3}, {64, 0}, {65, 5}, {127, 2}, {128, 0}, {129, 9},
                          {143, 4}, {191, 3}, {192, 0}, {255, 1}, {1000, 6}, {1039, 11}, {4096, 0},
                          {65537, 3}};
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(c.offset + c.length);
        for (uint8_t& byte : buffer)
            byte = uint8_t(random() >> 24);
        const std::span<const uint8_t> block = std::span<const uint8_t>(buffer).subspan(c.offset);
        const std::vector<uint8_t> bytes(block.begin(), block.end());
        const uint32_t expected = bitwiseCrc(bytes);

        DCRC32 whole;
        whole.crcUpdateBytes(block);
        EXPECT_EQ(whole.value(), expected) << c.length;

        const std::size_t split = c.length == 0 ? 0 : random() % (c.length + 1);
        DCRC32 parts;
        parts.crcUpdateBytes(block.first(split));
        parts.crcUpdateBytes(block.subspan(split));
        EXPECT_EQ(parts.value(), expected) << c.length << " split at " << split;

        DCRC32 single;
        for (const uint8_t byte : block)
            single.crcUpdateBytes({&byte, 1});
        EXPECT_EQ(single.value(), expected) << c.length;

        std::vector<uint8_t> padded = bytes;
        padded.resize((bytes.size() + 3) & ~std::size_t(3), 0);
        EXPECT_EQ(DCRC32::ofBlock(block), bitwiseCrc(padded)) << c.length;

        // A start value other than 0 carries on from where an earlier computation stopped.
        DCRC32 resumed(parts.value());
        resumed.crcUpdateWord(0xA1B2C3D4u);
        padded = bytes;
        padded.insert(padded.end(), {0xD4, 0xC3, 0xB2, 0xA1});
        EXPECT_EQ(resumed.value(), bitwiseCrc(padded)) << c.length;
    }
}

TEST(DCRC32, PowersOfXMatchTheBitwiseDefinition)
{
    // The CRC of a message holding a single 1 bit followed by zeros is x^n mod P: a byte
    // 1 << b then z zero bytes puts it at x^(8z + 7 - b), and the CRC multiplies by x^32.
    // The rows are the powers the carry-less path folds and reduces with.
    for (const unsigned n : {32u, 33u, 63u, 95u, 159u, 479u, 543u, 1000u}) {
        const unsigned zeros = (n - 32) / 8;
        const unsigned bit = 8 * zeros + 39 - n;
        ASSERT_LT(bit, 8u) << n;
        std::vector<uint8_t> message(zeros + 1, 0);
        message[0] = uint8_t(1u << bit);
        EXPECT_EQ(DCRC32::powerOfX(n), bitwiseCrc(message)) << "x^" << n;
    }
    EXPECT_EQ(DCRC32::powerOfX(0), 0x80000000u);
    EXPECT_EQ(DCRC32::powerOfX(32), DCRC32::kPolynomial);
}

TEST(DCRC32, TableAndCarrylessPathsAgree)
{
    if (!DCRC32::available(DCRC32::Path::Carryless))
        GTEST_SKIP() << "no carry-less multiplication on this processor";
    EXPECT_EQ(DCRC32::fastest(), DCRC32::Path::Carryless);

    // Every length up to well past a few 64-byte steps, each at a shifting start within
    // its buffer and from a start value of its own; patterns of zeros, ones and noise.
    std::mt19937 random(42);
    std::vector<uint8_t> noise(700 + 16);
    for (uint8_t& byte : noise)
        byte = uint8_t(random() >> 24);
    const std::vector<uint8_t> zeros(noise.size(), 0x00);
    const std::vector<uint8_t> ones(noise.size(), 0xFF);
    for (const std::vector<uint8_t>* pattern : {&std::as_const(noise), &zeros, &ones}) {
        for (std::size_t length = 0; length <= 700; ++length) {
            const auto bytes = std::span<const uint8_t>(*pattern).subspan(length % 16, length);
            const uint32_t start = length % 3 == 0 ? 0u : uint32_t(random());
            const uint32_t table = DCRC32::fold(start, bytes, DCRC32::Path::Table);
            EXPECT_EQ(DCRC32::fold(start, bytes, DCRC32::Path::Carryless), table) << length;
            if (length % 37 == 0) {
                EXPECT_EQ(table, bitwiseCrc({bytes.begin(), bytes.end()}, start)) << length;
            }
        }
    }
}
