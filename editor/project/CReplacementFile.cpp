#include "editor/project/CReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kAttempts = 100;
// The user's umask decides, as for any file the user saves.
constexpr mode_t kMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// Giving back a replaced file's blocks takes the kernel about 25 ms per 32 MB; from
// this size on the caller does not wait for it.
constexpr off_t kReleasedAsideBytes = 4 << 20;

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

void releaseAside(int descriptor)
{
    try {
        std::thread([descriptor] { ::close(descriptor); }).detach();
    } catch (const std::system_error&) {
        ::close(descriptor);
    }
}

} // namespace

CReplacementFile::~CReplacementFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

int CReplacementFile::CheckReplaceable(const std::filesystem::path& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0)
        return 0;   // a new file, or one the writes below report on
    // The superuser passes every access check, but a file nobody may write was protected
    // on purpose.
    if (::geteuid() == 0)
        return (info.st_mode & kAnyWrite) != 0 ? 0 : EACCES;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return 0;
    return errno == EACCES || errno == EPERM || errno == EROFS ? errno : 0;
}

int CReplacementFile::Create(const std::filesystem::path& destination)
{
    if (const int error = CheckReplaceable(destination))
        return error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = destination.string() + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        m_descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kMode);
        if (m_descriptor >= 0) {
            m_path = std::move(name);
            struct stat old{};
            if (::stat(destination.c_str(), &old) == 0)
                (void)::fchmod(m_descriptor, old.st_mode & kPermissionBits);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int CReplacementFile::Close(Durability durability)
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    m_durability = durability;
    if (durability == Durability::Synced && ::fsync(descriptor) != 0) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    return ::close(descriptor) == 0 ? 0 : errno;
}

int CReplacementFile::RenameOver(const std::filesystem::path& destination)
{
    const int replaced = holdLargeFile(destination);
    if (::rename(m_path.c_str(), destination.c_str()) != 0) {
        const int error = errno;
        if (replaced >= 0)
            ::close(replaced);
        return error;
    }
    m_path.clear();
    if (replaced >= 0)
        releaseAside(replaced);
    if (m_durability == Durability::Cached)
        return 0;
    // The new name itself survives a crash only once its folder is on disk.
    const std::filesystem::path folder = destination.has_parent_path() ? destination.parent_path() : ".";
    if (const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        (void)::fsync(descriptor);
        ::close(descriptor);
    }
    return 0;
}
