/*
 * Keeps one compile's conversions in four maps, each filled only while reuse is on: finished
 * pictures by key, pending picture conversions, drawn pictures under the CRC of their captured
 * pixels, and font files by path. A pending conversion is removed from its map on its first
 * lookup, waited for, and its result moved into the finished map. Drawn pictures are matched by
 * comparing every field and byte, not by CRC alone. Turning reuse off empties all four maps.
 */
#include "editor/document/resources/CConversionCache.h"

#include <utility>

void CConversionCache::Clear()
{
    m_pictures.clear();
    m_pending.clear();
    m_drawn.clear();
    m_fonts.clear();
}

void CConversionCache::SetReuse(ConversionReuse reuse)
{
    m_reuse = reuse;
    if (reuse == ConversionReuse::Off)
        Clear();
}

std::shared_ptr<const CConversionCache::Picture> CConversionCache::FindPicture(const PictureKey& key)
{
    if (const auto found = m_pictures.find(key); found != m_pictures.end())
        return found->second;
    const auto pending = m_pending.find(key);
    if (pending == m_pending.end())
        return nullptr;
    // Taken out first: a conversion that threw is not waited for again, the next user converts anew.
    const PendingPicture take = std::move(pending->second);
    m_pending.erase(pending);
    // A pending entry exists only while reuse is on, since PendPicture ignores any other case; a
    // null result is still dropped by KeepPicture and returned as is.
    std::shared_ptr<const Picture> picture = take();
    KeepPicture(key, picture);
    return picture;
}

void CConversionCache::KeepPicture(const PictureKey& key, std::shared_ptr<const Picture> picture)
{
    if (Reuses() && picture)
        m_pictures.insert_or_assign(key, std::move(picture));
}

void CConversionCache::PendPicture(const PictureKey& key, PendingPicture pending)
{
    if (Reuses() && pending)
        m_pending.insert_or_assign(key, std::move(pending));
}

std::shared_ptr<const CConversionCache::DrawnPicture>
CConversionCache::FindDrawn(const TargetPicture::Converted& captured, uint32_t crc) const
{
    // Different pixels can share a CRC, so every entry under crc is compared by sizes, format and
    // each pixel byte; entries whose conversion failed are passed over, so those pixels are
    // converted again.
    const auto [first, last] = m_drawn.equal_range(crc);
    for (auto it = first; it != last; ++it) {
        const TargetPicture::Converted& kept = it->second->captured;
        if (!it->second->failed && kept.width == captured.width && kept.height == captured.height
            && kept.pitch == captured.pitch && kept.pixelFormat == captured.pixelFormat && kept.pixels == captured.pixels)
            return it->second;
    }
    return nullptr;
}

void CConversionCache::KeepDrawn(uint32_t crc, std::shared_ptr<const DrawnPicture> drawn)
{
    // A multimap: keeping twice under one CRC stores both entries, and FindDrawn returns the first
    // in that range that matches and has not failed.
    if (Reuses() && drawn)
        m_drawn.emplace(crc, std::move(drawn));
}

std::shared_ptr<const CConversionCache::FontFile> CConversionCache::FindFont(const std::filesystem::path& path) const
{
    const auto found = m_fonts.find(path);
    // Found regardless of the reuse switch, but with reuse off nothing was kept, so the result is
    // null.
    return found == m_fonts.end() ? nullptr : found->second;
}

void CConversionCache::KeepFont(const std::filesystem::path& path, std::shared_ptr<const FontFile> font)
{
    if (Reuses() && font)
        m_fonts.insert_or_assign(path, std::move(font));
}
