/*
 * Turns a stored file value into a path, joining "%name" to the placeholders folder and any other
 * relative value to the project folder, with "\" turned into "/".
 */
#include "editor/objects/CFileReference.h"

#include <string>

#include "foundation/TextHelpers.h"

namespace {

// Documents from Windows write "\" between folders.
std::filesystem::path portable(std::u16string_view value)
{
    std::string path = wideToUtf8(value);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

} // namespace

std::filesystem::path CFileReference::Resolve(std::u16string_view value, const CFileFolders& folders)
{
    // The tests below read value[0] and value[1]. For example, with project "/p" the value
    // "img\x.png" gives "/p/img/x.png".
    if (value.size() < 2)
        return {};
    if (value[0] == u'%')
        return folders.placeholders.empty() ? std::filesystem::path() : folders.placeholders / portable(value.substr(1));
    if (value[0] == u'/' || value[1] == u':')
        return portable(value);
    if (folders.project.empty())
        return {};
    return folders.project / portable(value);
}
