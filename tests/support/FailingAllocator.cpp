/*
 * Replaces every global operator new and delete in the test program. Allocations go to malloc, or
 * to aligned_alloc for over-aligned types, and any request of at least the shared limit fails: the
 * nothrow forms return null and the others throw std::bad_alloc. FailingAllocations sets that
 * limit, gives the same limit to a CountingHeap and installs that heap as the DMemory global
 * allocator, then undoes both on destruction.
 */
#include "tests/support/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "foundation/DMemory.h"

namespace {

// 0: nothing fails.
std::atomic<std::size_t> g_failFrom{0};

void* allocate(std::size_t size, std::size_t alignment)
{
    const std::size_t limit = g_failFrom.load(std::memory_order_relaxed);
    // The limit is checked before a zero size is rounded up, so a zero-byte request never fails:
    // with a limit of 16, new of 0 bytes gets malloc(1).
    if (limit != 0 && size >= limit)
        return nullptr;
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes at alignment 64
    // becomes (100 + 63) / 64 * 64 = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment)
{
    if (void* memory = allocate(size, alignment))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateOrThrow(size, std::size_t(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateOrThrow(size, std::size_t(alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, std::size_t(alignment));
}
// Each form frees with std::free, which takes blocks from malloc and aligned_alloc alike, so the
// passed size and alignment are not needed.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace vx::test {

namespace {

// Outlives every block taken through it, as an installed allocator does.
CountingHeap g_heap;

} // namespace

FailingAllocations::FailingAllocations(std::size_t size)
{
    g_failFrom = size;
    g_heap.failFrom = size;
    DMemory::setGlobal(&g_heap);
}

FailingAllocations::~FailingAllocations()
{
    DMemory::setGlobal(nullptr);
    g_heap.failFrom = 0;
    g_failFrom = 0;
}

// The heap's taken and released counts are never reset here, so they add up across every
// FailingAllocations.
CountingHeap& FailingAllocations::Heap() { return g_heap; }

} // namespace vx::test
