/*
 * Feeds entries from a map ordered by due time to the callback; both clocking modes meet in
 * raiseDue(). Deterministic clocking calls it from advanceTo(), otherwise advanceTo() and at()
 * just wake the thread in run(), which calls it. Once stop() has set m_stopping nothing more is
 * handed over, and a later start() does not reset it.
 */
#include "platform/ads/detail/ad_event_scheduler.hpp"

#include <algorithm>
#include <cassert>

namespace rd::ads {

void AdEventScheduler::start(Raise raise) {
    std::lock_guard lock(m_mutex);
    m_raise = std::move(raise);
    m_started = true;
    if (!m_deterministic) m_thread = std::thread([this] { run(); });
}

void AdEventScheduler::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Returns here under deterministic clocking and on a second call, when there is no thread to
    // join.
    if (!m_thread.joinable()) return;
    m_wake.notify_all();
    m_thread.join();
}

void AdEventScheduler::at(double seconds, Scheduled entry) {
    m_schedule.emplace(std::pair{seconds, m_nextOrder++}, std::move(entry));
    if (!m_deterministic) m_wake.notify_one();
}

void AdEventScheduler::cancel(AdId id, std::initializer_list<Step> steps) {
    std::erase_if(m_schedule, [&](const auto& entry) {
        return entry.second.ad == id && std::find(steps.begin(), steps.end(), entry.second.step) != steps.end();
    });
}

void AdEventScheduler::cancelAll(AdId id) {
    std::erase_if(m_schedule, [&](const auto& entry) { return entry.second.ad == id; });
}

void AdEventScheduler::advanceTo(double seconds) {
    std::unique_lock lock(m_mutex);
    assert(seconds >= m_now);
    m_now = std::max(m_now, seconds);
    if (!m_deterministic) {
        m_wake.notify_all();
        return;
    }
    // On the caller's thread and only here, so a pump never races anything for an event due "now".
    if (m_started && !m_stopping) raiseDue();
}

void AdEventScheduler::raiseDue() {
    while (somethingDue()) {
        auto next = m_schedule.begin();
        // Taken out of the map before the callback runs, so a callback that queues or cancels
        // entries cannot invalidate `next`.
        Scheduled entry = std::move(next->second);
        m_schedule.erase(next);
        m_raise(std::move(entry));
    }
}

void AdEventScheduler::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || somethingDue(); });
        if (m_stopping) return;
        raiseDue();
    }
}

} // namespace rd::ads
