/*
 * Checks the text conversions between UTF-8 bytes and UTF-16 strings. utf8ToWide and wideToUtf8
 * replace what they cannot encode. fileNameToWide and wideToFileName instead keep every byte of a
 * file name through a round trip. The file also covers textIsTrue, boolText, findBackslash and the
 * bounded wideConcat.
 */
#include <gtest/gtest.h>

#include "foundation/TextHelpers.h"

TEST(TextHelpers, Utf8ToWideReplacesInvalidBytes)
{
    // Each case pairs the input bytes with the UTF-16 text expected back; a failure message prints
    // the bytes.
    struct Case {
        std::string bytes;
        std::u16string wide;
    };
    const Case cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"\xc3\xa9", u"\u00e9"},
        {"\xe2\x82\xac", u"\u20ac"},
        {"\xf0\x9f\x98\x80", u"\xD83D\xDE00"},
        {"a\xffz", u"a\uFFFDz"},
        {"\xc3", u"\uFFFD"},               // truncated at the end
        {"\xe2\x82z", u"\uFFFDz"},         // truncated inside
        {"\xc0\xaf", u"\uFFFD\uFFFD"},     // overlong
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToWide(c.bytes), c.wide) << c.bytes;
    // With a length of -1 the result ends at the first NUL, so only "zero" comes back.
    EXPECT_EQ(utf8ToWide("zero\0hidden", -1), u"zero");
}

TEST(TextHelpers, WideToUtf8RoundTripsAndReplacesLoneSurrogates)
{
    const std::u16string text = u"x\u00e9\u20ac\xD83D\xDE00";
    // A round trip through UTF-8 must give back the same code units, the surrogate pair included.
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
    // A lone low surrogate cannot be encoded, so it comes out as the three UTF-8 bytes of the
    // replacement character.
    EXPECT_EQ(wideToUtf8(u"a\xDC00"), "a\xef\xbf\xbd");
    EXPECT_EQ(wideToUtf8(u""), "");
}

// A file name's bytes survive the trip through UTF-16, valid UTF-8 or not; what was valid
// reads as its characters.
TEST(TextHelpers, FileNamesRoundTripEveryByte)
{
    struct Case {
        std::string bytes;
        std::u16string wide;
    };
    // Invalid bytes come back as lone low surrogates, one per byte, and wideToFileName turns
    // exactly those into the original bytes again; valid sequences decode as usual.
    const Case cases[] = {
        {"panel.ddd", u"panel.ddd"},
        {"\xff\xfe.ddd", u"\xDCFF\xDCFE.ddd"},
        {"caf\xc3\xa9\xe9", u"caf\u00e9\xDCE9"},
        {"\xe2\x82z", u"\xDCE2\xDC82z"},         // every byte of a cut sequence
        {"\xed\xa0\x80", u"\xDCED\xDCA0\xDC80"}, // an encoded surrogate
        {"\xf0\x9f\x98\x80", u"\xD83D\xDE00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameToWide(c.bytes), c.wide) << c.bytes;
        EXPECT_EQ(wideToFileName(fileNameToWide(c.bytes)), c.bytes) << c.bytes;
    }
    std::string every;
    // All nonzero byte values, valid UTF-8 or not, go through a single round trip.
    for (int byte = 1; byte < 256; ++byte)
        every.push_back(char(byte));
    EXPECT_EQ(wideToFileName(fileNameToWide(every)), every);
    // Other lone surrogates are no bytes of a name.
    EXPECT_EQ(wideToFileName(u"a\xDC00\xD800"), "a\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(TextHelpers, BooleanText)
{
    // Only these spellings read as false; the size is streamed just to tell the failures apart.
    for (const char16_t* text : {u"false", u"False", u"FALSE", u"0"})
        EXPECT_FALSE(textIsTrue(text)) << std::u16string(text).size();
    // Anything else reads true, even an empty string, "no", "00" or a word that starts with false.
    for (const char16_t* text : {u"no", u"", u"00", u"TRUE", u"falsey"})
        EXPECT_TRUE(textIsTrue(text));
    // Any nonzero value gives TRUE and zero gives FALSE.
    EXPECT_EQ(boolText(7), u"TRUE");
    EXPECT_EQ(boolText(0), u"FALSE");
}

TEST(TextHelpers, BackslashAndConcat)
{
    const char16_t* path = u"dir\\file";
    // The result points into the given string at its first backslash, index 3 here; it is nullptr
    // when there is no backslash or the string itself is null.
    EXPECT_EQ(findBackslash(path), path + 3);
    EXPECT_EQ(findBackslash(u""), nullptr);
    EXPECT_EQ(findBackslash(nullptr), nullptr);

    // The capacity of 8 counts the terminator. "ab" plus "cde" needs 6 units and succeeds, while
    // adding "fgh" would need 9, so wideConcat refuses and leaves the buffer as it was.
    char16_t buffer[8] = u"ab";
    EXPECT_TRUE(wideConcat(buffer, 8, u"cde"));
    EXPECT_EQ(std::u16string(buffer), u"abcde");
    EXPECT_FALSE(wideConcat(buffer, 8, u"fgh"));
    EXPECT_EQ(std::u16string(buffer), u"abcde");
}
