// The editor over a settings file that is no regular file, or beside a lock that cannot
// be taken: it starts and ends instead of waiting for good, and leaves the file and the
// lock as it found them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "diagram/CommandId.h"
#include "editor/shell/CPathSettings.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/OtherUser.h"
#include "tests/support/SettingsLocks.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, AFifoInPlaceOfTheSettingsFileLeavesTheEditorOnItsDefaults)
{
    const vx::test::TempDir config;
    fs::create_directories(config / "Corvane");
    const fs::path file = config / "Corvane" / "VX-Editor.ini";
    const std::string previous = std::getenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    {
        // Past the limit the watchdog opens the FIFO's other end, so a hang fails here.
        const vx::test::FifoWatchdog watchdog({file}, std::chrono::seconds(60));
        ASSERT_TRUE(watchdog.made());
        testing::internal::CaptureStderr();
        {
            vx::test::ShellHarness shell;
            ASSERT_TRUE(shell.start());
            EXPECT_EQ(shell.app->ProjectsFolder(), CPathSettings::DefaultFolder());
            EXPECT_TRUE(shell.app->Commands().execute(ToInt(CommandId::FileNew)));
            EXPECT_EQ(shell.exit(), 0);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(watchdog.fired()) << "the editor waited on the FIFO";
        EXPECT_NE(errors.find("the settings file " + file.string()
                              + " is not a regular file; the defaults are used and no setting is saved.\n"),
                  std::string::npos)
            << errors;
    }
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::fifo);
}

// Before, the editor stayed on its splash screen: its font list's settings object waited
// for the lock without end, as did the save of its settings at exit.
TEST(SettingsFile, ASettingsLockThatCannotBeTakenLetsTheEditorStartAndEnd)
{
    vx::test::reachableByOthers();
    for (const vx::test::LockCase& entry : vx::test::settingsLockCases()) {
        SCOPED_TRACE(entry.what);
        const vx::test::LaidLock laid(entry.kind);
        ASSERT_TRUE(laid.laid);
        vx::test::ChildRun run;
        {
            const vx::test::ConfigHome home(laid.config.path());
            // A child, as the user the read-only folder stops; past the limit it is ended,
            // so a hang fails here.
            run = vx::test::runAsUser([] {
                vx::test::ShellHarness shell;
                if (!shell.start())
                    return std::string("no start");
                const std::string result = shell.frame().isVisible() ? "main frame shown" : "main frame hidden";
                return result + ", exit " + std::to_string(shell.exit());
            }, 120);
        }
        laid.restore();
        if (run.cannotDrop)
            GTEST_SKIP() << "this root cannot give itself up to the user nobody";
        ASSERT_TRUE(run.ran) << "wait status " << run.status << "\n" << run.errors;

        EXPECT_EQ(run.result, "main frame shown, exit 0");
        EXPECT_NE(run.errors.find("the settings file " + laid.file.string() + " " + laid.notice(entry.kind)),
                  std::string::npos)
            << run.errors;
        EXPECT_TRUE(laid.asLaid());
    }
}

} // namespace
