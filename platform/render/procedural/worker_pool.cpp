/*
 * Worker threads sleep on one condition variable until a job is queued or the destructor raises
 * the stop flag.
 */
#include "platform/render/procedural/worker_pool.hpp"

namespace rd::art {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    // The lock is released first: workers need it to see the flag, and join would otherwise wait
    // forever.
    m_wake.notify_all();
    for (auto& t : m_threads) t.join();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so posting and other workers go on meanwhile.
        job();
    }
}

} // namespace rd::art
