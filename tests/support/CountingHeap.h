#pragma once
// The C heap through the installed-allocator interface (DMemory), counting the blocks it
// gives and takes back, and failing every allocation of failFrom bytes or more (0: none)
// as a full machine does. Safe to use from several threads.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "foundation/DMemory.h"

namespace vx::test {

class CountingHeap : public DMemory {
public:
    void* alloc(std::size_t size) override { return realloc(nullptr, size); }
    void free(void* block) override
    {
        if (block)
            ++released;
        std::free(block);
    }
    void* realloc(void* block, std::size_t size) override
    {
        const std::size_t limit = failFrom.load(std::memory_order_relaxed);
        if (limit != 0 && size >= limit)
            return nullptr;
        void* moved = std::realloc(block, size == 0 ? 1 : size);
        if (moved && !block)
            ++taken;
        return moved;
    }
    void* allocZeroed(std::size_t count, std::size_t size) override
    {
        const std::size_t limit = failFrom.load(std::memory_order_relaxed);
        if (limit != 0 && size != 0 && count >= (limit + size - 1) / size)
            return nullptr;
        void* block = std::calloc(count, size);
        if (block)
            ++taken;
        return block;
    }
    void zero(void* block, std::size_t size) override { std::memset(block, 0, size); }
    void copy(void* destination, const void* source, std::size_t size) override { std::memcpy(destination, source, size); }
    int compare(const void* a, const void* b, std::size_t size) override { return std::memcmp(a, b, size); }
    std::size_t blockSize(const void*) const override { return 0; }

    std::atomic<std::size_t> failFrom{0};
    std::atomic<int> taken{0};
    std::atomic<int> released{0};
};

} // namespace vx::test
