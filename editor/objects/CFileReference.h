#pragma once
// Where a "relFile" value points: "%name" is a picture in the placeholders folder beside
// the program; an absolute path stays as it is; anything else lies in the project folder.

#include <filesystem>
#include <string_view>

#include "editor/objects/CFileFolders.h"

class CFileReference {
public:
    // An empty path for a value shorter than two characters, and for a relative value of
    // a project without a folder (never the working folder). Absolute here is a path
    // beginning with "/"; a drive letter ("C:...") of a document written elsewhere is
    // also taken as it stands. Either separator, "/" or "\", divides folders.
    static std::filesystem::path Resolve(std::u16string_view value, const CFileFolders& folders);
};
