#pragma once
// The name a write to a path replaces: the path with its links followed one by one, a
// relative link target taken from the link's own folder, so that a link, dangling or not,
// stays a link and the file it leads to is the one written. A link that leads to anything
// but a regular file (a pipe behind /dev/stdout, a terminal, a folder) gives that file,
// as the kernel finds it.

#include <filesystem>
#include <sys/types.h>

#include "platform/sys/FileIdentity.h"

struct FileDestination {
    // As the kernel gives up on a path: ELOOP after this many links.
    static constexpr int kMaxLinks = 40;

    // No link; a file that does not exist yet when exists is false.
    std::filesystem::path path;
    bool exists = false;
    mode_t mode = 0;
    FileIdentity identity;

    // 0, or the errno of the look: ELOOP, ENAMETOOLONG, ENOTDIR, EACCES... A missing file
    // (or the missing file a dangling link names) is no error.
    static int Resolve(const std::filesystem::path& path, FileDestination& destination);

    // Whether writes to first and to second would replace one name: the same name in the
    // same folder once the links of each are followed, dangling or not. Two names of one
    // file (a hard link) are two: replacing one leaves the other. False when either path
    // cannot be looked at (Resolve tells why) or lies in a folder that is missing, where
    // nothing can be written.
    static bool SameDestination(const std::filesystem::path& first, const std::filesystem::path& second);
};
