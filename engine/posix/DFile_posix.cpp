/*
 * Read-only file access over a POSIX descriptor. open accepts only regular files, seek and
 * position go through lseek, and readRaw loops until the whole count arrives. m_descriptor is -1
 * whenever no file is open.
 */
#include "engine/posix/DFile_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/DStatus.h"
#include "foundation/TextHelpers.h"

DFile_posix::~DFile_posix()
{
    close();
}

int DFile_posix::open(const DString& path)
{
    // Opening again first closes the previous descriptor and clears the limits.
    close();
    clearLimits();
    const std::string name = wideToFileName(path.view());
    // Not waiting on a FIFO's writer: only a regular file is read.
    m_descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0)
        return DStatus::Failed;
    struct stat info{};
    if (fstat(m_descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        return DStatus::Failed;
    }
    (void)posix_fadvise(m_descriptor, 0, 0, POSIX_FADV_RANDOM);
    return DStatus::Ok;
}

void DFile_posix::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

int DFile_posix::seek(int64_t offset, int origin)
{
    // Only the start and the current position are accepted as origins; seeking from the end fails.
    if (m_descriptor < 0 || (origin != FromStart && origin != FromCurrent))
        return DStatus::Failed;
    return lseek(m_descriptor, offset, origin == FromStart ? SEEK_SET : SEEK_CUR) < 0 ? DStatus::Failed
                                                                                     : DStatus::Ok;
}

uint32_t DFile_posix::tell() const
{
    // Truncates to 32 bits: position 2^32 + 5 reports 5.
    return uint32_t(position());
}

uint64_t DFile_posix::size() const
{
    struct stat info{};
    if (m_descriptor < 0 || fstat(m_descriptor, &info) != 0)
        return 0;
    return uint64_t(info.st_size);
}

uint64_t DFile_posix::position() const
{
    if (m_descriptor < 0)
        return 0;
    const off_t at = lseek(m_descriptor, 0, SEEK_CUR);
    return at < 0 ? 0 : uint64_t(at);
}

int DFile_posix::readRaw(void* buffer, uint32_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_descriptor, bytes + done, count - done);
        // A read cut short by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        // End of file before count bytes (a result of 0) fails, leaving the bytes already read in
        // the buffer.
        if (got <= 0)
            return DStatus::Failed;
        done += uint32_t(got);
    }
    return DStatus::Ok;
}
