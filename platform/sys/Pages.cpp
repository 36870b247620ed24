#include "platform/sys/Pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace Pages {

namespace {

uintptr_t pageSize()
{
    static const uintptr_t size = uintptr_t(sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

void* map(std::size_t length)
{
    void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void* remap(void* block, std::size_t oldLength, std::size_t length)
{
    void* moved = mremap(block, oldLength, length, MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : moved;
}

void unmap(void* block, std::size_t length)
{
    if (block)
        munmap(block, length);
}

void prefaultForWriting(void* begin, std::size_t length)
{
    const uintptr_t page = pageSize();
    // Only whole pages inside the range: a page shared with memory before or after it
    // is left to fault as usual.
    const uintptr_t first = (uintptr_t(begin) + page - 1) & ~(page - 1);
    const uintptr_t last = (uintptr_t(begin) + length) & ~(page - 1);
    if (last > first)
        (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

} // namespace Pages
