/*
 * Runs a build program as a child process with optional limits. The command line is assembled by
 * putting wrapper programs in front of the program: setpriv for the user, taskset for one
 * processor and prlimit for address space and file size. The child's environment is derived from
 * the test's own, and its standard output and error are redirected to files. The child is polled
 * until it ends or its time limit passes, is killed in the latter case, and its output files are
 * then read back into the result.
 */
#include "tests/support/ToolProcess.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace vx::test {

namespace {

constexpr const char* kPrlimit = "/usr/bin/prlimit";
constexpr const char* kTaskset = "/usr/bin/taskset";
constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Copies the test's environment but holds back ASAN_OPTIONS, so the memory limit can be appended
// to it before it is put back.
std::vector<std::string> childEnvironment(const ToolLimits& limits)
{
    std::vector<std::string> entries;
    std::string sanitizerOptions;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        if (text.starts_with("ASAN_OPTIONS="))
            sanitizerOptions = text.substr(13);
        else
            entries.push_back(text);
    }
    // Under AddressSanitizer the limit is a resident-memory limit instead of prlimit's. With
    // memoryMiB 512 and no inherited options, this yields
    // ASAN_OPTIONS=:hard_rss_limit_mb=512:allocator_may_return_null=0.
    if (limits.memoryMiB != 0 && underAddressSanitizer())
        sanitizerOptions += ":hard_rss_limit_mb=" + std::to_string(limits.memoryMiB) + ":allocator_may_return_null=0";
    if (!sanitizerOptions.empty())
        entries.push_back("ASAN_OPTIONS=" + sanitizerOptions);
    // An extra entry replaces the inherited one of its name: getenv takes the first.
    for (const std::string& extra : limits.environment) {
        // The name keeps its '=', so FOO=1 removes an inherited FOO=... but leaves FOOBAR=...
        // alone.
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(entries, [&name](const std::string& entry) { return entry.starts_with(name); });
        entries.push_back(extra);
    }
    return entries;
}

// The pointers point into texts, so texts must stay alive and unresized while they are used. The
// trailing null ends the array, as exec-style calls require.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

std::size_t occurrences(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    // Each search resumes after the previous match, so "aaaa" holds "aa" twice, not three times.
    // An empty part counts zero.
    for (std::size_t at = text.find(part); !part.empty() && at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// GCC signals AddressSanitizer with __SANITIZE_ADDRESS__ and Clang through __has_feature, and each
// is checked only where it exists.
bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder, const ToolLimits& limits)
{
    std::vector<std::string> command;
    // Wrappers chain in this order: setpriv changes the ids first, then taskset, then prlimit,
    // each ending its own options with "--" or its argument.
    if (limits.user) {
        const std::string id = std::to_string(*limits.user);
        command.insert(command.end(), {kSetpriv, "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
    }
    if (limits.oneProcessor) {
        cpu_set_t processors;
        CPU_ZERO(&processors);
        int first = 0;
        // Takes the lowest processor the test may use. If the affinity query fails, processor 0 is
        // used.
        if (sched_getaffinity(0, sizeof processors, &processors) == 0)
            while (first < CPU_SETSIZE - 1 && !CPU_ISSET(first, &processors))
                ++first;
        command.insert(command.end(), {kTaskset, "-c", std::to_string(first)});
    }
    const bool limitAddressSpace = limits.memoryMiB != 0 && !underAddressSanitizer();
    if (limitAddressSpace || limits.fileSizeBytes) {
        command.push_back(kPrlimit);
        if (limitAddressSpace)
            command.push_back("--as=" + std::to_string(limits.memoryMiB << 20));
        if (limits.fileSizeBytes)
            command.push_back("--fsize=" + std::to_string(*limits.fileSizeBytes));
        command.push_back("--");
    }
    command.push_back(programPath(program).string());
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = childEnvironment(limits);

    // When standardOutput is given, output goes there and run.out stays empty.
    const std::filesystem::path out = limits.standardOutput.value_or(folder / "stdout");
    const std::filesystem::path err = folder / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // After the opens, so that the run's files lie where the caller named them.
    if (limits.workingFolder)
        posix_spawn_file_actions_addchdir_np(&actions, limits.workingFolder->c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with the signals a shell gives it, whatever the test process set.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM})
        sigaddset(&defaults, signal);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    // Ignored signals stay ignored across exec, so resetting these four undoes, for example, an
    // ignored SIGPIPE in the test process; the empty mask unblocks everything.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv = pointers(command);
    std::vector<char*> envp = pointers(environment);
    pid_t child = -1;
    // posix_spawn does no PATH search, so argv[0] must be a path: the wrappers are absolute, and
    // the program is used as programPath gives it.
    const int spawned = ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ToolRun run;
    // If spawning fails, the result has finished false, status -1 and empty output.
    if (spawned != 0)
        return run;

    const auto deadline = std::chrono::steady_clock::now() + limits.timeLimit;
    int status = 0;
    pid_t done = 0;
    // Polls every 20 ms rather than blocking, so the deadline can be enforced.
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    // After a kill, finished stays false and status stays -1. The output written up to then is
    // still read below.
    if (done == 0) {
        ::kill(child, SIGKILL);
        (void)::waitpid(child, &status, 0);
    } else {
        run.finished = true;
        // A signal maps as in a shell: death by SIGXFSZ from the file-size limit reports 128 + 25
        // = 153.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (!limits.standardOutput)
        run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

} // namespace vx::test
