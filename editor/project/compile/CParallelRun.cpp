#include "editor/project/compile/CParallelRun.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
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

// What a thread takes of the address space: its stack and the heap arena the C library
// reserves for it.
constexpr uint64_t kAddressSpacePerThread = 128ull << 20;

// Every core, unless the address space is limited (ulimit -v): a thread oneTBB cannot
// make ends the process from inside the library, so no more are asked for than fit.
int automaticThreads()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return tbb::task_arena::automatic;
    const uint64_t fitting = std::max<uint64_t>(1, uint64_t(limit.rlim_cur) / kAddressSpacePerThread);
    const uint64_t cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::min(fitting, cores));
}

} // namespace

struct CParallelRun::Arena {
    tbb::task_arena arena;
};

CParallelRun::CParallelRun(int threads)
    : m_arena(std::make_unique<Arena>(Arena{tbb::task_arena(threads > 0 ? threads : automaticThreads())}))
{
    // Made here, where running out of memory unwinds: oneTBB makes the arena on first use
    // otherwise, and an arena whose making threw leaves every later use spinning for good.
    m_arena->arena.initialize();
}

// Each of as many jobs as threads waits until all have begun, so every thread is there
// once they have, or the time is up.
void CParallelRun::StartEveryThread()
{
    tbb::task_arena& arena = m_arena->arena;
    constexpr auto kLongestWait = std::chrono::milliseconds(250);
    const int threads = std::min<int>(
        arena.max_concurrency(),
        int(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism)));
    if (threads <= 1)
        return;
    std::atomic<int> begun{0};
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    arena.execute([&] {
        tbb::parallel_for(0, threads, 1, [&](int) {
            begun.fetch_add(1, std::memory_order_relaxed);
            while (begun.load(std::memory_order_relaxed) < threads && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        }, tbb::simple_partitioner());
    });
}

// A started job runs once, on whichever thread claims it first: a worker taking it from
// the arena's queue, or the thread that waits for it before any worker has. The waiting
// thread runs nothing else, so a page is never held up by another page's picture.
class CParallelRun::Started {
public:
    enum State : int { Queued, Running, Done, Dropped };

    explicit Started(std::function<void()> job) : m_job(std::move(job)) {}

    // False when another thread had claimed the job already.
    bool Claim(State to)
    {
        int expected = Queued;
        return m_state.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
    }

    void RunClaimed()
    {
        acquire(this);
        m_job();
        m_job = nullptr;
        release(&m_state);
        m_state.store(Done, std::memory_order_release);
        m_state.notify_all();
    }

    // Returns once the job has run or was dropped.
    void AwaitRunning()
    {
        for (int state = m_state.load(std::memory_order_acquire); state == Running;
             state = m_state.load(std::memory_order_acquire))
            m_state.wait(state, std::memory_order_acquire);
        acquire(&m_state);
    }

    std::function<void()> m_job;
    std::atomic<int> m_state{Queued};
};

CParallelRun::~CParallelRun()
{
    // A compile that unwound leaves its pictures: the ones not begun are dropped, the
    // running ones finished, before the data they refer to goes.
    for (const std::shared_ptr<Started>& started : m_started)
        if (!started->Claim(Started::Dropped))
            started->AwaitRunning();
    // What is left of them is short: a job was run or dropped above. No wake-up is sent,
    // since the counter goes with this object the moment it reads zero.
    while (m_queued.load(std::memory_order_acquire) != 0)
        std::this_thread::yield();
    acquire(&m_queued);
}

std::shared_ptr<CParallelRun::Started> CParallelRun::Start(std::function<void()> job)
{
    auto started = std::make_shared<Started>(std::move(job));
    m_started.push_back(started);
    // Alone, the compiling thread runs the job at once, as it would in a Run (a queued job
    // would call in a worker even where the process allows one thread). Run one by one
    // ahead of the pages, the pictures' large buffers are reused rather than mapped afresh
    // between the pages' own.
    const std::size_t allowed = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
    if (m_arena->arena.max_concurrency() <= 1 || allowed <= 1) {
        Wait(*started);
        return started;
    }
    release(started.get());
    // The arena's queue is first in, first out: the pages' pictures begin in page order.
    // The queued call holds no share of the job: m_started keeps it until every queued
    // call has run.
    m_queued.fetch_add(1, std::memory_order_relaxed);
    m_arena->arena.enqueue([this, job = started.get()] {
        if (job->Claim(Started::Running))
            job->RunClaimed();
        release(&m_queued);
        m_queued.fetch_sub(1, std::memory_order_acq_rel);
    });
    return started;
}

void CParallelRun::Wait(Started& started)
{
    if (started.Claim(Started::Running)) {
        release(&started);
        started.RunClaimed();
    }
    started.AwaitRunning();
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
