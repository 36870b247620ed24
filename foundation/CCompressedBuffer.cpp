#include "foundation/CCompressedBuffer.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <new>

namespace {

// Set when the kept memories went with the other statics at exit: a start-up held in a
// static may still call FreeShared after that, and a compression then keeps nothing.
constinit bool g_sharedGone = false;

struct Scratch {
    // LZO1X_1_MEM_COMPRESS is pointer-sized per dictionary entry: 128 KiB on 64-bit.
    std::vector<lzo_align_t> workMemory;
    std::vector<uint8_t> output;
};

// The scratch memories not in use. A compression takes one (or makes one) and gives it
// back, so compressions on several threads run side by side and the memory is kept
// for the next picture.
struct SharedState {
    ~SharedState() { g_sharedGone = true; }

    std::mutex lock;
    std::vector<std::unique_ptr<Scratch>> idle;
};

SharedState& shared()
{
    static SharedState state;
    return state;
}

class ScratchLease {
public:
    ScratchLease()
    {
        if (g_sharedGone)
            return;
        SharedState& state = shared();
        std::lock_guard guard(state.lock);
        if (!state.idle.empty()) {
            m_scratch = std::move(state.idle.back());
            state.idle.pop_back();
        }
    }
    ~ScratchLease()
    {
        if (g_sharedGone || !m_scratch)
            return;
        SharedState& state = shared();
        std::lock_guard guard(state.lock);
        try {
            state.idle.push_back(std::move(m_scratch));
        } catch (const std::bad_alloc&) {
            // Dropped: the next compression makes another.
        }
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    // Empty when there was none to take and none could be made.
    Scratch* get()
    {
        if (!m_scratch) {
            try {
                m_scratch = std::make_unique<Scratch>();
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        }
        return m_scratch.get();
    }

private:
    std::unique_ptr<Scratch> m_scratch;
};

bool lzoReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = lzo_init() == LZO_E_OK; });
    return ready;
}

} // namespace

std::size_t CCompressedBuffer::WorstCaseSize(std::size_t length)
{
    const std::size_t extra = length / 16 + 67;
    if (length > std::numeric_limits<std::size_t>::max() - extra)
        return 0;
    return length + extra;
}

std::size_t CCompressedBuffer::ScratchSize()
{
    if (g_sharedGone)
        return 0;
    SharedState& state = shared();
    std::lock_guard guard(state.lock);
    std::size_t largest = 0;
    for (const std::unique_ptr<Scratch>& scratch : state.idle)
        largest = std::max(largest, scratch->output.size());
    return largest;
}

bool CCompressedBuffer::Compress(const void* data, std::size_t length)
{
    m_compressed = {};
    m_uncompressedSize = 0;
    if (!data || length == 0 || !lzoReady())
        return false;
    const std::size_t bound = WorstCaseSize(length);
    if (bound == 0)
        return false;

    ScratchLease lease;
    Scratch* state = lease.get();
    if (!state)
        return false;
    try {
        const std::size_t words = (LZO1X_1_MEM_COMPRESS + sizeof(lzo_align_t) - 1) / sizeof(lzo_align_t);
        if (state->workMemory.size() < words)
            state->workMemory.assign(words, lzo_align_t{});
        if (state->output.size() < bound) {
            state->output = {};
            state->output.resize(bound);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }

    lzo_uint outLength = state->output.size();
    const int result = lzo1x_1_compress(static_cast<const lzo_bytep>(data), length, state->output.data(), &outLength,
                                        state->workMemory.data());
    if (result != LZO_E_OK || outLength > state->output.size())
        return false;
    try {
        m_compressed.assign(state->output.begin(), state->output.begin() + std::ptrdiff_t(outLength));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_uncompressedSize = length;
    return true;
}

void CCompressedBuffer::FreeShared()
{
    if (g_sharedGone)
        return;
    SharedState& state = shared();
    std::lock_guard guard(state.lock);
    state.idle.clear();
}
