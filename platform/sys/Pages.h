#pragma once
// Blocks of whole pages straight from the kernel, for memory that grows large: such a
// block grows by remapping its pages, never by copying them, whatever the C heap's
// thresholds are at the time.

#include <cstddef>

namespace Pages {

// A block of at least length bytes, or null when there is no memory.
void* map(std::size_t length);
// The block grown or shrunk to length bytes, perhaps at another address, or null (the
// old block then stays as it was).
void* remap(void* block, std::size_t oldLength, std::size_t length);
void unmap(void* block, std::size_t length);

// Fresh memory is otherwise given its pages one fault at a time as it is first
// written; asking for a whole range at once costs the kernel a fraction of that. Only
// a hint: where the kernel cannot, the pages still come on first write.
void prefaultForWriting(void* begin, std::size_t length);

} // namespace Pages
