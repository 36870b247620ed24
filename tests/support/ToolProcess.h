#pragma once
// One of the build's programs run as a separate process, as a person runs it from a shell:
// started with posix_spawn (the test process has threads, so no fork), its standard output
// and error kept in files, limits set by the util-linux prlimit program in the child, and
// a time limit after which it is killed, so a program that hangs fails the test instead of
// stopping the run.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vx::test {

struct ToolRun {
    bool finished = false;   // false: killed at the time limit
    int status = -1;         // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

struct ToolLimits {
    // The most address space, in MiB; under AddressSanitizer the most resident memory
    // instead, since the sanitizer's own reservations would fill any address space limit.
    uint64_t memoryMiB = 0;
    // The largest file the program may write (RLIMIT_FSIZE), in bytes.
    std::optional<uint64_t> fileSizeBytes;
    std::chrono::seconds timeLimit{120};
    // Run on one processor (util-linux taskset), so that the program makes no worker threads.
    bool oneProcessor = false;
    // Where standard output goes instead of a file of the run's folder (/dev/full, say).
    std::optional<std::filesystem::path> standardOutput;
    // Extra "NAME=value" entries of the environment; each replaces an inherited one of its name.
    std::vector<std::string> environment;
    // The working folder the program starts in; the test's own when none.
    std::optional<std::filesystem::path> workingFolder;
    // The user the program runs as, with that user's number as its only group (util-linux
    // setpriv); the test's own when none.
    std::optional<uid_t> user;
};

bool underAddressSanitizer();

// How often part stands in a run's output, the places not overlapping.
std::size_t occurrences(std::string_view text, std::string_view part);

// program (a name of the build's program folder) with arguments; folder receives the
// run's "stdout" and "stderr" files.
ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder, const ToolLimits& limits = {});

} // namespace vx::test
