// The block a target file is assembled in: it keeps every byte while it grows past its
// steps, and it gives its memory back where it took it.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "foundation/DByteBuffer.h"
#include "foundation/DMemory.h"
#include "foundation/DMemoryStream.h"
#include "tests/support/CountingHeap.h"
#include "tests/support/TestEnvironment.h"

namespace {

using vx::test::CountingHeap;

// Installed while it lives.
class InstalledHeap {
public:
    // The constructor installs the counting heap as the global allocator and the destructor sets
    // the global back to null, so the heap is cleared from the global even when an ASSERT leaves
    // the test early.
    InstalledHeap() { DMemory::setGlobal(&heap); }
    ~InstalledHeap() { DMemory::setGlobal(nullptr); }
    InstalledHeap(const InstalledHeap&) = delete;
    InstalledHeap& operator=(const InstalledHeap&) = delete;
    CountingHeap heap;
};

} // namespace

TEST(DByteBuffer, WritesOfEverySizeAcrossManyGrowthStepsKeepEveryByte)
{
    // Pieces that straddle the 1, 2, 4 and 8 MiB steps, with a rewrite behind the end.
    const std::vector<uint8_t> source = vx::test::patternBytes(9u << 20, 7);
    // The index wraps with i % 8 over these sizes, and std::min cuts the last piece to what is
    // left of the 9 MiB source.
    const std::size_t pieces[] = {1, 3, 4093, 65536, 1u << 20, 12345, (3u << 20) + 5, 17};
    DMemoryStream stream;
    std::size_t at = 0;
    for (std::size_t i = 0; at < source.size(); ++i) {
        const std::size_t length = std::min(pieces[i % std::size(pieces)], source.size() - at);
        ASSERT_TRUE(stream.write(source.data() + at, length));
        at += length;
    }
    // Seeking to kGrowthStep - 2 makes the 4-byte patch cross the first growth boundary, and the
    // same four bytes are copied into the expected vector.
    ASSERT_TRUE(stream.seek(DByteBuffer::kGrowthStep - 2));
    const uint8_t patch[4] = {0xA1, 0xA2, 0xA3, 0xA4};
    ASSERT_TRUE(stream.write(patch, sizeof patch));
    std::vector<uint8_t> expected = source;
    std::memcpy(expected.data() + DByteBuffer::kGrowthStep - 2, patch, sizeof patch);

    // take hands the whole buffer out of the stream, which must then be empty.
    const DByteBuffer bytes = stream.take();
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(std::memcmp(bytes.data(), expected.data(), expected.size()), 0);
    EXPECT_EQ(stream.size(), 0u);
}

TEST(DByteBuffer, CopiesAreEqualAndIndependentMovesLeaveTheSourceEmpty)
{
    const std::vector<uint8_t> source = vx::test::patternBytes(100000, 3);
    DByteBuffer original(source);
    DByteBuffer copy = original;
    EXPECT_TRUE(copy == original);
    // Flipping byte 5 of the copy must leave the original as it was, so each copy holds its own
    // bytes.
    copy[5] ^= 0xFF;
    EXPECT_FALSE(copy == original);
    EXPECT_EQ(original[5], source[5]);

    DByteBuffer moved = std::move(original);
    EXPECT_TRUE(original.empty());
    EXPECT_EQ(original.data(), nullptr);
    EXPECT_EQ(std::memcmp(moved.data(), source.data(), source.size()), 0);
    moved = std::move(copy);
    EXPECT_EQ(moved.size(), source.size());
    EXPECT_TRUE(DByteBuffer() == DByteBuffer(std::span<const uint8_t>()));
}

TEST(DByteBuffer, ABlockGoesBackToTheAllocatorItCameFromEvenOnceThatIsRemoved)
{
    const std::vector<uint8_t> source = vx::test::patternBytes(3u << 20, 9);
    CountingHeap heap;
    std::optional<DByteBuffer> taken;
    // The heap is global only while taken is built, so that block counts one allocation and pages
    // comes from elsewhere; clearing pages must not add to released, but resetting taken must,
    // although the heap is no longer global.
    DMemory::setGlobal(&heap);
    taken.emplace(source);
    DMemory::setGlobal(nullptr);
    EXPECT_EQ(heap.taken, 1);

    DByteBuffer pages(source);
    EXPECT_TRUE(pages == *taken);
    pages.clear();
    EXPECT_EQ(heap.released, 0);
    taken.reset();
    EXPECT_EQ(heap.released, 1);
}

TEST(DByteBuffer, AFailedGrowthKeepsTheBytesAndTheStreamThrowsAsAContainerWould)
{
    InstalledHeap installed;
    const std::vector<uint8_t> source = vx::test::patternBytes(DByteBuffer::kGrowthStep, 1);
    DByteBuffer bytes(source);
    // Growing one byte past a full step must fail once failFrom is twice the step, and the bytes
    // must survive.
    installed.heap.failFrom = 2 * DByteBuffer::kGrowthStep;
    EXPECT_FALSE(bytes.resize(source.size() + 1));
    ASSERT_EQ(bytes.size(), source.size());
    EXPECT_EQ(std::memcmp(bytes.data(), source.data(), source.size()), 0);

    DMemoryStream stream(std::move(bytes));
    ASSERT_TRUE(stream.seek(stream.size()));
    // The stream reports the same failure by throwing std::bad_alloc, and its size stays
    // unchanged.
    EXPECT_THROW((void)stream.write(source.data(), 1), std::bad_alloc);
    EXPECT_EQ(stream.size(), source.size());
}
