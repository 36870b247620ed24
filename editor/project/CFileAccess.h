#pragma once
// Whole-file reads and writes for the project's files, with the class library's file
// error messages. A write replaces the destination whole or not at all (ReplacementFile):
// a failed write keeps the old file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/sys/FileIdentity.h"
#include "platform/sys/ReplacementFile.h"

namespace CFileAccess {

// Larger side files (tags files, presets) are refused: none of them is ever that big. A
// project document gives its own, larger bound.
inline constexpr std::uintmax_t kMaxReadBytes = 64u << 20;

using Durability = ReplacementFile::Durability;
using WriteSome = ReplacementFile::WriteSome;

// An empty text on success, else the message to show; a file larger than limit is
// "too large". identity, when given, receives which file was read.
std::u16string Read(const std::filesystem::path& path, std::string& bytes, FileIdentity* identity = nullptr,
                    std::uintmax_t limit = kMaxReadBytes);
// input: the file being read, which is refused as the destination.
std::u16string Write(const std::filesystem::path& path, std::string_view bytes,
                     Durability durability = Durability::Synced, const FileIdentity& input = {});

inline ssize_t WriteToDescriptor(int descriptor, std::span<const uint8_t> bytes)
{
    return ReplacementFile::WriteToDescriptor(descriptor, bytes);
}

// Replaces the file at path (the file its links lead to) by bytes as a whole: 0, or the
// errno value or refusal (FileErrors) of the failure, which keeps the old file.
int Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes,
            const WriteSome& writeSome = WriteToDescriptor, Durability durability = Durability::Synced,
            const FileIdentity& input = {});

// The message for an errno value or a refusal about path.
std::u16string ErrorMessage(int error, const std::filesystem::path& path);
// path as the messages give it.
std::u16string PathText(const std::filesystem::path& path);
// message as it names path: unchanged when it does already, else after a line with the
// path (the shared texts of a full disk, or of a file that does not parse, name no file).
std::u16string NamingFile(const std::filesystem::path& path, std::u16string_view message);

} // namespace CFileAccess
