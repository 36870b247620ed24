// A settings file, or its folder, that its user may not read or write, and a lock beside
// it that cannot be taken. Each case runs in a child process as that user: the tests may
// run as root, whom the modes do not stop, so a child of root gives itself up to the user
// "nobody" first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/TextHelpers.h"
#include "platform/sys/Registry.h"
#include "tests/support/OtherUser.h"
#include "tests/support/SettingsLocks.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

using vx::test::ChildRun;
using vx::test::runAsUser;

std::string text(const std::optional<std::u16string>& value)
{
    return value ? wideToUtf8(*value) : "(none)";
}

// What a run of a program over the settings did: whether it used the file, the
// projects folder it read, and, when it wrote a setting, whether the write was saved.
std::string settingsRun(bool writes)
{
    Registry registry;
    std::string result = std::string(registry.usesFile() ? "file" : "memory") + ", read "
                         + text(registry.readString("AppSettings/ProjectsPath"));
    if (writes) {
        registry.writeString("AppSettings/ImagesPath", u"/new");
        result += registry.sync() == 0 ? ", saved" : ", not saved";
    }
    return result;
}

enum class Layout { FileAndFolder, FolderOnly, NoFolder };

struct AccessCase {
    const char* name;
    Layout layout;
    fs::perms fileMode;
    fs::perms folderMode;  // of Corvane, or of the configuration folder when there is none
    bool writes;
    const char* result;
    const char* notice;    // after "the settings file PATH "; {} for none; "{folder}" is the folder
};

constexpr fs::perms kFile = fs::perms(0644);
constexpr fs::perms kFolder = fs::perms(0755);
constexpr fs::perms kReadOnlyFile = fs::perms(0444);
constexpr fs::perms kReadOnlyFolder = fs::perms(0555);

const AccessCase kCases[] = {
    {"file at mode 000", Layout::FileAndFolder, fs::perms::none, kFolder, true, "memory, read (none), not saved",
     "cannot be read (Permission denied); the defaults are used and no setting is saved.\n"},
    {"file at mode 444", Layout::FileAndFolder, kReadOnlyFile, kFolder, true, "file, read /kept, not saved",
     "cannot be written (Permission denied); no setting is saved.\n"},
    {"file at mode 444, nothing written", Layout::FileAndFolder, kReadOnlyFile, kFolder, false, "file, read /kept",
     nullptr},
    {"folder at mode 555", Layout::FileAndFolder, kFile, kReadOnlyFolder, true, "file, read /kept, not saved",
     "cannot be written ({folder}: Permission denied); no setting is saved.\n"},
    {"folder at mode 555 without the file", Layout::FolderOnly, kFile, kReadOnlyFolder, true,
     "file, read (none), not saved", "cannot be written ({folder}: Permission denied); no setting is saved.\n"},
    {"configuration folder at mode 555 without Corvane", Layout::NoFolder, kFile, kReadOnlyFolder, true,
     "file, read (none), not saved", "cannot be written ({folder}: Permission denied); no setting is saved.\n"},
    {"file and folder that may be written", Layout::FileAndFolder, kFile, kFolder, true, "file, read /kept, saved",
     nullptr},
};

void setOwner(const fs::path& path)
{
    ASSERT_TRUE(vx::test::giveToOtherUser(path)) << path;
}

} // namespace

// Before, the file or folder that could not be used gave no word: a person's settings
// were silently not read, or not saved.
TEST(RegistryAccess, ASettingsFileThatCannotBeReadOrWrittenSaysSoOnceAndIsLeftAsItWas)
{
    // "nobody" must reach the folders below the test root.
    vx::test::reachableByOthers();
    const std::string previous = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = "[AppSettings]\nProjectsPath=/kept\n";
    for (const AccessCase& entry : kCases) {
        SCOPED_TRACE(entry.name);
        const vx::test::TempDir config;
        const fs::path folder = config / "Corvane";
        const fs::path file = folder / "VX-Editor.ini";
        setOwner(config.path());
        if (entry.layout != Layout::NoFolder) {
            fs::create_directory(folder);
            setOwner(folder);
        }
        if (entry.layout == Layout::FileAndFolder) {
            vx::test::writeFile(file, kept);
            setOwner(file);
            fs::permissions(file, entry.fileMode);
        }
        const fs::path limited = entry.layout == Layout::NoFolder ? config.path() : folder;
        fs::permissions(limited, entry.folderMode);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);

        const ChildRun run = runAsUser([&] { return settingsRun(entry.writes); });
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
        fs::permissions(limited, kFolder);
        if (run.cannotDrop)
            GTEST_SKIP() << "this root cannot give itself up to the user nobody";
        ASSERT_TRUE(run.ran) << "wait status " << run.status;

        EXPECT_EQ(run.result, entry.result);
        std::string expected;
        if (entry.notice) {
            expected = std::string("test_platform_sys: the settings file ") + file.string() + " " + entry.notice;
            if (const std::size_t at = expected.find("{folder}"); at != std::string::npos)
                expected.replace(at, 8, limited.string());
        }
        EXPECT_EQ(run.errors, expected);
        if (entry.layout == Layout::FileAndFolder) {
            const std::string after = vx::test::readFile(file);
            if (std::string(entry.result).ends_with(", saved"))
                EXPECT_NE(after.find("ImagesPath=/new"), std::string::npos) << after;
            else
                EXPECT_EQ(after, kept);
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, entry.fileMode);
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
        // Nothing of a write was left beside the file.
        if (fs::exists(folder)) {
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                      entry.layout == Layout::FileAndFolder ? 1 : 0);
        }
    }
}

// Before, the lock was QSettings' own, taken without a time limit: a folder, a FIFO or a
// link to nothing under its name, or a stale lock that a read-only folder keeps, held the
// program for good at its first save, and an empty lock file for half a minute.
TEST(RegistryAccess, ALockThatCannotBeTakenSavesNothingAndHoldsNobody)
{
    vx::test::reachableByOthers();
    for (const vx::test::LockCase& entry : vx::test::settingsLockCases()) {
        SCOPED_TRACE(entry.what);
        const vx::test::LaidLock laid(entry.kind);
        ASSERT_TRUE(laid.laid);
        ChildRun run;
        {
            const vx::test::ConfigHome home(laid.config.path());
            // Past the limit the child is ended, so a hang fails here.
            run = runAsUser([] {
                Registry registry;
                std::string result = settingsRun(true);
                registry.writeString("AppSettings/DownloadsPath", u"/mine");
                const bool saved = registry.sync() == 0;
                return result + (saved ? ", saved" : ", not saved") + ", read back "
                       + text(registry.readString("AppSettings/DownloadsPath"));
            }, 60);
        }
        laid.restore();
        if (run.cannotDrop)
            GTEST_SKIP() << "this root cannot give itself up to the user nobody";
        ASSERT_TRUE(run.ran) << "wait status " << run.status;

        // What the run wrote it reads back, but the file is as it was.
        EXPECT_EQ(run.result, "file, read /kept, not saved, not saved, read back /mine");
        EXPECT_EQ(run.errors, "test_platform_sys: the settings file " + laid.file.string() + " " + laid.notice(entry.kind));
        EXPECT_TRUE(laid.asLaid());
        EXPECT_EQ(std::distance(fs::directory_iterator(laid.folder), fs::directory_iterator()), 2)
            << "nothing of the write was left beside the file";
    }
}

// A stale lock of a dead process where it can be removed is no hold: the write goes
// through, as QSettings' own would.
TEST(RegistryAccess, AStaleLockWhereItCanBeRemovedIsTakenOver)
{
    const vx::test::TempDir config;
    const fs::path folder = config / "Corvane";
    fs::create_directories(folder);
    ASSERT_TRUE(vx::test::leaveStaleLock(folder / "VX-Editor.ini.lock"));
    const vx::test::ConfigHome home(config.path());
    testing::internal::CaptureStderr();
    {
        Registry registry;
        registry.writeString("AppSettings/ProjectsPath", u"/projects");
        EXPECT_EQ(registry.sync(), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(vx::test::readFile(folder / "VX-Editor.ini").find("ProjectsPath=/projects"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "VX-Editor.ini.lock"));
}
