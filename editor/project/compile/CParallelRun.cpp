#include "editor/project/compile/CParallelRun.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <utility>

// Debian's libtbb is not built for ThreadSanitizer, so the hand-over of jobs through its
// task queues is invisible to it. This file is compiled without instrumentation (TBB's
// inline scheduler code would be reported against its own library) and tells
// ThreadSanitizer of the hand-over instead: what comes before Run happens before every
// job, and every job before Run returns; what comes before Start happens before the
// started job, and the job before Wait returns. The jobs live in instrumented code and stay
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

class CParallelRun::Started {
public:
    explicit Started(std::function<void()> job) : m_job(std::move(job)) {}

    void RunJob()
    {
        acquire(this);
        m_job();
        m_job = nullptr;
        release(&m_finished);
    }

    std::function<void()> m_job;
    tbb::task_group m_group;
    bool m_enqueued = false;
    bool m_finished = false;   // the hand-over's address; set only on the waiting thread
};

CParallelRun::~CParallelRun()
{
    // A compile that unwound leaves jobs running that refer to its data.
    for (const std::shared_ptr<Started>& started : m_started)
        if (started->m_enqueued)
            Wait(*started);
}

std::shared_ptr<CParallelRun::Started> CParallelRun::Start(std::function<void()> job)
{
    auto started = std::make_shared<Started>(std::move(job));
    m_started.push_back(started);
    // Alone, the compiling thread converts a picture when its page needs it.
    // (A queued job would call in a worker even where the process allows one thread.)
    const std::size_t allowed = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
    if (m_arena->arena.max_concurrency() <= 1 || allowed <= 1)
        return started;
    release(started.get());
    started->m_enqueued = true;
    // The arena's queue is first in, first out: the pages' pictures come in page order.
    m_arena->arena.enqueue(started->m_group.defer([raw = started.get()] { raw->RunJob(); }));
    return started;
}

void CParallelRun::Wait(Started& started)
{
    if (started.m_finished)
        return;
    if (!started.m_enqueued) {
        release(&started);
        started.RunJob();
    } else {
        m_arena->arena.execute([&] { started.m_group.wait(); });
    }
    acquire(&started.m_finished);
    started.m_finished = true;
}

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
