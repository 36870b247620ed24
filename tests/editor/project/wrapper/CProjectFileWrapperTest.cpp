/*
 * Tests the project file wrapper. Encode writes a header, the magic "VXPR", the XML length and a
 * check value over the body, and puts a zlib body after it. Decode turns such bytes back into the
 * text or a ReadStatus. Each corrupt case starts from a good encoding, spoils one thing, and
 * expects its status with empty text. The last tests pin down two things: a stored length above
 * the text's still opens, and only Incomplete shows the parse message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <zlib.h>

#include "editor/project/wrapper/CProjectFileWrapper.h"

namespace {

using namespace CProjectFileWrapper;

const std::string kXml =
    "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>\n<project formatVersion=\"2\">\n\t<page/>\n</project>\n";

// Writes value little-endian into the four bytes from at. It indexes rather than appends, so the
// file must already hold at least at+4 bytes.
void putWord(std::vector<uint8_t>& file, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + std::size_t(i)] = uint8_t(value >> (8 * i));
}

TEST(CProjectFileWrapper, WritesTheHeaderAndAZlibBodyThatReadsBack)
{
    const std::vector<uint8_t> file = Encode(kXml);
    ASSERT_GT(file.size(), kHeaderSize);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "VXPR");
    // The top byte is cast before the shift because a promoted uint8_t shifted by 24 could
    // overflow int.
    EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | uint32_t(file[7]) << 24, kXml.size());
    // The check value is crc32 from 170 over the body, as any zlib user can make it.
    const uint32_t expected = uint32_t(crc32(170, file.data() + kHeaderSize, uInt(file.size() - kHeaderSize)));
    EXPECT_EQ(file[8] | file[9] << 8 | file[10] << 16 | uint32_t(file[11]) << 24, expected);
    // A zlib stream, not raw deflate: the first byte names deflate with a 32K window.
    EXPECT_EQ(file[kHeaderSize], 0x78);

    const ReadResult read = Decode(file);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.xml, kXml);
}

TEST(CProjectFileWrapper, NothingIsMadeOfAnEmptyText)
{
    EXPECT_TRUE(Encode("").empty());
}

struct CorruptCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    ReadStatus status;
};

class CorruptProjectFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptProjectFile, LoadsNothing)
{
    // Each case encodes afresh, so no spoil sees the damage of an earlier case.
    std::vector<uint8_t> file = Encode(kXml);
    GetParam().spoil(file);
    const ReadResult read = Decode(file);
    EXPECT_EQ(read.status, GetParam().status);
    EXPECT_TRUE(read.xml.empty());
}

// The body's check value made again, so only the damage under test is seen.
void recheck(std::vector<uint8_t>& file)
{
    // The wrapper's own CheckValue is used, so this matches whatever Decode computes over the
    // bytes after the header.
    putWord(file, 8, CheckValue(std::span(file).subspan(kHeaderSize)));
}

// The length cases split TooLarge, a length above kMaxXmlBytes whatever the body, from
// AbsurdLength, a length no body of this size can reach. For example, LengthJustBeyondTheBody
// stores body size times kMaxInflateRatio plus 65. CheckFromZero shows that a zero-seeded crc32 is
// rejected.
INSTANTIATE_TEST_SUITE_P(
    Failures, CorruptProjectFile,
    ::testing::Values(
        CorruptCase{"Empty", [](auto& f) { f.clear(); }, ReadStatus::NotAProject},
        CorruptCase{"ShorterThanTheHeader", [](auto& f) { f.resize(11); }, ReadStatus::NotAProject},
        CorruptCase{"OtherMagic", [](auto& f) { f[3] = 'X'; }, ReadStatus::NotAProject},
        CorruptCase{"CheckFromZero",
                    [](auto& f) { putWord(f, 8, uint32_t(crc32(0, f.data() + kHeaderSize, uInt(f.size() - kHeaderSize)))); },
                    ReadStatus::CheckMismatch},
        CorruptCase{"BodyByteChanged", [](auto& f) { f[kHeaderSize + 3] ^= 0x40; }, ReadStatus::CheckMismatch},
        // Over the bound a text is too large to hold, whatever the body; up to it, a length
        // the body cannot give is damage.
        CorruptCase{"LengthOfFourGiB", [](auto& f) { putWord(f, 4, 0xFFFFFFF0u); }, ReadStatus::TooLarge},
        CorruptCase{"LengthJustOverTheBound", [](auto& f) { putWord(f, 4, uint32_t(kMaxXmlBytes + 1)); },
                    ReadStatus::TooLarge},
        CorruptCase{"LengthAtTheBoundBeyondTheBody", [](auto& f) { putWord(f, 4, uint32_t(kMaxXmlBytes)); },
                    ReadStatus::AbsurdLength},
        CorruptCase{"LengthJustBeyondTheBody",
                    [](auto& f) { putWord(f, 4, uint32_t((f.size() - kHeaderSize) * kMaxInflateRatio + 65)); },
                    ReadStatus::AbsurdLength},
        CorruptCase{"LengthShorterThanTheText", [](auto& f) { putWord(f, 4, uint32_t(kXml.size() - 1)); },
                    ReadStatus::Incomplete},
        CorruptCase{"BodyCutShort",
                    [](auto& f) {
                        // Cutting four bytes ends the zlib stream early. Rechecking keeps the
                        // check value right, so the failure comes from inflating.
                        f.resize(f.size() - 4);
                        recheck(f);
                    },
                    ReadStatus::Incomplete},
        // No body can inflate into a hundred bytes.
        CorruptCase{"HeaderOnly",
                    [](auto& f) {
                        // With nothing after the header, the check over an empty body passes, and
                        // the stored length meets a body that cannot inflate to it.
                        f.resize(kHeaderSize);
                        recheck(f);
                    },
                    ReadStatus::AbsurdLength}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CProjectFileWrapper, AStoredLengthBeyondTheTextIsRoomToSpareAndTheTextOpensWhole)
{
    // With 1 or 1000 bytes to spare, the stored length is only an upper bound, and Decode still
    // returns Ok and exactly kXml.
    for (const uint32_t spare : {1u, 1000u}) {
        std::vector<uint8_t> file = Encode(kXml);
        putWord(file, 4, uint32_t(kXml.size() + spare));
        const ReadResult read = Decode(file);
        EXPECT_EQ(read.status, ReadStatus::Ok) << spare;
        EXPECT_EQ(read.xml, kXml) << spare;
    }
}

TEST(CProjectFileWrapper, OnlyAnIncompleteBodyShowsTheParseMessage)
{
    EXPECT_TRUE(ShowsParseMessage(ReadStatus::Incomplete));
    // Each other failure status stays silent.
    for (const ReadStatus silent :
         {ReadStatus::NotAProject, ReadStatus::CheckMismatch, ReadStatus::AbsurdLength, ReadStatus::TooLarge})
        EXPECT_FALSE(ShowsParseMessage(silent));
}

} // namespace
