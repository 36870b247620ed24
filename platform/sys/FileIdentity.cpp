#include "platform/sys/FileIdentity.h"

#include <sys/stat.h>

namespace {

FileIdentity fromStat(const struct stat& info)
{
    return {uint64_t(info.st_dev), uint64_t(info.st_ino), true};
}

} // namespace

FileIdentity FileIdentity::OfDescriptor(int descriptor)
{
    struct stat info{};
    return ::fstat(descriptor, &info) == 0 ? fromStat(info) : FileIdentity{};
}

FileIdentity FileIdentity::OfPath(const std::filesystem::path& path)
{
    struct stat info{};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 ? fromStat(info) : FileIdentity{};
}
