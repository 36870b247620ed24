/*
 * Takes size and modification time from one stat of the path, with the time combined into
 * nanoseconds. An empty or failing path gives a missing stamp.
 */
#include "platform/sys/FileStamp.h"

#include <sys/stat.h>

namespace {
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
}

FileStamp FileStamp::OfPath(const std::filesystem::path& path)
{
    struct stat info{};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return {};
    return {uint64_t(info.st_size), int64_t(info.st_mtim.tv_sec) * kNanosecondsPerSecond + int64_t(info.st_mtim.tv_nsec),
            true};
}
