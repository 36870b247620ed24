#include "editor/document/resources/CConversionCache.h"

#include <utility>

void CConversionCache::Clear()
{
    m_pictures.clear();
    m_fonts.clear();
}

void CConversionCache::SetReuse(ConversionReuse reuse)
{
    m_reuse = reuse;
    if (reuse == ConversionReuse::Off)
        Clear();
}

std::shared_ptr<const CConversionCache::Picture> CConversionCache::FindPicture(const PictureKey& key) const
{
    const auto found = m_pictures.find(key);
    return found == m_pictures.end() ? nullptr : found->second;
}

void CConversionCache::KeepPicture(const PictureKey& key, std::shared_ptr<const Picture> picture)
{
    if (Reuses() && picture)
        m_pictures.insert_or_assign(key, std::move(picture));
}

std::shared_ptr<const CConversionCache::FontFile> CConversionCache::FindFont(const std::filesystem::path& path) const
{
    const auto found = m_fonts.find(path);
    return found == m_fonts.end() ? nullptr : found->second;
}

void CConversionCache::KeepFont(const std::filesystem::path& path, std::shared_ptr<const FontFile> font)
{
    if (Reuses() && font)
        m_fonts.insert_or_assign(path, std::move(font));
}
