/*
 * Checks DCharsetTable's lookups between type codes and names, and convertCharset, called as (to,
 * source, from, target, source bytes, target room, optional written count). Every target is
 * pre-filled with kUntouched, so each test sees exactly which bytes a call wrote. The tests cover
 * several cases: where the terminator lands when output stops early or fills the target,
 * characters that do not fit or cannot be converted, pairs that cannot be opened, the
 * locale-driven native row, and a null source. They also check DString's narrow conversion through
 * the engine hook.
 */
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstring>
#include <string>

#include "engine/tags/DCharsetTable.h"

namespace {

// Marker byte: any byte still equal to it after a call was never written.
constexpr uint8_t kUntouched = 0xAA;

// Builds N marker bytes. The whole array is also compared against a fresh one to prove a call
// wrote nothing at all.
template <std::size_t N>
std::array<uint8_t, N> untouched()
{
    std::array<uint8_t, N> bytes;
    bytes.fill(kUntouched);
    return bytes;
}

} // namespace

// Codes 2, 8, 19 and 21 name empty rows, and 52 and above give an empty name, so the table has
// gaps.
TEST(DCharsetTable, RowsAreNamedByTypeCode)
{
    EXPECT_EQ(DCharsetTable::name(0), "short");
    EXPECT_EQ(DCharsetTable::name(1), "integer");
    EXPECT_EQ(DCharsetTable::name(9), "native-encoding");
    EXPECT_EQ(DCharsetTable::name(11), "UTF-16LE");
    EXPECT_EQ(DCharsetTable::name(18), "UCS-4BE");
    EXPECT_EQ(DCharsetTable::name(22), "ASCII");
    EXPECT_EQ(DCharsetTable::name(46), "CP1131");
    EXPECT_EQ(DCharsetTable::name(51), "CP862");
    for (uint32_t type : {2u, 8u, 19u, 21u, 52u, 104u, 105u, 1000u})
        EXPECT_TRUE(DCharsetTable::name(type).empty()) << type;

    EXPECT_EQ(DCharsetTable::find("UTF-8"), 10);
    EXPECT_EQ(DCharsetTable::find("KOI8-RU"), 37);
    // find compares case-sensitively, returns -1 when no row matches, and never matches an empty
    // row.
    EXPECT_EQ(DCharsetTable::find("utf-8"), -1); // exact comparison
    EXPECT_EQ(DCharsetTable::find(""), -1);      // empty rows are not found
}

TEST(DCharsetTable, ConvertsOnceAndTerminatesWhereTheOutputStopped)
{
    const std::string text = "h\xc3\xa9llo"; // UTF-8
    auto target = untouched<16>();
    std::size_t written = 0;
    EXPECT_EQ(convertCharset(11, text.data(), 10, target.data(), text.size(), target.size(), &written), 0);
    // Six UTF-8 bytes make five UTF-16 units, so 10 bytes are written. A two-byte zero follows at
    // 10 and 11, and byte 12 stays untouched.
    EXPECT_EQ(written, 10u);
    const std::u16string expected = u"h\u00e9llo";
    EXPECT_EQ(std::memcmp(target.data(), expected.data(), 10), 0);
    EXPECT_EQ(target[10], 0);
    EXPECT_EQ(target[11], 0);
    EXPECT_EQ(target[12], kUntouched);

    // A target the output fills gets no terminator.
    auto full = untouched<10>();
    EXPECT_EQ(convertCharset(11, text.data(), 10, full.data(), text.size(), 10), 0);
    EXPECT_EQ(std::memcmp(full.data(), expected.data(), 10), 0);

    // A target too small keeps what fitted and as much of the terminator as the room holds.
    auto small = untouched<8>();
    // With 7 bytes of room, "h", "é" and "l" take 6. The next "l" needs 2 bytes, so the call fails
    // with -1 and the one free byte gets a zero.
    EXPECT_EQ(convertCharset(11, text.data(), 10, small.data(), text.size(), 7), -1);
    EXPECT_EQ(std::memcmp(small.data(), expected.data(), 6), 0);
    EXPECT_EQ(small[6], 0);
    EXPECT_EQ(small[7], kUntouched);
}

TEST(DCharsetTable, AnOutputThatStopsShortEndsWithATerminatorCutAtTheTargetsEnd)
{
    struct Case {
        const char* name;
        uint32_t to;
        std::u16string text; // converted from UTF-16LE, without a zero unit
        std::size_t room;
        std::string written; // every byte after these stays untouched
    };
    using namespace std::string_literals;
    // Each case converts from UTF-16LE into `room` bytes. For example, "ab€" with room 4 keeps
    // "ab", and the three-byte € cannot fit the 2 bytes left, which both become zero.
    const Case cases[] = {
        {"UTF-8, a two-byte character with one byte left", 10, u"abc\u00e9", 4, "abc\0"s},
        {"UTF-8, a three-byte character with one byte left", 10, u"ab\u20ac\u20ac", 6, "ab\xe2\x82\xac\0"s},
        {"UTF-8, a three-byte character with two bytes left", 10, u"ab\u20ac", 4, "ab\0\0"s},
        {"UTF-8, a four-byte character with three bytes left", 10, u"a\U0001F600\U0001F600", 8,
         "a\xf0\x9f\x98\x80\0\0"s},
        {"UTF-8, a four-byte character with one byte left", 10, u"abc\U0001F600", 4, "abc\0"s},
        {"UTF-16BE of odd size", 12, u"abc", 5, "\0a\0b\0"s},
        {"UCS-2LE of odd size", 13, u"abcd", 7, "a\0b\0c\0\0"s},
        {"UTF-32LE, two bytes left", 15, u"ab", 6, "a\0\0\0\0\0"s},
        {"UTF-32LE, three bytes left", 15, u"ab", 11, "a\0\0\0b\0\0\0\0\0\0"s},
        {"UTF-32BE, room for the whole terminator", 16, u"ab", 16, "\0\0\0a\0\0\0b\0\0\0\0"s},
        {"UCS-4BE, one byte left", 18, u"ab", 9, "\0\0\0a\0\0\0b\0"s},
        {"ISO-8859-1 cannot hold the euro sign", 23, u"abc\u20acd", 4, "abc\0"s},
        {"a text that fills the target exactly", 10, u"ab\u00e9", 4, "ab\xc3\xa9"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = untouched<24>();
        (void)convertCharset(c.to, c.text.data(), 11, target.data(), c.text.size() * 2, c.room);
        const std::string written(reinterpret_cast<const char*>(target.data()), c.written.size());
        EXPECT_EQ(written, c.written);
        // Bytes from the end of `written` to the end of the 24-byte target must stay untouched, so
        // nothing is written past `room`.
        for (std::size_t i = c.written.size(); i < target.size(); ++i)
            EXPECT_EQ(target[i], kUntouched) << "byte " << i;
    }
}

TEST(DCharsetTable, AStopAtAnUnconvertibleCharacterKeepsWhatCameBefore)
{
    const std::u16string text = u"ab\u00e9cd";
    auto target = untouched<8>();
    EXPECT_EQ(convertCharset(22, text.data(), 11, target.data(), text.size() * 2, target.size()), -1);
    // Reading "ab" as a C string depends on the zero written after it when é stops the ASCII
    // conversion.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.data())), "ab");
}

TEST(DCharsetTable, PairsThatCannotBeOpenedConvertNothing)
{
    const std::u16string text = u"abc";
    struct Case {
        uint32_t to, from;
    };
    // An empty row, a row the C library lacks, and types past the table.
    for (const Case c : {Case{2, 11}, Case{11, 2}, Case{46, 11}, Case{11, 46}, Case{105, 11}, Case{11, 200}}) {
        auto target = untouched<8>();
        // Unlike the null-source case, a pair that cannot be opened writes not even a terminator.
        EXPECT_EQ(convertCharset(c.to, text.data(), c.from, target.data(), 6, target.size()), -1)
            << c.to << " from " << c.from;
        EXPECT_EQ(target, untouched<8>()) << c.to << " from " << c.from;
    }
}

TEST(DCharsetTable, NativeEncodingIsTheLocalesCharacterSet)
{
    // The name is copied, since a later setlocale call may overwrite the string the first one
    // returned.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const std::string text = "\xc3\xa9"; // é in UTF-8
    std::array<char16_t, 4> target{};
    // Success is any non-negative result. The room is 8 bytes, four UTF-16 units.
    EXPECT_GE(convertCharset(11, text.data(), 9, target.data(), text.size(), sizeof(target)), 0);
    EXPECT_EQ(target[0], u'\u00e9');
    EXPECT_EQ(target[1], 0);

    std::setlocale(LC_CTYPE, "C"); // plain ASCII: the same bytes no longer convert
    target.fill(u'x');
    EXPECT_EQ(convertCharset(11, text.data(), 9, target.data(), text.size(), sizeof(target)), -1);
    // A failed native conversion still leaves a zero at the start of the target.
    EXPECT_EQ(target[0], 0);
    // Restores the locale so later tests see the one they started with.
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(DCharsetTable, NoSourceFlushesAndTerminates)
{
    auto target = untouched<4>();
    // A null source of zero bytes writes two zero bytes and nothing after them.
    EXPECT_GE(convertCharset(10, nullptr, 11, target.data(), 0, target.size()), 0);
    EXPECT_EQ(target[0], 0);
    EXPECT_EQ(target[1], 0);
    EXPECT_EQ(target[2], kUntouched);
}

TEST(DCharsetTable, EngineStringsConvertThroughAsciiAndUtf16Rows)
{
    const DString::NarrowConversion previous = DString::narrowConversion();
    // The previous hook is saved and reinstalled at the end, so other tests keep their conversion.
    DString::setNarrowConversion(&engineNarrowConversion);
    DString plain(u"Tank 3");
    EXPECT_STREQ(plain.toNarrow(), "Tank 3");
    DString accented(u"Caf\u00e9");
    // é has no ASCII form, so toNarrow gives nullptr.
    EXPECT_EQ(accented.toNarrow(), nullptr);
    DString back;
    ASSERT_TRUE(back.toWide("level"));
    EXPECT_EQ(back.view(), u"level");
    // A failed toWide leaves the string's earlier contents in place.
    EXPECT_FALSE(back.toWide("\xe9"));
    EXPECT_EQ(back.view(), u"level");
    DString::setNarrowConversion(previous);
}
