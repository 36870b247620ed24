/*
 * Opens a path for reading and keeps the descriptor only when fstat of that descriptor shows a
 * regular file, recording its size and identity; otherwise it keeps errno, or EINVAL. Read, Seek
 * and Tell share the descriptor's file position, while ReadAll uses pread from offset zero and
 * leaves that position alone. A move hands the descriptor over and sets the source to -1, so only
 * one object closes it.
 */
#include "platform/sys/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

RegularFile::RegularFile(const std::filesystem::path& path)
{
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting for one; it
    // changes nothing for a regular file's reads.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        m_error = errno;
        return;
    }
    struct stat info{};
    // fstat on the open descriptor, not on the name, so the check and the later reads concern the
    // same file; a failed fstat is also reported as EINVAL.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error = EINVAL;
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    // Size as of the open; ReadAll reads exactly this many bytes.
    m_size = uint64_t(info.st_size);
    m_identity = FileIdentity::OfStat(info);
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_error(other.m_error), m_size(other.m_size),
      m_identity(other.m_identity)
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_error = other.m_error;
        m_size = other.m_size;
        m_identity = other.m_identity;
    }
    return *this;
}

std::vector<uint8_t> RegularFile::ReadAll(uint64_t limit) const
{
    // limit bounds the allocation: a 5 MB file with a 1 MB limit returns empty without reading.
    if (m_descriptor < 0 || m_size > limit)
        return {};
    std::vector<uint8_t> bytes(m_size);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(m_descriptor, bytes.data() + done, bytes.size() - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        // A zero read means the file shrank since the open, so nothing is returned rather than
        // part of it.
        if (got <= 0)
            return {};
        done += std::size_t(got);
    }
    return bytes;
}

std::size_t RegularFile::Read(void* buffer, std::size_t size) const
{
    std::size_t done = 0;
    while (m_descriptor >= 0 && done < size) {
        const ssize_t got = ::read(m_descriptor, static_cast<char*>(buffer) + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        // The short count is how callers tell an end or an error apart from a full read.
        if (got <= 0)
            break;
        done += std::size_t(got);
    }
    return done;
}

bool RegularFile::Seek(int64_t offset, int origin) const
{
    return m_descriptor >= 0 && ::lseek(m_descriptor, off_t(offset), origin) >= 0;
}

int64_t RegularFile::Tell() const
{
    return m_descriptor >= 0 ? int64_t(::lseek(m_descriptor, 0, SEEK_CUR)) : -1;
}
