/*
 * Starts a program without waiting for it, and finds a scratch folder for this user. spawn builds
 * a null-terminated argv from the program path and copies of the arguments, and starts the program
 * with SIGXFSZ set back to its default action. A detached thread then reaps the child.
 * privateTempFolder makes or reuses a per-user folder under the temp directory. It returns that
 * folder only when it is a real folder owned by this user with no group or other permission bits.
 */
#include "platform/sys/Launch.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Launch {

Result spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    Result result;
    std::vector<char*> argv;
    std::string path = program.string();
    argv.push_back(path.data());
    // Copied so that argv can hold non-const pointers; path and copies must stay alive until
    // posix_spawn returns.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The editor ignores SIGXFSZ, which a started program would inherit: the engine gets
    // the default back.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    ::sigemptyset(&defaults);
    ::sigaddset(&defaults, SIGXFSZ);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int status = ::posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number rather than setting errno, hence strerror(status).
    if (status != 0) {
        result.error = path + ": " + std::strerror(status);
        return result;
    }
    result.pid = pid;
    // Reaped when it ends; nobody waits for it otherwise.
    std::thread([pid] {
        int ignored = 0;
        // Retried on EINTR so an interrupted wait does not leave the child unreaped.
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return result;
}

std::filesystem::path privateTempFolder(std::string& error)
{
    std::error_code code;
    std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code)
        base = "/tmp";
    const std::filesystem::path folder = base / ("vx-" + std::to_string(::getuid()));
    // EEXIST is accepted, since a folder left by an earlier run is checked below instead.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = folder.string() + ": " + std::strerror(errno);
        return {};
    }
    struct stat info {};
    // lstat: a link planted in the shared folder is not followed.
    if (::lstat(folder.c_str(), &info) != 0) {
        error = folder.string() + ": " + std::strerror(errno);
        return {};
    }
    // For example, mode 0755 gives 0755 & 0077 = 0055, so the folder is refused.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 0077) != 0) {
        error = folder.string() + ": not a private folder of this user";
        return {};
    }
    error.clear();
    return folder;
}

} // namespace Launch
