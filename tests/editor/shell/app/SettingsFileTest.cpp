// The editor over a settings file that is no regular file: it starts and ends on the
// defaults instead of waiting in open for good, and leaves the file as it found it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "diagram/CommandId.h"
#include "editor/shell/CPathSettings.h"
#include "tests/support/FifoWatchdog.h"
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

} // namespace
