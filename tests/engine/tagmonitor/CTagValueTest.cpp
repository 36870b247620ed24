/*
 * Checks how CTagValue turns bytes of tag memory into text and text back into bytes, using a
 * 64-byte array as the memory and places given as type index, address and size. Numbers are read
 * little-endian, signed or unsigned by type. Typed numbers are parsed in decimal, hex or octal and
 * keep only the bits their width holds. Strings are encoded in their character set, with
 * terminators that never pass the tag's end. Filling the array with 0xAA first lets a test prove
 * which bytes a write left alone. Places outside the memory, and unknown types, make both calls
 * fail without touching anything.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "engine/tagmonitor/CTagValue.h"

namespace {

// The width tests treat kShort as 2 bytes and kInteger as 4.
constexpr int kShort = 0, kInteger = 1, kUtf8 = 10, kUtf16 = 11, kUtf32 = 15, kLatin1 = 23;

class TagValueTest : public testing::Test {
protected:
    // Each call wraps the whole fixture array, so writes land in bytes.
    CTagMemory memory() { return {bytes.data(), uint32_t(bytes.size())}; }
    std::u16string shown(const CTagPlace& place)
    {
        // Starts as "unchanged" so a format that failed to set the text would show.
        std::u16string text = u"unchanged";
        EXPECT_TRUE(values.format(memory(), place, text));
        return text;
    }
    // Zero-initialised, so any byte a test did not set reads 0.
    std::array<uint8_t, 64> bytes{};
    CTagValue values;
};

TEST_F(TagValueTest, NumbersShowAsTheirTypesRead)
{
    // 0xFFFF shows as 65535, so a short reads unsigned. Four 0xFF bytes as an integer show -1, so
    // an integer reads signed.
    bytes[0] = 0xFF;
    bytes[1] = 0xFF;
    EXPECT_EQ(shown({kShort, 0, 2}), u"65535");
    std::memset(bytes.data() + 4, 0xFF, 4);
    EXPECT_EQ(shown({kInteger, 4, 4}), u"-1");
    // Little-endian 0x39, 0x30 is 0x3039 = 12345.
    bytes[8] = 0x39;
    bytes[9] = 0x30;
    EXPECT_EQ(shown({kInteger, 8, 4}), u"12345");
}

struct TypedCase {
    int type;
    const char16_t* typed;
    uint32_t stored;
};

class TypedNumber : public TagValueTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNumber, KeepsItsLowBits)
{
    const TypedCase& c = GetParam();
    std::memset(bytes.data(), 0xAA, bytes.size());
    // The size here is 0, yet 2 or 4 bytes are still stored, so a number's width follows its type.
    ASSERT_TRUE(values.write(memory(), {c.type, 8, 0}, c.typed));
    const uint32_t width = c.type == kShort ? 2 : 4;
    uint32_t stored = 0;
    for (uint32_t i = 0; i < width; ++i)
        stored |= uint32_t(bytes[8 + i]) << (8 * i);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(bytes[8 + width], 0xAA) << "a byte past the tag was written";
    EXPECT_EQ(bytes[7], 0xAA);
}

// 70000 - 65536 = 4464. 0x1F is hex and 010 is octal. Text with no number gives 0. 4294967297 =
// 2^32 + 1 keeps 1, and 2147483648 keeps its top bit even though it is above the largest int32.
INSTANTIATE_TEST_SUITE_P(, TypedNumber,
                         testing::Values(TypedCase{kShort, u"70000", 4464}, TypedCase{kShort, u"0x1F", 31},
                                         TypedCase{kShort, u"010", 8}, TypedCase{kShort, u"abc", 0},
                                         TypedCase{kShort, u"-1", 0xFFFF}, TypedCase{kInteger, u"-1", 0xFFFFFFFF},
                                         TypedCase{kInteger, u"4294967297", 1},
                                         TypedCase{kInteger, u"2147483648", 0x80000000}));

TEST_F(TagValueTest, StringsRoundTripThroughTheirCharacterSet)
{
    // é takes the two UTF-8 bytes C3 A9.
    ASSERT_TRUE(values.write(memory(), {kUtf8, 16, 10}, u"h\u00e9llo"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 16)), "h\xc3\xa9llo");
    EXPECT_EQ(shown({kUtf8, 16, 10}), u"h\u00e9llo");
    // In Latin-1, é is the single byte 0xE9, the fourth byte at 32.
    ASSERT_TRUE(values.write(memory(), {kLatin1, 32, 8}, u"caf\u00e9"));
    EXPECT_EQ(bytes[35], 0xE9);
    EXPECT_EQ(shown({kLatin1, 32, 8}), u"caf\u00e9");
}

TEST_F(TagValueTest, AStringStaysWithinItsSize)
{
    std::memset(bytes.data(), 0xAA, bytes.size());
    // Longer than the tag: only what fits, without a terminator.
    ASSERT_TRUE(values.write(memory(), {kUtf8, 4, 4}, u"abcdefgh"));
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "abcd", 4), 0);
    EXPECT_EQ(bytes[8], 0xAA);
    EXPECT_EQ(shown({kUtf8, 4, 4}), u"abcd");
    // Shorter: two zero bytes end it and the bytes after keep their content.
    ASSERT_TRUE(values.write(memory(), {kUtf8, 4, 4}, u"x"));
    // The "d" at byte 7 is left from the write before.
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "x\0\0d", 4), 0);
    // A byte set with one byte left still gets its terminator.
    ASSERT_TRUE(values.write(memory(), {kUtf8, 4, 4}, u"xyz"));
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "xyz\0", 4), 0);
}

TEST_F(TagValueTest, TerminatorsAreCutAtTheTagsEnd)
{
    std::memset(bytes.data(), 0xAA, bytes.size());
    // A 32-bit set ends with four zero bytes, not two.
    ASSERT_TRUE(values.write(memory(), {kUtf32, 0, 16}, u"ab"));
    const uint8_t utf32[12] = {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), utf32, sizeof utf32), 0);
    EXPECT_EQ(bytes[12], 0xAA);
    EXPECT_EQ(shown({kUtf32, 0, 16}), u"ab");
    // Room for less than a unit: the terminator is cut at the tag's end.
    std::memset(bytes.data(), 0xAA, bytes.size());
    // 8 bytes of text leave 2, so only 2 zero bytes are written.
    ASSERT_TRUE(values.write(memory(), {kUtf32, 0, 10}, u"ab"));
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(bytes[10], 0xAA);
    // A character that does not fit in the room left: what is left is zeroed.
    std::memset(bytes.data(), 'x', bytes.size());
    // 'a' plus nine é take 1 + 18 = 19 bytes. The tenth é needs 2 but only 1 is left, so byte 19
    // becomes 0.
    ASSERT_TRUE(values.write(memory(), {kUtf8, 0, 20}, u"a\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"));
    EXPECT_EQ(bytes[19], 0);
    EXPECT_EQ(bytes[20], 'x');
    EXPECT_EQ(shown({kUtf8, 0, 20}), u"a\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
    // An empty text (a cut cell) is an empty string.
    ASSERT_TRUE(values.write(memory(), {kUtf16, 20, 6}, u"xyz"));
    ASSERT_TRUE(values.write(memory(), {kUtf16, 20, 6}, u""));
    EXPECT_EQ(shown({kUtf16, 20, 6}), u"");
    EXPECT_EQ(bytes[22], 'y');
}

TEST_F(TagValueTest, NothingOutsideTheMemoryOrOfAnUnknownTypeIsTouched)
{
    std::memset(bytes.data(), 0xAA, bytes.size());
    std::u16string text = u"unchanged";
    // The first three places end at byte 65, one past the memory. 0xFFFFFFFF + 2 wraps to 1 in 32
    // bits, so an end found by adding would seem in range. -1, 5 and 200 are types both calls
    // refuse.
    for (const CTagPlace place : {CTagPlace{kInteger, 61, 4}, CTagPlace{kShort, 63, 2}, CTagPlace{kUtf8, 60, 5},
                                  CTagPlace{kUtf8, 0xFFFFFFFF, 2}, CTagPlace{-1, 0, 4}, CTagPlace{5, 0, 4},
                                  CTagPlace{200, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << place.typeIndex << " at " << place.address);
        EXPECT_FALSE(values.format(memory(), place, text));
        EXPECT_FALSE(values.write(memory(), place, u"1"));
    }
    EXPECT_EQ(text, u"unchanged");
    // An empty memory holds no place at all.
    EXPECT_FALSE(values.format({}, {kInteger, 0, 4}, text));
    for (uint8_t byte : bytes)
        ASSERT_EQ(byte, 0xAA);
}

} // namespace
