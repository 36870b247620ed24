#pragma once
// Locks beside the settings file ("VX-Editor.ini.lock") that no program can take: names
// that are no regular file, an empty lock file just made, and the stale lock of a dead
// process in a settings folder its user may not write. Each program's tests lay the same
// table and expect the settings file's one-line notice, with the run going on.

#include <QLockFile>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/OtherUser.h"
#include "tests/support/TestEnvironment.h"

namespace vx::test {

enum class LockKind { Folder, Fifo, DanglingLink, EmptyFile, StaleInReadOnlyFolder };

struct LockCase {
    const char* what;
    LockKind kind;
};

inline std::vector<LockCase> settingsLockCases()
{
    return {
        {"a folder", LockKind::Folder},
        {"a FIFO", LockKind::Fifo},
        {"a link to nothing", LockKind::DanglingLink},
        {"an empty file", LockKind::EmptyFile},
        {"a stale lock in a read-only settings folder", LockKind::StaleInReadOnlyFolder},
    };
}

// The case must be run as a user that modes apply to (runAsUser, ToolLimits::user).
inline bool needsOtherUser(LockKind kind) { return kind == LockKind::StaleInReadOnlyFolder; }

inline constexpr std::filesystem::perms kSettingsFolderMode = std::filesystem::perms(0755);
inline constexpr std::filesystem::perms kReadOnlySettingsFolder = std::filesystem::perms(0555);

// The lock a process leaves when it ends while holding it: its number, its program and
// its machine, as QLockFile writes them.
inline bool leaveStaleLock(const std::filesystem::path& lock)
{
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile held(QString::fromStdString(lock.string()));
        std::_Exit(held.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::is_regular_file(lock);
}

// A configuration folder of its own with the settings folder Corvane in it: a settings
// file that holds "ProjectsPath=/kept" and a lock of kind beside it. The settings file and
// the folders go to the other user. The folder is left read-only for the stale lock;
// restore undoes that, so that the folder can be removed.
struct LaidLock {
    TempDir config;
    std::filesystem::path folder = config / "Corvane";
    std::filesystem::path file = folder / "VX-Editor.ini";
    std::filesystem::path lock = folder / "VX-Editor.ini.lock";
    bool laid = false;
    std::string kept;
    std::filesystem::file_type lockType = std::filesystem::file_type::none;

    explicit LaidLock(LockKind kind)
    {
        namespace fs = std::filesystem;
        fs::create_directories(folder);
        writeFile(file, "[AppSettings]\nProjectsPath=/kept\n");
        laid = giveToOtherUser(config.path()) && giveToOtherUser(folder) && giveToOtherUser(file);
        switch (kind) {
        case LockKind::Folder: fs::create_directory(lock); break;
        case LockKind::Fifo: laid = laid && ::mkfifo(lock.c_str(), 0600) == 0; break;
        case LockKind::DanglingLink: fs::create_symlink(folder / "elsewhere", lock); break;
        case LockKind::EmptyFile: writeFile(lock, ""); break;
        case LockKind::StaleInReadOnlyFolder:
            laid = laid && leaveStaleLock(lock) && giveToOtherUser(lock);
            fs::permissions(folder, kReadOnlySettingsFolder);
            break;
        }
        kept = readFile(file);
        lockType = fs::symlink_status(lock).type();
    }
    ~LaidLock() { restore(); }
    LaidLock(const LaidLock&) = delete;
    LaidLock& operator=(const LaidLock&) = delete;

    void restore() const { std::filesystem::permissions(folder, kSettingsFolderMode); }

    // Whether the settings file and the lock are as they were laid.
    bool asLaid() const { return readFile(file) == kept && std::filesystem::symlink_status(lock).type() == lockType; }

    // What the settings notice says after "the settings file FILE ".
    std::string notice(LockKind kind) const
    {
        switch (kind) {
        case LockKind::EmptyFile:
            return "is locked by " + lock.string() + ", which was not given up within 2 seconds; no setting is saved.\n";
        case LockKind::StaleInReadOnlyFolder:
            return "cannot be written (" + folder.string() + ": Permission denied); no setting is saved.\n";
        default: return "is locked by " + lock.string() + ", which is not a regular file; no setting is saved.\n";
        }
    }
};

// Points the settings at folder while it lives.
class ConfigHome {
public:
    explicit ConfigHome(const std::filesystem::path& folder) : m_previous(std::getenv("XDG_CONFIG_HOME"))
    {
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ConfigHome() { setenv("XDG_CONFIG_HOME", m_previous.c_str(), 1); }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    std::string m_previous;
};

} // namespace vx::test
