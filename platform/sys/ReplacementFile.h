#pragma once
// A file written whole or not at all. The destination is looked at once, its links
// followed: the input being read and anything that is no regular file are refused, and
// so is a file its owner made read-only, or one a sticky folder keeps for its owner. The
// bytes go to a temporary file in the destination's folder (nameless where the file
// system allows, so a crash leaves nothing), which gets a short name only once complete
// and is renamed over the old file.
// The old file's mode is kept; the umask decides for a new one. Failure is an errno value
// or one of FileErrors' refusals; the old file is then as it was and no temporary file is
// left.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <sys/types.h>

#include "platform/sys/FileIdentity.h"

class ReplacementFile {
public:
    // A file that any compile makes again is written Cached: not waited for until it is
    // on the disk.
    enum class Durability { Synced, Cached };
    // Writes up to bytes.size() bytes to an open descriptor: the count written, or -1
    // with errno set. Tests put a failing one in its place.
    using WriteSome = std::function<ssize_t(int descriptor, std::span<const uint8_t> bytes)>;
    static ssize_t WriteToDescriptor(int descriptor, std::span<const uint8_t> bytes);

    struct Options {
        // The file being read, which is never written over; unknown for none.
        FileIdentity input;
        Durability durability = Durability::Synced;
        WriteSome writeSome = WriteToDescriptor;
    };

    // What a write to path would meet, before anything is written: 0, a refusal, or the
    // errno of the look. destination, when given, receives the name that would be
    // replaced.
    [[nodiscard]] static int Check(const std::filesystem::path& path, const FileIdentity& input,
                                   std::filesystem::path* destination = nullptr);
    // Replaces the file at path (the file its links lead to) by bytes.
    [[nodiscard]] static int Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                     const Options& options);

    // Takes the file under the name path away (a link itself, not what it leads to): 0,
    // or the errno that kept it there. A name with nothing under it, or with a folder,
    // holds no file and is no failure.
    [[nodiscard]] static int Remove(const std::filesystem::path& path);

    // 0 when path (no link) is missing or the program's user may replace it, else the errno
    // of the denial, or FileErrors::kKeptForItsOwner in a sticky folder. A file without any
    // write permission counts as protected for the superuser too.
    [[nodiscard]] static int CheckReplaceable(const std::filesystem::path& path);

    ReplacementFile() = default;
    // Closes the temporary file and, unless it was renamed, removes it.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // A new temporary file in destination's folder, with the old file's permissions
    // when there is one; 0 or errno.
    [[nodiscard]] int Create(const std::filesystem::path& destination);
    int Descriptor() const { return m_descriptor; }
    // Appends bytes to the temporary file; 0 or errno (ENOSPC for a write that takes
    // nothing).
    [[nodiscard]] int Write(std::span<const uint8_t> bytes, const WriteSome& writeSome = WriteToDescriptor);
    // Flushed to the disk when Synced, named, closed and renamed over destination; 0 or
    // errno. A large file that is replaced is let go on another thread, so the caller
    // does not wait while its blocks are given back.
    [[nodiscard]] int Commit(const std::filesystem::path& destination, Durability durability);

private:
    // Gives the nameless file a short name of its folder.
    int LinkIn();

    int m_descriptor = -1;
    std::filesystem::path m_folder;
    // The temporary file's name once it has one.
    std::filesystem::path m_name;
};
