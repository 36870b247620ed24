#pragma once
// Bytes in one block that grows at its end without copying what it holds: the block is
// whole pages that are remapped as it grows, and the pages about to be written are
// faulted in in batches. A compile's target file is assembled in one. Where an
// allocator is installed (the engine's, a test's) the block is taken through it.

#include <cstddef>
#include <cstdint>
#include <span>

class DMemory;

class DByteBuffer {
public:
    // Room is taken in steps of this many bytes at least, and at least doubled.
    static constexpr std::size_t kGrowthStep = 1u << 20;

    DByteBuffer() = default;
    explicit DByteBuffer(std::span<const uint8_t> bytes);
    DByteBuffer(const DByteBuffer& other);
    DByteBuffer& operator=(const DByteBuffer& other);
    DByteBuffer(DByteBuffer&& other) noexcept;
    DByteBuffer& operator=(DByteBuffer&& other) noexcept;
    ~DByteBuffer();

    [[nodiscard]] uint8_t* data() { return m_block; }
    [[nodiscard]] const uint8_t* data() const { return m_block; }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] uint8_t* begin() { return m_block; }
    [[nodiscard]] uint8_t* end() { return m_block + m_size; }
    [[nodiscard]] const uint8_t* begin() const { return m_block; }
    [[nodiscard]] const uint8_t* end() const { return m_block + m_size; }
    [[nodiscard]] uint8_t& operator[](std::size_t at) { return m_block[at]; }
    [[nodiscard]] uint8_t operator[](std::size_t at) const { return m_block[at]; }

    // New bytes are not zeroed. False, with nothing changed, when the memory cannot be had.
    [[nodiscard]] bool resize(std::size_t size);
    // Gives the memory back.
    void clear();

    friend bool operator==(const DByteBuffer& a, const DByteBuffer& b);

private:
    uint8_t* m_block = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    // Bytes from the start whose pages are known to be in place.
    std::size_t m_faulted = 0;
    // The allocator the block came from, so it goes back there (an installed allocator
    // outlives the blocks it gives); null for pages.
    DMemory* m_allocator = nullptr;
};
