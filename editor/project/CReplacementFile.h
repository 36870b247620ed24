#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside the
// destination, which is renamed over the old file only once every byte is on disk. The
// old file's mode is kept, and a file its owner made read-only is never replaced.

#include <filesystem>
#include <string>

class CReplacementFile {
public:
    CReplacementFile() = default;
    // Closes the temporary file and, unless it was renamed, removes it.
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // A new temporary file beside destination, with the old file's permissions when there
    // is one; 0, or an errno value (EACCES for a destination the user may not write).
    int Create(const std::filesystem::path& destination);
    int Descriptor() const { return m_descriptor; }
    // Closed, and with Durability::Synced flushed to the disk first; 0 or errno.
    enum class Durability { Synced, Cached };
    int Close(Durability durability = Durability::Synced);
    // Renamed over destination; 0 or errno. A large file that is replaced is let go on
    // another thread, so the caller does not wait while its blocks are given back.
    int RenameOver(const std::filesystem::path& destination);

    // 0 when path is missing or the program's user may write it, else the errno of the
    // denial (EACCES for a file without write permission). A file
    // without any write permission counts as protected for the superuser too.
    static int CheckReplaceable(const std::filesystem::path& path);

private:
    int m_descriptor = -1;
    std::string m_path;
    Durability m_durability = Durability::Synced;
};
