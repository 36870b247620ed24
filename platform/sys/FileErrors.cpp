/*
 * Maps a status to the fixed text around a path. formOf picks the part before and after the path
 * for each errno value or writer refusal, and falls back to an unexpected-error form for the rest.
 * Text joins the parts around the path, and KnownCause tells whether the form chosen was that
 * fallback.
 */
#include "platform/sys/FileErrors.h"

#include <cerrno>
#include <string_view>

namespace {

// The part before and after the path; the path is left out when both are empty.
struct Form {
    std::string_view before;
    std::string_view after;
};

constexpr Form kUnexpected{"An unexpected error occurred while accessing ", "."};

Form formOf(int status)
{
    switch (status) {
    case FileErrors::kIsTheInput: return {"", " is the project being compiled."};
    case FileErrors::kNotARegularFile: return {"", " is not a regular file."};
    case ENOENT: return {"", " was not found."};
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG: return {"", " contains an incorrect path."};
    case FileErrors::kKeptForItsOwner:
    case EACCES:
    case EPERM:
    case EROFS: return {"Access to ", " was denied."};
    case ENOSPC:
    case EDQUOT: return {"There is not enough space on the disk.", ""};
    case EFBIG: return {"", " is too large."};
    case EMFILE:
    case ENFILE: return {"Could not open ", " because there are too many open files."};
    case EIO: return {"A hardware I/O error was reported while accessing ", "."};
    default: return kUnexpected;
    }
}

} // namespace

std::string FileErrors::Text(int status, const std::filesystem::path& path)
{
    const Form form = formOf(status);
    // An empty after part marks a text that leaves out the path, as for ENOSPC and EDQUOT.
    if (form.after.empty())
        return std::string(form.before);
    return std::string(form.before) + path.string() + std::string(form.after);
}

bool FileErrors::KnownCause(int status)
{
    // The forms are compared by their text, and only the fallback uses this before part.
    return formOf(status).before != kUnexpected.before;
}
