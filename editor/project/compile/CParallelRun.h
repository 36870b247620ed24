#pragma once
// Runs a compile's independent jobs (the pictures it converts) on a oneTBB arena of
// the given number of threads (0: every core). Run returns when every job has run.

#include <cstddef>
#include <functional>
#include <memory>

class CParallelRun {
public:
    explicit CParallelRun(int threads);
    ~CParallelRun();
    CParallelRun(const CParallelRun&) = delete;
    CParallelRun& operator=(const CParallelRun&) = delete;

    void Run(std::size_t count, const std::function<void(std::size_t)>& job);

private:
    struct Arena;   // oneTBB's, kept out of this header
    std::unique_ptr<Arena> m_arena;
};
