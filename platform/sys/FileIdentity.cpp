/*
 * Builds identities from a stat record. An empty path or one that stat fails on gives an unknown
 * identity that matches nothing.
 */
#include "platform/sys/FileIdentity.h"

#include <sys/stat.h>

FileIdentity FileIdentity::OfStat(const struct stat& info)
{
    return {uint64_t(info.st_dev), uint64_t(info.st_ino), true};
}

FileIdentity FileIdentity::OfPath(const std::filesystem::path& path)
{
    struct stat info{};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 ? OfStat(info) : FileIdentity{};
}
