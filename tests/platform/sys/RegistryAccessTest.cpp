// A settings file, or its folder, that its user may not read or write. Each case runs in a
// child process as that user: the tests may run as root, whom the modes do not stop, so
// a child of root gives itself up to the user "nobody" first.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/TextHelpers.h"
#include "platform/sys/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kCannotDrop = 3;

std::string readAll(int descriptor)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, std::size_t(got));
    }
    return text;
}

struct ChildRun {
    bool ran = false;   // false: root could not become "nobody"
    std::string result; // what body returned
    std::string errors; // what the child wrote on standard error
};

// Runs body in a child process as a user the modes apply to.
ChildRun runAsUser(const std::function<std::string()>& body)
{
    int results[2], errors[2];
    if (::pipe(results) != 0 || ::pipe(errors) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::close(results[0]);
        ::close(errors[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            std::_Exit(kCannotDrop);
        const std::string result = body();
        (void)!::write(results[1], result.data(), result.size());
        // No exit handlers: they belong to the parent's test run.
        std::_Exit(0);
    }
    ::close(results[1]);
    ::close(errors[1]);
    ChildRun run;
    run.result = readAll(results[0]);
    run.errors = readAll(errors[0]);
    ::close(results[0]);
    ::close(errors[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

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
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

} // namespace

// Before, the file or folder that could not be used gave no word: a person's settings
// were silently not read, or not saved.
TEST(RegistryAccess, ASettingsFileThatCannotBeReadOrWrittenSaysSoOnceAndIsLeftAsItWas)
{
    // "nobody" must reach the folders below the test root.
    fs::permissions(vx::test::testRoot(), fs::perms::others_exec, fs::perm_options::add);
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
        if (!run.ran)
            GTEST_SKIP() << "this root cannot give itself up to the user nobody";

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
