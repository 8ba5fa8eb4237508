#include "platform/ads/detail/ad_event_scheduler.hpp"

#include <algorithm>
#include <cassert>

namespace rd::ads {

void AdEventScheduler::start(Raise raise) {
    m_raise = std::move(raise);
    m_thread = std::thread([this] { run(); });
}

void AdEventScheduler::stop() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void AdEventScheduler::at(double seconds, Scheduled entry) {
    m_schedule.emplace(std::pair{seconds, m_nextOrder++}, std::move(entry));
    m_wake.notify_one();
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
    const std::uint64_t ticket = ++m_advancesAsked;
    m_wake.notify_all();
    if (m_deterministic) m_caughtUp.wait(lock, [&] { return m_advancesDone >= ticket; });
}

void AdEventScheduler::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Deterministic clocking acts on advances only, never on a call between them, so a pump cannot
        // race the thread for an event due "now".
        m_wake.wait(lock, [&] {
            return m_stopping || m_advancesDone != m_advancesAsked || (!m_deterministic && somethingDue());
        });
        if (m_stopping) return;
        const std::uint64_t asked = m_advancesAsked;
        while (somethingDue()) {
            auto next = m_schedule.begin();
            Scheduled entry = std::move(next->second);
            m_schedule.erase(next);
            m_raise(std::move(entry));
        }
        m_advancesDone = asked;
        m_caughtUp.notify_all();
    }
}

} // namespace rd::ads
