// Whether writes to two paths would replace one name: every way a person can make two
// spellings meet (links, dangling or not, chains, linked folders, ".." and absolute
// paths), and the names that only look alike (a hard link, a folder that is missing).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/sys/FileDestination.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Each case lays out names in a fresh temporary folder, then asks SameDestination about two
// spellings joined onto that folder. It asks in both orders, so the answer must not depend on
// which spelling comes first.
TEST(FileDestination, TwoPathsAreOneDestinationOnlyWhenTheirLinksLeadToOneName)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> lay;
        const char* first;
        const char* second;
        bool same;
    };
    // Makes a regular file holding a few bytes.
    const auto file = [](const char* name) {
        return [name](const fs::path& folder) { vx::test::writeFile(folder / name, "bytes"); };
    };
    // Makes a symbolic link whose target is kept as written, relative to the link's own folder;
    // the target need not exist.
    const auto link = [](const char* target, const char* name) {
        return [target, name](const fs::path& folder) { fs::create_symlink(target, folder / name); };
    };
    // A hard link is a second name for the same file, yet it counts as a different destination.
    // The loop of links counts as different too, while a missing name spelled twice counts as the
    // same.
    const Case cases[] = {
        {"one name twice", file("a"), "a", "a", true},
        {"a missing name twice", [](const fs::path&) {}, "a", "a", true},
        {"a link to a file", [&](const fs::path& f) { file("a")(f); link("a", "l")(f); }, "a", "l", true},
        {"a dangling link", link("a", "l"), "l", "a", true},
        {"a chain of links", [&](const fs::path& f) { link("a", "l1")(f); link("l1", "l2")(f); }, "l2", "a", true},
        {"two links to one missing name", [&](const fs::path& f) { link("a", "l1")(f); link("a", "l2")(f); },
         "l1", "l2", true},
        {"a link through a linked folder",
         [&](const fs::path& f) { fs::create_directory_symlink(".", f / "here"); link("here/a", "l")(f); }, "l",
         "a", true},
        {"a link whose target climbs out of a folder",
         [&](const fs::path& f) { fs::create_directory(f / "sub"); link("../a", "sub/l")(f); }, "sub/l", "a", true},
        {"a spelling with a folder and ..", [](const fs::path& f) { fs::create_directory(f / "sub"); }, "sub/../a",
         "a", true},
        {"two names", file("a"), "a", "b", false},
        {"a hard link",
         [&](const fs::path& f) { file("a")(f); fs::create_hard_link(f / "a", f / "h"); }, "a", "h", false},
        {"a link to another name", link("b", "l"), "l", "a", false},
        {"a link into a missing folder", link("nowhere/a", "l"), "l", "nowhere/a", false},
        {"a loop of links", [&](const fs::path& f) { link("l2", "l1")(f); link("l1", "l2")(f); }, "l1", "l2",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vx::test::TempDir dir;
        c.lay(dir.path());
        EXPECT_EQ(FileDestination::SameDestination(dir / c.first, dir / c.second), c.same);
        EXPECT_EQ(FileDestination::SameDestination(dir / c.second, dir / c.first), c.same);
    }
}

// A relative path is taken from the working folder, as the kernel takes it.
TEST(FileDestination, ARelativePathMeetsItsAbsoluteSpelling)
{
    const vx::test::TempDir dir;
    fs::create_symlink("a", dir / "l");
    // The working folder is switched to the temporary one for the two relative calls and restored
    // before any expectation, so later tests start in the original folder.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    const bool relative = FileDestination::SameDestination("l", dir / "a");
    // Two spellings of a name that does not exist in the folder: one bare and one starting with
    // "./".
    const bool bare = FileDestination::SameDestination("a", "./a");
    fs::current_path(before);
    EXPECT_TRUE(relative);
    EXPECT_TRUE(bare);
}

} // namespace
