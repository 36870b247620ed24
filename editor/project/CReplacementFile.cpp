#include "editor/project/CReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kAttempts = 100;
// The user's umask decides, as for any file the user saves.
constexpr mode_t kMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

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

int CReplacementFile::Close()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::fsync(descriptor) != 0) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    return ::close(descriptor) == 0 ? 0 : errno;
}

int CReplacementFile::RenameOver(const std::filesystem::path& destination)
{
    if (::rename(m_path.c_str(), destination.c_str()) != 0)
        return errno;
    m_path.clear();
    // The new name itself survives a crash only once its folder is on disk.
    const std::filesystem::path folder = destination.has_parent_path() ? destination.parent_path() : ".";
    if (const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        (void)::fsync(descriptor);
        ::close(descriptor);
    }
    return 0;
}
