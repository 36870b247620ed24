#include "platform/sys/ReplacementFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/sys/FileDestination.h"
#include "platform/sys/FileErrors.h"

namespace {

constexpr int kAttempts = 100;
// The user's umask decides, as for any file the user saves.
constexpr mode_t kMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// Giving back a replaced file's blocks takes the kernel about 25 ms per 32 MB; from
// this size on the caller does not wait for it.
constexpr off_t kReleasedAsideBytes = 4 << 20;

std::atomic<unsigned> g_temporaryCount{0};

// Short, so that a destination name of any length the file system takes still has room
// for a temporary name beside it.
std::filesystem::path temporaryName(const std::filesystem::path& folder)
{
    return folder / (".~vx" + std::to_string(::getpid()) + "-" + std::to_string(g_temporaryCount++));
}

// The errors of a file system or kernel without nameless files.
bool lacksNamelessFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A hold on the large regular file at path, which keeps its blocks until it is closed;
// -1 for anything else.
int holdLargeFile(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat info{};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kReleasedAsideBytes)
        return descriptor;
    ::close(descriptor);
    return -1;
}

// Whether the process may act on files it does not own as their owner (CAP_FOWNER), as
// the superuser usually may.
bool overridesOwnership()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return ::geteuid() == 0;
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Whether the sticky bit of path's folder keeps the file (described by info) from being
// renamed over or removed by this process: only the file's owner, the folder's owner and
// a process with CAP_FOWNER may.
bool keptBySticky(const std::filesystem::path& path, const struct stat& info)
{
    struct stat folder{};
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (::stat(parent.c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0)
        return false;
    const uid_t user = ::geteuid();
    return info.st_uid != user && folder.st_uid != user && !overridesOwnership();
}

void releaseAside(int descriptor)
{
    try {
        std::thread([descriptor] { ::close(descriptor); }).detach();
    } catch (const std::system_error&) {
        ::close(descriptor);
    }
}

} // namespace

ssize_t ReplacementFile::WriteToDescriptor(int descriptor, std::span<const uint8_t> bytes)
{
    return ::write(descriptor, bytes.data(), bytes.size());
}

int ReplacementFile::Remove(const std::filesystem::path& path)
{
    if (::unlink(path.c_str()) == 0)
        return 0;
    const int error = errno;
    return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == EISDIR ? 0 : error;
}

int ReplacementFile::CheckReplaceable(const std::filesystem::path& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0)
        return 0;   // a new file, or one the writes below report on
    // The superuser passes every access check, but a file nobody may write was protected
    // on purpose.
    if (::geteuid() == 0) {
        if ((info.st_mode & kAnyWrite) == 0)
            return EACCES;
    } else if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return errno;
    }
    // The new file is renamed over the old one, which a sticky folder refuses where write
    // permission alone would not: found here, before anything is written.
    return keptBySticky(path, info) ? FileErrors::kKeptForItsOwner : 0;
}

int ReplacementFile::Check(const std::filesystem::path& path, const FileIdentity& input,
                           std::filesystem::path* destination)
{
    FileDestination resolved;
    if (const int error = FileDestination::Resolve(path, resolved))
        return error;
    if (resolved.exists) {
        if (resolved.identity.SameAs(input))
            return FileErrors::kIsTheInput;
        if (!S_ISREG(resolved.mode))
            return FileErrors::kNotARegularFile;
    }
    if (const int error = CheckReplaceable(resolved.path))
        return error;
    if (destination)
        *destination = std::move(resolved.path);
    return 0;
}

int ReplacementFile::Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes, const Options& options)
{
    std::filesystem::path destination;
    if (const int refused = Check(path, options.input, &destination))
        return refused;
    ReplacementFile temporary;
    if (const int error = temporary.Create(destination))
        return error;
    if (const int error = temporary.Write(bytes, options.writeSome))
        return error;
    return temporary.Commit(destination, options.durability);
}

int ReplacementFile::Write(std::span<const uint8_t> bytes, const WriteSome& writeSome)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = writeSome(m_descriptor, bytes.subspan(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += std::size_t(written);
    }
    return 0;
}

ReplacementFile::~ReplacementFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_name.empty())
        ::unlink(m_name.c_str());
}

int ReplacementFile::Create(const std::filesystem::path& destination)
{
    m_folder = destination.has_parent_path() ? destination.parent_path() : std::filesystem::path(".");
    // A nameless file is named later through /proc; without it, the short name at once.
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    m_descriptor = procMounted ? ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kMode) : -1;
    if (m_descriptor < 0) {
        if (procMounted && !lacksNamelessFiles(errno))
            return errno;
        for (int attempt = 0; m_descriptor < 0; ++attempt) {
            std::filesystem::path name = temporaryName(m_folder);
            m_descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kMode);
            if (m_descriptor >= 0)
                m_name = std::move(name);
            else if (errno != EEXIST || attempt + 1 == kAttempts)
                return errno;
        }
    }
    struct stat old{};
    if (::stat(destination.c_str(), &old) == 0)
        (void)::fchmod(m_descriptor, old.st_mode & kPermissionBits);
    return 0;
}

int ReplacementFile::LinkIn()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_descriptor);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::filesystem::path name = temporaryName(m_folder);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_name = std::move(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int ReplacementFile::Commit(const std::filesystem::path& destination, Durability durability)
{
    if (durability == Durability::Synced && ::fsync(m_descriptor) != 0)
        return errno;
    if (m_name.empty())
        if (const int error = LinkIn())
            return error;
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0)
        return errno;
    const int replaced = holdLargeFile(destination);
    if (::rename(m_name.c_str(), destination.c_str()) != 0) {
        const int error = errno;
        if (replaced >= 0)
            ::close(replaced);
        return error;
    }
    m_name.clear();
    if (replaced >= 0)
        releaseAside(replaced);
    if (durability == Durability::Cached)
        return 0;
    // The new name itself survives a crash only once its folder is on disk.
    if (const int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return 0;
}
