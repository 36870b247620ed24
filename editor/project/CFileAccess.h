#pragma once
// Whole-file reads and writes for the project's side files, with the class library's
// file error messages. A write goes to a temporary file beside the destination and is
// renamed over it only when complete, so a failed write keeps the old file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "editor/project/CReplacementFile.h"

namespace CFileAccess {

// Larger side files are refused: none of them is ever that big.
inline constexpr std::uintmax_t kMaxReadBytes = 64u << 20;

// A file that any compile makes again is written Cached: not waited for until it is on
// the disk.
using Durability = CReplacementFile::Durability;

// An empty text on success, else the message to show.
std::u16string Read(const std::filesystem::path& path, std::string& bytes);
std::u16string Write(const std::filesystem::path& path, std::string_view bytes,
                     Durability durability = Durability::Synced);

// Writes up to bytes.size() bytes to an open descriptor: the count written, or -1 with
// errno set.
using WriteSome = std::function<ssize_t(int descriptor, std::span<const uint8_t> bytes)>;
ssize_t WriteToDescriptor(int descriptor, std::span<const uint8_t> bytes);

// Replaces the file at path (the file a link leads to) by bytes as a whole, through a
// temporary file beside it; 0, or the errno value of the failure, which keeps the old file.
// A destination the user may not write is never replaced.
int Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes,
            const WriteSome& writeSome = WriteToDescriptor, Durability durability = Durability::Synced);

// The message for an errno value about path.
std::u16string ErrorMessage(int error, const std::filesystem::path& path);

} // namespace CFileAccess
