/*
 * Wraps the platform's regular-file and replacement-file helpers into whole-file reads and writes
 * that return messages for the user. Read and Write report failure as non-empty text built by
 * ErrorMessage, while Replace returns the raw error number. PathText decodes paths the same way as
 * ErrorMessage's text, so that NamingFile can tell whether a message already names its file.
 */
#include "editor/project/CFileAccess.h"

#include <cerrno>

#include "platform/sys/FileErrors.h"
#include "platform/sys/Profile.h"
#include "platform/sys/RegularFile.h"

std::u16string CFileAccess::ErrorMessage(int error, const std::filesystem::path& path)
{
    // The platform text is decoded from UTF-8 into the editor's UTF-16 strings.
    return Profile::decodeUtf8(FileErrors::Text(error, path));
}

std::u16string CFileAccess::PathText(const std::filesystem::path& path)
{
    // Decoded as ErrorMessage decodes it, so that a message it made is found to name path.
    return Profile::decodeUtf8(path.string());
}

std::u16string CFileAccess::NamingFile(const std::filesystem::path& path, std::u16string_view message)
{
    const std::u16string file = PathText(path);
    // A plain substring search on the decoded path: a message that contains it is returned
    // unchanged, otherwise the path becomes its first line.
    if (message.find(file) != std::u16string_view::npos)
        return std::u16string(message);
    return file + u"\n" + std::u16string(message);
}

std::u16string CFileAccess::Read(const std::filesystem::path& path, std::string& bytes, FileIdentity* identity,
                                 std::uintmax_t limit)
{
    bytes.clear();
    const RegularFile file(path);
    if (!file.IsOpen())
        return ErrorMessage(file.Error() == EINVAL ? FileErrors::kNotARegularFile : file.Error(), path);
    // The size is checked before anything is allocated, so an oversized file is refused as too
    // large without being read.
    if (file.Size() > limit)
        return ErrorMessage(EFBIG, path);
    // Read in place: a project document may be large enough that a second copy matters.
    bytes.resize(std::size_t(file.Size()));
    // A short read clears bytes, so a failure never leaves partial content behind.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        bytes.clear();
        return ErrorMessage(EIO, path);
    }
    // identity is filled in only after a complete read.
    if (identity)
        *identity = file.Identity();
    return {};
}

std::u16string CFileAccess::Write(const std::filesystem::path& path, std::string_view bytes, Durability durability,
                                  const FileIdentity& input)
{
    // Write always uses the descriptor writer; only Replace lets a caller give another.
    const int error = Replace(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, WriteToDescriptor,
                              durability, input);
    return error ? ErrorMessage(error, path) : std::u16string();
}

int CFileAccess::Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes, const WriteSome& writeSome,
                         Durability durability, const FileIdentity& input)
{
    return ReplacementFile::Replace(path, bytes, {.input = input, .durability = durability, .writeSome = writeSome});
}
