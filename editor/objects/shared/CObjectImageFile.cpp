/*
 * Loads an object's pictures in two steps: the first Load finds the property and hands its text to
 * the second, and the second resolves that text against the project folders and decodes the file.
 * When the second Load fails, the first records the failure in the caller's list of unreadable
 * files.
 */
#include "editor/objects/shared/CObjectImageFile.h"

#include <algorithm>
#include <filesystem>

#include "editor/document/CPropertyBase.h"
#include "editor/document/CSelectable.h"
#include "editor/objects/CFileReference.h"
#include "editor/objects/shared/CUnreadablePictures.h"
#include "foundation/image/CWinFreeImage.h"

std::unique_ptr<CWinFreeImage> CObjectImageFile::Load(const CSelectable& owner, std::u16string_view category,
                                                      std::u16string_view caption, const CFileFolders& folders,
                                                      PictureAlpha alpha, int transparency,
                                                      CUnreadablePictures* unreadable)
{
    const CPropertyBase* property = owner.FindProperty(category, caption);
    if (!property)
        return nullptr;
    const std::u16string value = property->GetValueText();
    std::unique_ptr<CWinFreeImage> image = Load(value, folders, alpha, transparency);
    // Resolve runs again here because the inner Load returns only a null picture, not the path.
    // Keep drops an empty path, so a value that names no file gives no warning.
    if (!image && unreadable)
        unreadable->Keep(caption, CFileReference::Resolve(value, folders));
    return image;
}

std::unique_ptr<CWinFreeImage> CObjectImageFile::Load(std::u16string_view value, const CFileFolders& folders,
                                                      PictureAlpha alpha, int transparency)
{
    const std::filesystem::path path = CFileReference::Resolve(value, folders);
    if (path.empty())
        return nullptr;
    auto image = std::make_unique<CWinFreeImage>();
    const uint32_t flags = alpha == PictureAlpha::Premultiplied ? CWinFreeImage::LoadPremultiplied : 0u;
    // Transparency is clamped before loading, so 300 becomes 255 and -5 becomes 0.
    if (!image->Load(path, flags, std::clamp(transparency, 0, 255)))
        return nullptr;
    return image;
}
