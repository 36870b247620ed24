#pragma once
// What one compile has converted already: picture files (page backgrounds and image
// objects) under everything their conversion depends on, and font files' bytes and CRC
// under their path, so each is converted or read once however many pages use it. With
// reuse off nothing is kept and every collector converts again; the target file is the
// same byte for byte either way. A conversion may also be pending: started elsewhere and
// taken, waiting for it, when it is first found. Pictures an object drew are kept under
// their captured pixels, so an object drawn alike on many pages is converted once. Used
// by the compiling thread only.

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "editor/document/resources/CPreparedPicture.h"

enum class ConversionReuse { On, Off };

class CConversionCache {
public:
    struct PictureKey {
        std::filesystem::path path;
        uint32_t loadFlags = 0;
        int32_t transparency = 0;
        int32_t width = 0;
        int32_t height = 0;
        int colorDepth = 32;
        uint32_t targetFlags = 0;

        auto operator<=>(const PictureKey&) const = default;
    };
    struct Picture {
        bool loaded = false;   // the file loaded and scaled; else prepared is empty
        CPreparedPicture prepared;
    };
    // A picture an object drew: its captured pixels, and their conversion, which a
    // deferred collect fills in later on any thread.
    struct DrawnPicture {
        TargetPicture::Converted captured;
        CPreparedPicture prepared;
        bool failed = false;   // its conversion ran out of memory: converted again when met
    };
    struct FontFile {
        std::vector<uint8_t> bytes;   // empty for a file that cannot be read
        uint32_t crc = 0;
    };
    // Waits for a conversion started elsewhere and returns it, or rethrows what it threw.
    using PendingPicture = std::function<std::shared_ptr<const Picture>()>;

    // Forgets every conversion; the reuse switch stays.
    void Clear();
    void SetReuse(ConversionReuse reuse);
    [[nodiscard]] bool Reuses() const { return m_reuse == ConversionReuse::On; }

    // None when the picture has not been converted in this compile, or reuse is off. A
    // pending one is waited for and kept; if it failed, its exception comes out here
    // once and the picture counts as not converted.
    [[nodiscard]] std::shared_ptr<const Picture> FindPicture(const PictureKey& key);
    void KeepPicture(const PictureKey& key, std::shared_ptr<const Picture> picture);
    // A conversion of key under way; ignored with reuse off.
    void PendPicture(const PictureKey& key, PendingPicture pending);
    // The drawn picture kept with exactly these captured pixels (crc is their CRC), none
    // when there is none or its conversion failed, or reuse is off.
    [[nodiscard]] std::shared_ptr<const DrawnPicture> FindDrawn(const TargetPicture::Converted& captured,
                                                                uint32_t crc) const;
    void KeepDrawn(uint32_t crc, std::shared_ptr<const DrawnPicture> drawn);
    [[nodiscard]] std::shared_ptr<const FontFile> FindFont(const std::filesystem::path& path) const;
    void KeepFont(const std::filesystem::path& path, std::shared_ptr<const FontFile> font);

    // Conversions kept since Clear; pending ones count once taken.
    [[nodiscard]] std::size_t PictureCount() const { return m_pictures.size(); }
    [[nodiscard]] std::size_t FontCount() const { return m_fonts.size(); }
    [[nodiscard]] std::size_t DrawnCount() const { return m_drawn.size(); }

private:
    ConversionReuse m_reuse = ConversionReuse::On;
    std::map<PictureKey, std::shared_ptr<const Picture>> m_pictures;
    std::map<PictureKey, PendingPicture> m_pending;
    std::multimap<uint32_t, std::shared_ptr<const DrawnPicture>> m_drawn;
    std::map<std::filesystem::path, std::shared_ptr<const FontFile>> m_fonts;
};
