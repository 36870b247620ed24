#include "editor/project/CFileAccess.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <iterator>
#include <unistd.h>

#include "editor/project/CReplacementFile.h"
#include "platform/sys/Profile.h"

namespace {

std::u16string withPath(std::u16string_view form, const std::filesystem::path& path)
{
    std::u16string text(form);
    const std::size_t at = text.find(u"%1");
    if (at != std::u16string::npos)
        text.replace(at, 2, Profile::decodeUtf8(path.string()));
    return text;
}

} // namespace

std::u16string CFileAccess::ErrorMessage(int error, const std::filesystem::path& path)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return withPath(u"%1 was not found.", path);
    case EACCES:
    case EPERM:
    case EROFS: return withPath(u"Access to %1 was denied.", path);
    case ENOSPC:
    case EDQUOT: return u"There is not enough space on the disk.";
    case EFBIG: return withPath(u"%1 is too large.", path);
    default: return withPath(u"An unexpected error occurred while accessing %1.", path);
    }
}

std::u16string CFileAccess::Read(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return ErrorMessage(error.value(), path);
    if (size > kMaxReadBytes)
        return ErrorMessage(EFBIG, path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ErrorMessage(errno ? errno : EACCES, path);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return ErrorMessage(EIO, path);
    return {};
}

std::u16string CFileAccess::Write(const std::filesystem::path& path, std::string_view bytes, Durability durability)
{
    const int error =
        Replace(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, WriteToDescriptor, durability);
    return error ? ErrorMessage(error, path) : std::u16string();
}

ssize_t CFileAccess::WriteToDescriptor(int descriptor, std::span<const uint8_t> bytes)
{
    return ::write(descriptor, bytes.data(), bytes.size());
}

int CFileAccess::Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes, const WriteSome& writeSome,
                         Durability durability)
{
    // A link stays a link: the file it leads to is the one replaced.
    std::error_code linkError;
    std::filesystem::path destination = path;
    if (std::filesystem::symlink_status(path, linkError).type() == std::filesystem::file_type::symlink) {
        destination = std::filesystem::weakly_canonical(path, linkError);
        if (linkError)
            return linkError.value();
    }
    CReplacementFile temporary;
    if (const int error = temporary.Create(destination))
        return error;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = writeSome(temporary.Descriptor(), bytes.subspan(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += std::size_t(written);
    }
    if (const int error = temporary.Close(durability))
        return error;
    return temporary.RenameOver(destination);
}
