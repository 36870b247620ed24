#pragma once
// Loading the picture a "relFile" property names, resolved against the folders of the
// project the object belongs to (CFileReference): a value shorter than two characters,
// or a relative one of a project without a folder, names none.

#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/objects/CFileFolders.h"
#include "editor/objects/shared/CObjectPicture.h"

class CSelectable;
class CUnreadablePictures;
class CWinFreeImage;

class CObjectImageFile {
public:
    // The picture of the "relFile" property category/caption, 32-bit, premultiplied when
    // alpha asks, its alpha scaled by transparency 0..255; none when the property is
    // missing, names no file or the file does not load. A file that does not load is
    // kept in unreadable, when given, for the compile's warning.
    static std::unique_ptr<CWinFreeImage> Load(const CSelectable& owner, std::u16string_view category,
                                               std::u16string_view caption, const CFileFolders& folders,
                                               PictureAlpha alpha, int transparency,
                                               CUnreadablePictures* unreadable = nullptr);
    static std::unique_ptr<CWinFreeImage> Load(std::u16string_view value, const CFileFolders& folders,
                                               PictureAlpha alpha, int transparency);
};
