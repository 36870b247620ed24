#pragma once
// A time limit for code that must never wait on a FIFO: past the deadline the watchdog
// plays the FIFOs' missing writer (an open and a close wake any reader waiting in open
// and give it an end of file), so a program that would hang for good finishes and the
// test fails on fired() instead of stopping the whole run.

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vx::test {

class FifoWatchdog {
public:
    // Makes each FIFO (mode 0600) and starts counting.
    FifoWatchdog(std::vector<std::filesystem::path> fifos, std::chrono::seconds limit) : m_fifos(std::move(fifos))
    {
        for (const std::filesystem::path& fifo : m_fifos)
            m_made = ::mkfifo(fifo.c_str(), 0600) == 0 && m_made;
        m_thread = std::thread([this, limit] { Watch(limit); });
    }
    ~FifoWatchdog()
    {
        {
            std::scoped_lock lock(m_lock);
            m_stopped = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool made() const { return m_made; }
    // Whether anything still waited on a FIFO when the time was up.
    bool fired() const { return m_fired.load(); }

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_lock);
        if (m_wake.wait_for(lock, limit, [this] { return m_stopped; }))
            return;
        m_fired = true;
        constexpr std::chrono::milliseconds kAgain{50};
        while (!m_wake.wait_for(lock, kAgain, [this] { return m_stopped; }))
            for (const std::filesystem::path& fifo : m_fifos)
                if (const int descriptor = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK); descriptor >= 0)
                    ::close(descriptor);
    }

    std::vector<std::filesystem::path> m_fifos;
    bool m_made = true;
    std::atomic<bool> m_fired{false};
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::thread m_thread;
};

} // namespace vx::test
