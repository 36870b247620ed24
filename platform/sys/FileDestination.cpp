#include "platform/sys/FileDestination.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace {

// Whether the link at path leads to something that is no regular file, as the kernel
// follows it; info then describes that file. The links of /proc/self/fd (what /dev/stdout
// leads to) name a pipe or a socket by a text that is no path, so their walk by name would
// end at a missing file.
bool leadsToSpecialFile(const std::filesystem::path& path, struct stat& info)
{
    struct stat followed{};
    if (::stat(path.c_str(), &followed) != 0 || S_ISREG(followed.st_mode))
        return false;
    info = followed;
    return true;
}

// The folder name lies in, as a path the kernel can look at.
std::filesystem::path folderOf(const std::filesystem::path& name)
{
    return name.has_parent_path() ? name.parent_path() : std::filesystem::path(".");
}

// A name that holds no file of its own ("." or "..", a path ending in a separator).
bool namesAFolder(const std::filesystem::path& name)
{
    const std::filesystem::path last = name.filename();
    return last.empty() || last == "." || last == "..";
}

// Whether two names with their links followed are one: the same entry of the same folder.
// Nothing can be written into a folder that is missing, so a name there is no other's.
bool sameName(const std::filesystem::path& first, const std::filesystem::path& second)
{
    if (namesAFolder(first) || namesAFolder(second))
        return FileIdentity::OfPath(first).SameAs(FileIdentity::OfPath(second));
    return first.filename() == second.filename()
        && FileIdentity::OfPath(folderOf(first)).SameAs(FileIdentity::OfPath(folderOf(second)));
}

} // namespace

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
        if (!S_ISLNK(info.st_mode) || (hops == 0 && leadsToSpecialFile(current, info))) {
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

bool FileDestination::SameDestination(const std::filesystem::path& first, const std::filesystem::path& second)
{
    FileDestination firstDestination;
    FileDestination secondDestination;
    if (Resolve(first, firstDestination) != 0 || Resolve(second, secondDestination) != 0)
        return false;
    return sameName(firstDestination.path, secondDestination.path);
}
