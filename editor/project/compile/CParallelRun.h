#pragma once
// Runs a compile's independent jobs (the pictures it converts) on a oneTBB arena of
// the given number of threads (0: every core). Run returns when every job has run;
// Start returns at once and Wait returns when that one job has run, running it on the
// waiting thread if no worker has begun it. With one thread Start runs the job itself.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CParallelRun {
public:
    explicit CParallelRun(int threads);
    ~CParallelRun();
    CParallelRun(const CParallelRun&) = delete;
    CParallelRun& operator=(const CParallelRun&) = delete;

    void Run(std::size_t count, const std::function<void(std::size_t)>& job);
    // Makes every thread of the arena now, while the program is small: a thread oneTBB
    // fails to make in the middle of a compile ends the process from inside the library.
    // The threads stay while the arena lives; waits a quarter of a second at most.
    void StartEveryThread();

    class Started;   // a job under way
    // Started jobs begin in the order they were started. The job must not throw.
    std::shared_ptr<Started> Start(std::function<void()> job);
    // Returns when started has run; what the job wrote is then visible to the caller.
    void Wait(Started& started);

private:
    struct Arena;   // oneTBB's, kept out of this header
    std::unique_ptr<Arena> m_arena;
    std::vector<std::shared_ptr<Started>> m_started;   // each waited for before the arena goes
    // Queued hand-overs that have not yet run: each is waited for too, so a started job is
    // only ever freed by the thread that started it.
    std::atomic<int> m_queued{0};
};
