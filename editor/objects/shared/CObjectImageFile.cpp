#include "editor/objects/shared/CObjectImageFile.h"

#include <algorithm>
#include <filesystem>

#include "editor/document/CPropertyBase.h"
#include "editor/document/CSelectable.h"
#include "editor/objects/CFileReference.h"
#include "foundation/image/CWinFreeImage.h"

std::unique_ptr<CWinFreeImage> CObjectImageFile::Load(const CSelectable& owner, std::u16string_view category,
                                                      std::u16string_view caption, const CFileFolders& folders,
                                                      PictureAlpha alpha, int transparency)
{
    const CPropertyBase* property = owner.FindProperty(category, caption);
    return property ? Load(property->GetValueText(), folders, alpha, transparency) : nullptr;
}

std::unique_ptr<CWinFreeImage> CObjectImageFile::Load(std::u16string_view value, const CFileFolders& folders,
                                                      PictureAlpha alpha, int transparency)
{
    const std::filesystem::path path = CFileReference::Resolve(value, folders);
    if (path.empty())
        return nullptr;
    auto image = std::make_unique<CWinFreeImage>();
    const uint32_t flags = alpha == PictureAlpha::Premultiplied ? CWinFreeImage::LoadPremultiplied : 0u;
    if (!image->Load(path, flags, std::clamp(transparency, 0, 255)))
        return nullptr;
    return image;
}
