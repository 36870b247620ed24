#include "editor/project/CFileAccess.h"

#include <cerrno>

#include "platform/sys/FileErrors.h"
#include "platform/sys/Profile.h"
#include "platform/sys/RegularFile.h"

std::u16string CFileAccess::ErrorMessage(int error, const std::filesystem::path& path)
{
    return Profile::decodeUtf8(FileErrors::Text(error, path));
}

std::u16string CFileAccess::Read(const std::filesystem::path& path, std::string& bytes, FileIdentity* identity)
{
    bytes.clear();
    const RegularFile file(path);
    if (!file.IsOpen())
        return ErrorMessage(file.Error() == EINVAL ? FileErrors::kNotARegularFile : file.Error(), path);
    if (file.Size() > kMaxReadBytes)
        return ErrorMessage(EFBIG, path);
    const std::vector<uint8_t> read = file.ReadAll(kMaxReadBytes);
    if (read.size() != file.Size())
        return ErrorMessage(EIO, path);
    bytes.assign(read.begin(), read.end());
    if (identity)
        *identity = file.Identity();
    return {};
}

std::u16string CFileAccess::Write(const std::filesystem::path& path, std::string_view bytes, Durability durability,
                                  const FileIdentity& input)
{
    const int error = Replace(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, WriteToDescriptor,
                              durability, input);
    return error ? ErrorMessage(error, path) : std::u16string();
}

int CFileAccess::Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes, const WriteSome& writeSome,
                         Durability durability, const FileIdentity& input)
{
    return ReplacementFile::Replace(path, bytes, {.input = input, .durability = durability, .writeSome = writeSome});
}
