#pragma once
// Code run as a user that file modes and ownership apply to. The tests may run as root,
// whom modes do not stop, so a child of root gives itself up to the user "nobody" first;
// any other user runs the code as itself. The folders such a child must reach are opened
// to it with reachableByOthers.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TestEnvironment.h"

namespace vx::test {

inline constexpr uid_t kNobody = 65534;

inline bool runningAsRoot() { return ::geteuid() == 0; }

// Lets other users pass through the test root to the folders below it.
inline void reachableByOthers()
{
    std::filesystem::permissions(testRoot(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
}

// Gives path to "nobody" when the tests run as root, so that the child owns it.
inline bool giveToOtherUser(const std::filesystem::path& path)
{
    return !runningAsRoot() || ::lchown(path.c_str(), kNobody, kNobody) == 0;
}

struct ChildRun {
    bool cannotDrop = false; // root could not become "nobody"
    bool ran = false;        // the body returned and the child exited
    int status = 0;          // as waitpid gave it, for a child that did not
    std::string result;      // what body returned
    std::string errors;      // what the child wrote on standard error
};

namespace detail {

inline constexpr int kCannotDrop = 3;

inline std::string readAll(int descriptor)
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

} // namespace detail

// Runs body in a child process as a user the modes apply to. limitSeconds guards against a
// hang: the child is ended by SIGALRM past it.
inline ChildRun runAsUser(const std::function<std::string()>& body, unsigned limitSeconds = 120)
{
    int results[2], errors[2];
    if (::pipe(results) != 0 || ::pipe(errors) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::close(results[0]);
        ::close(errors[0]);
        ::alarm(limitSeconds);
        if (runningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            std::_Exit(detail::kCannotDrop);
        const std::string result = body();
        (void)!::write(results[1], result.data(), result.size());
        // No exit handlers: they belong to the parent's test run.
        std::_Exit(0);
    }
    ::close(results[1]);
    ::close(errors[1]);
    ChildRun run;
    run.result = detail::readAll(results[0]);
    run.errors = detail::readAll(errors[0]);
    ::close(results[0]);
    ::close(errors[0]);
    while (::waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
    }
    run.cannotDrop = WIFEXITED(run.status) && WEXITSTATUS(run.status) == detail::kCannotDrop;
    run.ran = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    return run;
}

} // namespace vx::test
