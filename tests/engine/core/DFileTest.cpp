/*
 * Runs the same reads, seeks and limits over a file held in memory and over one on disk, chosen by
 * the test parameter. Both files hold 64 bytes whose values equal their offsets, so a byte read
 * shows where it came from. Reads move the position up to the next multiple of four. Pushed limits
 * stack up to kMaxLimits deep and never reach past the limit below them. A read that would cross
 * the current limit returns BeyondLimit without moving, while one past the end of the data returns
 * Failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/DFile_Memory.h"
#include "engine/core/DStatus.h"
#include "engine/posix/DFile_posix.h"
#include "foundation/TextHelpers.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Each byte holds its own index; this wraps after 255, but the tests use 64.
std::vector<uint8_t> bytes(std::size_t count)
{
    std::vector<uint8_t> data(count);
    std::iota(data.begin(), data.end(), uint8_t(0));
    return data;
}

// The same checks run over the memory file and the file on disk.
class FileTest : public testing::TestWithParam<bool> {
protected:
    // Parameter true writes the bytes to a temporary file and opens it through DFile_posix; false
    // wraps the same bytes in DFile_Memory.
    void SetUp() override
    {
        const auto data = bytes(64);
        if (GetParam()) {
            const auto path = m_dir / "data.bin";
            vx::test::writeFile(path, std::string(data.begin(), data.end()));
            m_file = std::make_unique<DFile_posix>();
            ASSERT_EQ(m_file->open(DString(utf8ToWide(path.string()))), DStatus::Ok);
        } else {
            m_file = std::make_unique<DFile_Memory>(data);
            ASSERT_EQ(m_file->open(DString(u"memory")), DStatus::Ok);
        }
    }

    vx::test::TempDir m_dir;
    std::unique_ptr<DFile> m_file;
};

} // namespace

// Reading 6 bytes leaves the position at 8, not 6. The word then read at 8 is bytes 8 to 11 taken
// little-endian, and seeking back 4 from 12 returns to 8.
TEST_P(FileTest, ReadsSkipToAMultipleOfFour)
{
    uint8_t buffer[8]{};
    ASSERT_EQ(m_file->read(buffer, 6), DStatus::Ok);
    EXPECT_EQ(buffer[5], 5);
    EXPECT_EQ(m_file->tell(), 8u);
    uint32_t word = 0;
    ASSERT_EQ(readWord(*m_file, word), DStatus::Ok);
    EXPECT_EQ(word, 0x0B0A0908u);
    ASSERT_EQ(m_file->seek(-4, DFile::FromCurrent), DStatus::Ok);
    EXPECT_EQ(m_file->tell(), 8u);
}

// From 16 with a limit at 24, 12 bytes would end at 28 and are refused without moving, while 8
// bytes end exactly at 24 and are allowed. A limit of 60 pushed on top is cut to 24; after both
// pops, 16 bytes from 24 end at 40, inside the file.
TEST_P(FileTest, LimitsRefuseReadsThatCrossThem)
{
    ASSERT_EQ(m_file->seek(16, DFile::FromStart), DStatus::Ok);
    ASSERT_TRUE(m_file->pushLimit(24));
    uint8_t buffer[16]{};
    EXPECT_EQ(m_file->read(buffer, 12), DStatus::BeyondLimit);
    EXPECT_EQ(m_file->tell(), 16u); // nothing read
    EXPECT_EQ(m_file->read(buffer, 8), DStatus::Ok);
    EXPECT_EQ(m_file->read(buffer, 1), DStatus::BeyondLimit);

    // A pushed limit never reaches past the one below it.
    ASSERT_TRUE(m_file->pushLimit(60));
    EXPECT_EQ(m_file->currentLimit(), 24u);
    m_file->popLimit();
    m_file->popLimit();
    EXPECT_EQ(m_file->read(buffer, 16), DStatus::Ok);
}

// Pushes 64, 63, 62, 61 and 60; the sixth push fails and leaves 60 on top at depth 5.
TEST_P(FileTest, LimitStackHoldsFive)
{
    for (int i = 0; i < DFile::kMaxLimits; ++i)
        ASSERT_TRUE(m_file->pushLimit(64 - i));
    EXPECT_FALSE(m_file->pushLimit(10));
    EXPECT_EQ(m_file->currentLimit(), 60u);
    EXPECT_EQ(m_file->limitDepth(), 5);
}

// At 0x20, a count of 0xFFFFFFFF ends at 0x10000001F, past the 0xFFFFFFF0 limit. With no limit
// left, 8 bytes from 60 run past the 64-byte end and fail, as does a seek to -1.
TEST_P(FileTest, HugeCountsAndShortReadsFail)
{
    uint8_t buffer[8]{};
    ASSERT_TRUE(m_file->pushLimit(0xFFFFFFF0u));
    ASSERT_EQ(m_file->seek(0x20, DFile::FromStart), DStatus::Ok);
    // position + count computed in 64 bits: no wrap past the limit
    EXPECT_EQ(m_file->read(buffer, 0xFFFFFFFFu), DStatus::BeyondLimit);
    m_file->popLimit();
    ASSERT_EQ(m_file->seek(60, DFile::FromStart), DStatus::Ok);
    EXPECT_EQ(m_file->read(buffer, 8), DStatus::Failed);
    EXPECT_EQ(m_file->seek(-1, DFile::FromStart), DStatus::Failed);
}

// Names the two instances Disk and Memory in test output.
INSTANTIATE_TEST_SUITE_P(MemoryAndDisk, FileTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Disk" : "Memory"; });

// A missing file, a folder, a FIFO and a character device all fail to open. The watchdog is given
// 30 seconds, and fired() staying false shows the FIFO open returned within that time. After the
// failures the file is not open, and a read on it fails.
TEST(DFile_posix, MissingFilesFoldersAndFifosDoNotOpen)
{
    vx::test::TempDir dir;
    // A FIFO is refused without waiting for a writer: the tags dialog reads through this too.
    const vx::test::FifoWatchdog watchdog({dir / "pipe.tags"}, std::chrono::seconds(30));
    ASSERT_TRUE(watchdog.made());
    DFile_posix file;
    EXPECT_EQ(file.open(DString(utf8ToWide((dir / "none.ddd").string()))), DStatus::Failed);
    EXPECT_EQ(file.open(DString(utf8ToWide(dir.path().string()))), DStatus::Failed);
    EXPECT_EQ(file.open(DString(utf8ToWide((dir / "pipe.tags").string()))), DStatus::Failed);
    EXPECT_EQ(file.open(DString(u"/dev/zero")), DStatus::Failed);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_FALSE(file.isOpen());
    uint8_t buffer[4];
    EXPECT_EQ(file.read(buffer, 4), DStatus::Failed);
}
