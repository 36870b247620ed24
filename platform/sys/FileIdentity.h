#pragma once
// Which file a name or an open descriptor is: its device and inode. Two names are the
// same file when their identities are equal, however many links or folders lie between.

#include <cstdint>
#include <filesystem>

struct stat;

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool known = false;

    // Of the file a stat or fstat described.
    static FileIdentity OfStat(const struct stat& info);
    // Of the file path leads to, links followed; unknown when there is none.
    static FileIdentity OfPath(const std::filesystem::path& path);

    // Unknown identities are the same as nothing.
    bool SameAs(const FileIdentity& other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};
