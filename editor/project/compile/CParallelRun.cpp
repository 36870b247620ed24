#include "editor/project/compile/CParallelRun.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

// Debian's libtbb is not built for ThreadSanitizer, so the hand-over of jobs through its
// task queues is invisible to it. This file is compiled without instrumentation (TBB's
// inline scheduler code would be reported against its own library) and tells
// ThreadSanitizer of the hand-over instead: what comes before Run happens before every
// job, and every job before Run returns. The jobs live in instrumented code and stay
// checked. Outside a ThreadSanitizer build the hooks are absent (weak, null).
extern "C" {
void __tsan_acquire(void* address) __attribute__((weak));
void __tsan_release(void* address) __attribute__((weak));
}

namespace {

void acquire(void* address)
{
    if (__tsan_acquire)
        __tsan_acquire(address);
}

void release(void* address)
{
    if (__tsan_release)
        __tsan_release(address);
}

} // namespace

struct CParallelRun::Arena {
    tbb::task_arena arena;
};

CParallelRun::CParallelRun(int threads)
    : m_arena(std::make_unique<Arena>(Arena{tbb::task_arena(threads > 0 ? threads : tbb::task_arena::automatic)}))
{
}

CParallelRun::~CParallelRun() = default;

void CParallelRun::Run(std::size_t count, const std::function<void(std::size_t)>& job)
{
    int started = 0;
    int finished = 0;
    release(&started);
    m_arena->arena.execute([&] {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, 1), [&](const tbb::blocked_range<std::size_t>& range) {
            acquire(&started);
            for (std::size_t k = range.begin(); k != range.end(); ++k)
                job(k);
            release(&finished);
        });
    });
    acquire(&finished);
}
