#pragma once
// WorkerPool: a few threads that make art and sound in the background, so start-up and scene loads
// do not wait for every texture and tune. Jobs run in the order posted; the pool joins its threads
// when it goes, dropping jobs that have not begun. A job must only touch what it owns or what is
// guarded: results go back to the game thread through the caller's own hand-over.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rd::art {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues a job; any thread.
    void post(std::function<void()> job);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace rd::art
