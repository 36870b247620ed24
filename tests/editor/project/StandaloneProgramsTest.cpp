// The programs as a person starts them from a shell: without the test suite's sanitizer
// options, with a settings file that is no regular file, and beside a settings lock that
// cannot be taken.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/FifoWatchdog.h"
#include "tests/support/OtherUser.h"
#include "tests/support/SettingsLocks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

struct ProgramCase {
    const char* program;
    std::vector<std::string> arguments; // "OUT" stands for the target in the run's folder
};

std::vector<std::string> withTarget(const std::vector<std::string>& arguments, const fs::path& target)
{
    std::vector<std::string> result;
    for (const std::string& argument : arguments)
        result.push_back(argument == "OUT" ? target.string() : argument);
    return result;
}

} // namespace

// A run that went well exits 0 in the sanitized build too: the system libraries' memory
// that lives as long as the process is no leak the program reports.
TEST(StandalonePrograms, AGoodRunExitsZeroWithoutTheTestsLeakOptions)
{
    const ProgramCase cases[] = {
        {"vx-compile", {vx::test::fixturePath("project/every_object.xml").string(), "OUT"}},
        {"vx-sample-target", {"OUT"}},
    };
    for (const ProgramCase& entry : cases) {
        SCOPED_TRACE(entry.program);
        const vx::test::TempDir dir;
        vx::test::ToolLimits limits;
        limits.environment = {"LSAN_OPTIONS=", "ASAN_OPTIONS="};
        const vx::test::ToolRun run =
            vx::test::runTool(entry.program, withTarget(entry.arguments, dir / "out.ddd"), dir.path(), limits);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_regular_file(dir / "out.ddd"));
    }
}

// A FIFO in place of the settings file: vx-compile neither waits on it nor replaces it,
// says so in one line, and compiles on the defaults what a fresh settings folder gives.
TEST(StandalonePrograms, ASettingsFileThatIsAFifoStopsNoCompile)
{
    const fs::path project = vx::test::fixturePath("project/every_object.xml");
    const vx::test::TempDir dir;
    auto compile = [&](const fs::path& settings, const fs::path& target) {
        vx::test::ToolLimits limits;
        limits.environment = {"XDG_CONFIG_HOME=" + settings.string()};
        return vx::test::runTool("vx-compile", {project.string(), target.string()}, dir.path(), limits);
    };
    fs::create_directories(dir / "fresh");
    const vx::test::ToolRun fresh = compile(dir / "fresh", dir / "fresh.ddd");
    ASSERT_EQ(fresh.status, 0) << fresh.err;

    fs::create_directories(dir / "fifo" / "Corvane");
    const fs::path file = dir / "fifo" / "Corvane" / "VX-Editor.ini";
    const vx::test::FifoWatchdog watchdog({file}, std::chrono::seconds(60));
    ASSERT_TRUE(watchdog.made());
    const vx::test::ToolRun run = compile(dir / "fifo", dir / "fifo.ddd");
    EXPECT_FALSE(watchdog.fired()) << "vx-compile waited on the FIFO";
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("vx-compile: the settings file " + file.string()
                           + " is not a regular file; the defaults are used and no setting is saved.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(fs::status(file).type(), fs::file_type::fifo);
    EXPECT_EQ(vx::test::readFile(dir / "fifo.ddd"), vx::test::readFile(dir / "fresh.ddd"));
}

// Before, vx-compile wrote its target and listing and then waited for good to save its
// font list under the lock; an empty lock file held it for half a minute.
TEST(StandalonePrograms, ASettingsLockThatCannotBeTakenHoldsNoCompile)
{
    vx::test::reachableByOthers();
    const fs::path project = vx::test::fixturePath("project/every_object.xml");
    const vx::test::TempDir dir;
    // The run that cannot remove the stale lock writes its target as the other user.
    ASSERT_TRUE(vx::test::giveToOtherUser(dir.path()));
    const vx::test::TempDir logs;
    auto compile = [&](const fs::path& settings, const fs::path& target, std::optional<uid_t> user) {
        vx::test::ToolLimits limits;
        limits.environment = {"XDG_CONFIG_HOME=" + settings.string()};
        limits.user = user;
        return vx::test::runTool("vx-compile", {project.string(), target.string()}, logs.path(), limits);
    };
    const vx::test::TempDir fresh;
    const vx::test::ToolRun reference = compile(fresh.path(), dir / "fresh.ddd", std::nullopt);
    ASSERT_EQ(reference.status, 0) << reference.err;

    for (const vx::test::LockCase& entry : vx::test::settingsLockCases()) {
        SCOPED_TRACE(entry.what);
        const vx::test::LaidLock laid(entry.kind);
        ASSERT_TRUE(laid.laid);
        const fs::path target = dir / "locked.ddd";
        std::optional<uid_t> user;
        if (vx::test::needsOtherUser(entry.kind) && vx::test::runningAsRoot())
            user = vx::test::kNobody;

        const vx::test::ToolRun run = compile(laid.config.path(), target, user);
        ASSERT_TRUE(run.finished) << "vx-compile was still running at the time limit";
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("vx-compile: the settings file " + laid.file.string() + " " + laid.notice(entry.kind)),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(vx::test::readFile(target) == vx::test::readFile(dir / "fresh.ddd"));
        EXPECT_TRUE(fs::is_regular_file(dir / "locked.ddd.tags"));
        EXPECT_TRUE(laid.asLaid());
        fs::remove(target);
        fs::remove(dir / "locked.ddd.tags");
    }
}
