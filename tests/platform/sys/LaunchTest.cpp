/*
 * Tests Launch::spawn and Launch::privateTempFolder by watching their effects from outside: a
 * shell child writes its arguments or its /proc status to a file, and the folder's mode is read
 * back with stat. Each spawn test polls with waitFor until the pid is gone. kill(pid, 0) still
 * succeeds on an unreaped zombie, so a child the launcher never reaped makes the wait time out
 * after 20 seconds and the test fail.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include "platform/sys/Launch.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Whether pid is a child that ended and was not reaped yet ("Z" in its status).
bool isZombie(pid_t pid)
{
    // If the process is already gone, the file cannot be opened, getline fails and the answer is
    // false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The command name in parentheses may itself hold spaces or ')', so the state is found from
    // the last ')': in "123 (sh) Z 1 ...", the state letter sits two characters past it.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Signal 0 sends nothing; kill only checks that the pid still names a process, and a zombie still
// counts.
bool exists(pid_t pid) { return ::kill(pid, 0) == 0; }

template <class Condition>
bool waitFor(Condition condition)
{
    // A deadline instead of an endless loop, so a child that never ends fails the ASSERT rather
    // than hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(Launch, HandsTheArgumentsOverAsTheyAreAndReapsTheChild)
{
    vx::test::TempDir dir;
    const auto out = dir / "args.txt";
    // Spaces, quotes and a semicolon reach the program untouched: no shell reads them.
    const Launch::Result started = Launch::spawn(
        "/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", out.string(), "-w", "800", "a b\"c;d", "/p/temp.ddd"});
    ASSERT_TRUE(started.started()) << started.error;
    ASSERT_TRUE(waitFor([&] { return !exists(started.pid); }));
    EXPECT_FALSE(isZombie(started.pid));
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    // $0 is the output path, and printf writes each remaining argument followed by '|', so four
    // arguments give four bars.
    EXPECT_EQ(text.str(), "-w|800|a b\"c;d|/p/temp.ddd|");
}

TEST(Launch, AProgramThatIsNotThereIsAnError)
{
    const Launch::Result result = Launch::spawn("/no/such/VX-Engine", {});
    EXPECT_FALSE(result.started());
    EXPECT_NE(result.error.find("/no/such/VX-Engine"), std::string::npos);
}

// The editor ignores a file size limit's signal; the engine it starts gets the default
// back, as if started from a shell.
TEST(Launch, TheStartedProgramDoesNotInheritTheIgnoredFileSizeSignal)
{
    vx::test::TempDir dir;
    const auto out = dir / "status.txt";
    // The ignore is set only around the spawn and restored right after, so only the child's start
    // sees it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const Launch::Result started = Launch::spawn("/bin/sh", {"-c", "exec cat /proc/self/status > \"$0\"", out.string()});
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(started.started()) << started.error;
    ASSERT_TRUE(waitFor([&] { return !exists(started.pid); }));
    std::ifstream file(out);
    std::string line;
    // All bits set marks "no SigIgn line found", which is checked below.
    uint64_t ignored = ~uint64_t(0);
    while (std::getline(file, line))
        if (line.starts_with("SigIgn:"))
            ignored = std::stoull(line.substr(7), nullptr, 16);
    ASSERT_NE(ignored, ~uint64_t(0)) << "no SigIgn line";
    EXPECT_EQ(ignored & (uint64_t(1) << (SIGXFSZ - 1)), 0u);
}

TEST(Launch, ThePrivateTemporaryFolderIsOnlyOurs)
{
    std::string error;
    const auto folder = Launch::privateTempFolder(error);
    ASSERT_FALSE(folder.empty()) << error;
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // Only the owner may read, write or enter.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Opened to others, it is refused rather than used.
    ::chmod(folder.c_str(), 0755);
    // Once the folder is opened to others, the call returns an empty path and fills error;
    // restored to 0700, the same path comes back, so the existing folder is reused.
    EXPECT_TRUE(Launch::privateTempFolder(error).empty());
    EXPECT_FALSE(error.empty());
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(Launch::privateTempFolder(error), folder);
}

} // namespace
