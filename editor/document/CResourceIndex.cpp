/*
 * Records one offset per collected picture or font in m_entries, read back in order through
 * TakeNext's cursor. AppendContent reuses a written chunk of the same kind and CRC when the bytes
 * match, so equal content is written once. While deferring, entries queue in m_pending. Flush runs
 * the queued preparations, possibly in parallel, then every append in queue order.
 */
#include "editor/document/CResourceIndex.h"

#include <algorithm>
#include <limits>
#include <utility>

void CResourceIndex::Begin(int colorDepth, uint32_t targetFlags)
{
    m_entries.clear();
    // Everything from an earlier compile is dropped here, including remembered chunks and queued
    // work.
    m_cursor = 0;
    m_written.clear();
    m_conversions.Clear();
    m_pending.clear();
    m_deferring = false;
    m_colorDepth = colorDepth;
    m_targetFlags = targetFlags;
}

void CResourceIndex::Append(uint32_t offset)
{
    m_entries.push_back(offset);
}

uint32_t CResourceIndex::AppendContent(Content kind, uint32_t crc, const std::function<uint64_t()>& writeChunk)
{
    return AppendContent(kind, crc, nullptr, {}, writeChunk);
}

uint32_t CResourceIndex::AppendContent(Content kind, uint32_t crc, std::shared_ptr<const void> keeper,
                                       std::span<const uint8_t> content, const std::function<uint64_t()>& writeChunk)
{
    std::vector<Written>& sameCrc = m_written[std::make_pair(kind, crc)];
    // Several chunks may share kind and CRC; each is checked in turn.
    for (const Written& written : sameCrc) {
        // Content converted once and collected again is the very bytes written before.
        const bool same = written.content.size() == content.size()
            && (written.content.data() == content.data()
                || std::equal(written.content.begin(), written.content.end(), content.begin()));
        // Through the overload without content, both spans are empty, so any earlier chunk of that
        // kind and CRC matches.
        if (same) {
            Append(written.offset);
            return written.offset;
        }
    }
    const uint64_t offset64 = writeChunk();
    // Such a chunk has already been written but is not remembered, so later equal content is
    // written again.
    const uint32_t offset =
        offset64 > std::numeric_limits<uint32_t>::max() ? target::kNoResource : uint32_t(offset64);
    if (offset != target::kNoResource)
        sameCrc.push_back({offset, std::move(keeper), content});
    Append(offset);
    return offset;
}

uint32_t CResourceIndex::TakeNext()
{
    if (m_cursor >= m_entries.size())
        return target::kNoResource;
    return m_entries[m_cursor++];
}

std::size_t CResourceIndex::WrittenCount() const
{
    std::size_t count = 0;
    for (const auto& [key, written] : m_written)
        count += written.size();
    return count;
}

void CResourceIndex::Defer(std::function<void()> prepare, std::function<void()> append)
{
    m_pending.push_back({std::move(prepare), std::move(append)});
}

void CResourceIndex::Flush(const ParallelRun& run)
{
    m_deferring = false;
    // Deferring is cleared and the queue moved out first, so an append that checks Deferring or
    // calls Defer does not touch the list being walked.
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    std::vector<std::size_t> preparing;
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (pending[i].prepare)
            preparing.push_back(i);
    if (!preparing.empty()) {
        // Only entries with a prepare are handed to run, indexed through preparing; without run
        // they run in order on this thread.
        const auto job = [&](std::size_t k) { pending[preparing[k]].prepare(); };
        if (run)
            run(preparing.size(), job);
        else
            for (std::size_t k = 0; k < preparing.size(); ++k)
                job(k);
    }
    // Appends start only after every prepare has returned, and run in queue order, which fixes the
    // entry order and the chunk offsets.
    for (Pending& entry : pending)
        entry.append();
}
