// Replacing a file whole: the new bytes are there at once however the file is written,
// nothing is left beside it, and a reader that had the old file open still reads it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "editor/project/CFileAccess.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    const std::string text = vx::test::readFile(path);
    return {text.begin(), text.end()};
}

} // namespace

TEST(CFileAccess, AReplacedFileOfAnySizeHoldsTheNewBytesAtOnceAndNothingIsLeftBeside)
{
    struct Case {
        const char* name;
        std::size_t oldSize;
        std::size_t newSize;
        CFileAccess::Durability durability;
    };
    // 8 MiB is past the size whose old blocks are given back on another thread.
    const Case cases[] = {
        {"small, synced", 100, 200, CFileAccess::Durability::Synced},
        {"small, cached", 100, 50, CFileAccess::Durability::Cached},
        {"large, synced", 8u << 20, 3u << 20, CFileAccess::Durability::Synced},
        {"large, cached", 8u << 20, (8u << 20) + 1, CFileAccess::Durability::Cached},
        {"new file, cached", 0, 8u << 20, CFileAccess::Durability::Cached},
    };
    for (const Case& c : cases) {
        const vx::test::TempDir folder;
        const std::filesystem::path path = folder / "out.ddd";
        const std::vector<uint8_t> before = vx::test::patternBytes(c.oldSize, 1);
        if (c.oldSize != 0)
            vx::test::writeFile(path, std::string(before.begin(), before.end()));
        // A reader of the old file (the engine, say) keeps reading the old bytes.
        const int reader = c.oldSize != 0 ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;

        const std::vector<uint8_t> after = vx::test::patternBytes(c.newSize, 2);
        ASSERT_EQ(CFileAccess::Replace(path, after, CFileAccess::WriteToDescriptor, c.durability), 0) << c.name;
        EXPECT_EQ(readFile(path), after) << c.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1)
            << c.name << ": only the file itself";
        if (reader >= 0) {
            std::vector<uint8_t> old(c.oldSize);
            EXPECT_EQ(::pread(reader, old.data(), old.size(), 0), ssize_t(old.size())) << c.name;
            EXPECT_EQ(old, before) << c.name;
            ::close(reader);
        }
    }
}

// The file a project was read from is known by the descriptor that read it: a write to it,
// under any name, is refused and the file left as it was; a FIFO is never read.
TEST(CFileAccess, TheFileReadIsKnownAndNoWriteUnderAnyNameReplacesIt)
{
    const vx::test::TempDir folder;
    const std::filesystem::path project = folder / "p.xml";
    vx::test::writeFile(project, "<project/>");
    std::string bytes;
    FileIdentity read;
    ASSERT_TRUE(CFileAccess::Read(project, bytes, &read).empty());
    EXPECT_EQ(bytes, "<project/>");
    std::filesystem::create_symlink("p.xml", folder / "link.ddd");
    std::filesystem::create_hard_link(project, folder / "hard.ddd");
    for (const char* name : {"p.xml", "link.ddd", "hard.ddd"}) {
        const std::filesystem::path path = folder / name;
        EXPECT_EQ(CFileAccess::Write(path, "target", CFileAccess::Durability::Cached, read),
                  path.u16string() + u" is the project being compiled.")
            << name;
    }
    EXPECT_EQ(vx::test::readFile(project), "<project/>");
    // Without the identity it is an ordinary save.
    EXPECT_TRUE(CFileAccess::Write(project, "<project a=\"1\"/>").empty());

    const std::filesystem::path fifo = folder / "f.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(CFileAccess::Read(fifo, bytes), fifo.u16string() + u" is not a regular file.");
}
