#pragma once
// What one compile knows about the pictures and fonts it has written: the resource
// index list (one chunk offset, or 0, per collected image or font, in collection order)
// with the cursor through which objects take the entries back while they are compiled,
// and which content is in the file already, so that equal content is written once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "editor/document/resources/CConversionCache.h"
#include "foundation/target/TargetFormat.h"

class CResourceIndex {
public:
    // Images and fonts are kept apart, so a font can never be answered by a picture
    // whose CRC happens to be equal.
    enum class Content { Image, Font };

    // Empties the list, its cursor, the content map and the kept conversions, and sets the colour depth and
    // target flags every picture of this compile is converted and stored with (equal
    // CRCs only mean equal pictures under one conversion).
    void Begin(int colorDepth, uint32_t targetFlags);

    int ColorDepth() const { return m_colorDepth; }
    uint32_t TargetFlags() const { return m_targetFlags; }

    // An entry of its own: 0 for a picture or font that does not exist.
    void Append(uint32_t offset);
    // Appends the offset of the chunk already holding content with this CRC; otherwise
    // calls writeChunk, which writes it and gives its absolute offset, remembers and
    // appends that. An offset beyond 32 bits cannot be referred to and appends 0.
    uint32_t AppendContent(Content kind, uint32_t crc, const std::function<uint64_t()>& writeChunk);
    // The same, where a chunk counts as equal only when the bytes its CRC covered, content,
    // are equal in length and in every byte: two pictures may share a CRC. The bytes are
    // compared later where they lie, kept alive by keeper (none where the caller keeps
    // them for the whole compile).
    uint32_t AppendContent(Content kind, uint32_t crc, std::shared_ptr<const void> keeper,
                           std::span<const uint8_t> content, const std::function<uint64_t()>& writeChunk);

    // Runs job(0) .. job(count - 1), in any order and on any threads, and returns when
    // all have run.
    using ParallelRun = std::function<void(std::size_t count, const std::function<void(std::size_t)>& job)>;
    // From here to Flush the collectors queue their entries: a picture's costly
    // preparation and its append, or the append alone. Flush prepares the queued
    // pictures through run, then appends every entry in the order it was queued, writing
    // the chunks as collecting would have written them at once: the file is the same.
    void BeginDeferring() { m_deferring = true; }
    [[nodiscard]] bool Deferring() const { return m_deferring; }
    void Defer(std::function<void()> prepare, std::function<void()> append);
    void Flush(const ParallelRun& run);
    // Entries appended and queued.
    [[nodiscard]] std::size_t CollectedCount() const { return m_entries.size() + m_pending.size(); }

    // The next entry in collection order; 0 once every entry has been taken, so a
    // compile that takes more than it collected refers to nothing instead of reading on.
    uint32_t TakeNext();

    // The pictures and font files this compile has converted; the collectors look here first.
    CConversionCache& Conversions() { return m_conversions; }

    std::span<const uint32_t> Entries() const { return m_entries; }
    std::size_t Cursor() const { return m_cursor; }
    // Chunks written through AppendContent since Begin.
    std::size_t WrittenCount() const;

private:
    std::vector<uint32_t> m_entries;
    std::size_t m_cursor = 0;
    struct Written {
        uint32_t offset;
        std::shared_ptr<const void> keeper;
        std::span<const uint8_t> content;   // empty where only the CRC was compared
    };
    std::map<std::pair<Content, uint32_t>, std::vector<Written>> m_written;
    CConversionCache m_conversions;
    struct Pending {
        std::function<void()> prepare;   // none for an entry with nothing to prepare
        std::function<void()> append;
    };
    std::vector<Pending> m_pending;
    bool m_deferring = false;
    int m_colorDepth = 32;
    uint32_t m_targetFlags = target::kTargetFlagsDefault;
};
