#pragma once
// What a file's contents are taken to be without reading them: its size and the time it
// was last written, both from one stat. A file whose stamp is unchanged is assumed to hold
// what it held when the stamp was taken.

#include <cstdint>
#include <filesystem>

struct FileStamp {
    uint64_t size = 0;
    int64_t modified = 0; // nanoseconds since the epoch
    bool exists = false;

    // Of the file path leads to, links followed; not existing when there is none.
    static FileStamp OfPath(const std::filesystem::path& path);

    // A missing file matches nothing, not even another missing one.
    bool SameAs(const FileStamp& other) const
    {
        return exists && other.exists && size == other.size && modified == other.modified;
    }
};
