#pragma once
// For the test programs that link vx_failing_allocator, which replaces the global
// allocation functions: while a FailingAllocations lives, every allocation of its size or
// more fails as on a full machine, through operator new (std::bad_alloc) and through the
// installed allocator (DMemory) alike.

#include <cstddef>

#include "tests/support/CountingHeap.h"

namespace vx::test {

class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t size);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // The installed allocator while it lives.
    static CountingHeap& Heap();
};

} // namespace vx::test
