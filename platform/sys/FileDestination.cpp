#include "platform/sys/FileDestination.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>

int FileDestination::Resolve(const std::filesystem::path& path, FileDestination& destination)
{
    destination = {};
    std::filesystem::path current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info{};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return errno;
            destination.path = current;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            destination.path = current;
            destination.exists = true;
            destination.mode = info.st_mode;
            destination.identity = FileIdentity::OfStat(info);
            return 0;
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return error.value();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return ELOOP;
}
