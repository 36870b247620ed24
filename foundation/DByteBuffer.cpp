/*
 * Keeps one growing block, which comes through DMemory::global() when that gives an allocator at
 * the block's first allocation and from mapped pages when it gives null. The block goes back to
 * the source recorded in m_allocator. resize grows the capacity and prefaults pages ahead of the
 * write end, keeping m_size within m_faulted within m_capacity.
 */
#include "foundation/DByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/DMemory.h"
#include "platform/sys/Pages.h"

namespace {

// Pages are faulted in ahead of the end by as much as is held, within these bounds.
constexpr std::size_t kFaultAheadLeast = 64u << 10;
constexpr std::size_t kFaultAheadMost = 4u << 20;

} // namespace

DByteBuffer::DByteBuffer(std::span<const uint8_t> bytes)
{
    // Throws on failure, since a constructor cannot return resize's false.
    if (!resize(bytes.size()))
        throw std::bad_alloc();
    if (!bytes.empty())
        std::memcpy(m_block, bytes.data(), bytes.size());
}

DByteBuffer::DByteBuffer(const DByteBuffer& other) : DByteBuffer(std::span<const uint8_t>(other)) {}

DByteBuffer& DByteBuffer::operator=(const DByteBuffer& other)
{
    // Builds the copy first and then moves it in, so a failed allocation throws before this buffer
    // is touched.
    if (this != &other)
        *this = DByteBuffer(other);
    return *this;
}

DByteBuffer::DByteBuffer(DByteBuffer&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_faulted(std::exchange(other.m_faulted, 0)),
      m_allocator(other.m_allocator)
{
}

DByteBuffer& DByteBuffer::operator=(DByteBuffer&& other) noexcept
{
    if (this != &other) {
        // This buffer's own block goes back to its own source before the other's block is taken.
        clear();
        m_block = std::exchange(other.m_block, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_faulted = std::exchange(other.m_faulted, 0);
        m_allocator = other.m_allocator;
    }
    return *this;
}

DByteBuffer::~DByteBuffer()
{
    clear();
}

bool DByteBuffer::resize(std::size_t size)
{
    if (size > m_capacity) {
        // Rounds up to whole growth steps: 1 byte needs 1 step and 1 MiB plus 1 byte needs 2. The
        // check below keeps steps * kGrowthStep from overflowing.
        const std::size_t steps = size / kGrowthStep + (size % kGrowthStep != 0);
        if (steps > SIZE_MAX / kGrowthStep)
            return false;
        // Capacity at least doubles, so steady growth costs few remaps. Example: with 3 MiB held
        // and 3.5 MiB asked, steps give 4 MiB against 6 MiB doubled, so 6 MiB is taken.
        const std::size_t doubled = m_capacity > SIZE_MAX / 2 ? m_capacity : m_capacity * 2;
        const std::size_t capacity = std::max(steps * kGrowthStep, doubled);
        // The source is chosen only for a new block; a live block keeps growing through the source
        // it came from.
        if (!m_block)
            m_allocator = DMemory::global();
        void* block = nullptr;
        if (m_allocator)
            block = m_allocator->realloc(m_block, capacity);
        else
            block = m_block ? Pages::remap(m_block, m_capacity, capacity) : Pages::map(capacity);
        if (!block)
            return false;
        m_block = static_cast<uint8_t*>(block);
        m_capacity = capacity;
        // A moved block keeps only what was held for certain.
        m_faulted = std::min(m_faulted, m_size);
    }
    // Example: from empty, size 100 gets a 1 MiB block and ahead clamps to 64 KiB, so the first
    // 65,636 bytes are prefaulted. Size 3 MiB would prefault up to its 3 MiB capacity.
    if (size > m_faulted) {
        const std::size_t ahead = std::clamp(size, kFaultAheadLeast, kFaultAheadMost);
        const std::size_t until = std::min(m_capacity, size + ahead);
        Pages::prefaultForWriting(m_block + m_faulted, until - m_faulted);
        m_faulted = until;
    }
    m_size = size;
    return true;
}

void DByteBuffer::clear()
{
    if (!m_block)
        return;
    if (m_allocator)
        m_allocator->free(m_block);
    else
        Pages::unmap(m_block, m_capacity);
    m_block = nullptr;
    m_size = m_capacity = m_faulted = 0;
}

bool operator==(const DByteBuffer& a, const DByteBuffer& b)
{
    // The empty case skips memcmp, whose pointers may be null for an empty buffer.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}
