#pragma once
// A file a project names by its path, opened for reading only when it is a regular file.
// The open never waits: a FIFO, a device or a folder under the name is refused before a
// byte is read, so no reader can hang on a path somebody typed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/sys/FileIdentity.h"

class RegularFile {
public:
    RegularFile() = default;
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_descriptor >= 0; }
    // The errno of a failed open; EINVAL when the name is no regular file.
    int Error() const { return m_error; }
    uint64_t Size() const { return m_size; }
    // Which file was opened, taken from the open descriptor.
    const FileIdentity& Identity() const { return m_identity; }

    // Sequential reads for a decoder that reads the file itself: up to size bytes at the
    // file position, the count read (0 at the end or on an error).
    std::size_t Read(void* buffer, std::size_t size) const;
    // Moves the file position as lseek does (origin SEEK_SET, SEEK_CUR or SEEK_END); false
    // when it cannot.
    bool Seek(int64_t offset, int origin) const;
    // The file position, -1 when there is none.
    int64_t Tell() const;

    // The whole file, from its start; empty when it is larger than limit or cannot be read.
    std::vector<uint8_t> ReadAll(uint64_t limit) const;

private:
    int m_descriptor = -1;
    int m_error = 0;
    uint64_t m_size = 0;
    FileIdentity m_identity;
};
