#pragma once
// AdEventScheduler: the simulated SDK's timeline and what works through it. Entries are kept by (due
// time, call order), so entries due together keep the order of the calls behind them. The host's time
// moves only by advanceTo(); every entry that has come due goes to the SDK's `raise` callback, oldest
// first.
//
// Deterministic clocking works through the timeline inside advanceTo(), on the caller's thread, and does
// nothing between advances, so which events a frame sees follows from the calls and times alone (and a
// frame costs no hand-over to another thread). Real-time clocking has a thread of its own that hands
// entries over as soon as it gets to them, without being waited for.
//
// One mutex guards the timeline and everything the callback touches: the SDK holds it (mutex()) around
// each of its calls, the callback runs with it held, and every member but start(), stop() and
// advanceTo() expects it held.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/ads/ad_sdk.hpp"

namespace rd::ads {

/// What the SDK does when an entry of the timeline comes due.
enum class Step { LoadResult, Opening, Started, FailedToShow, Rewarded, Closed, LeftApplication };

struct Scheduled {
    AdId ad = 0;
    Step step = Step::LoadResult;
    bool filled = false;
    std::string message;
};

class AdEventScheduler {
public:
    using Raise = std::function<void(Scheduled entry)>;

    explicit AdEventScheduler(bool deterministic) : m_deterministic(deterministic) {}
    ~AdEventScheduler() { stop(); }
    AdEventScheduler(const AdEventScheduler&) = delete;
    AdEventScheduler& operator=(const AdEventScheduler&) = delete;

    /// Starts working through the timeline: `raise` gets each entry as it comes due, with the mutex held,
    /// on the real-time thread or, when deterministic, inside advanceTo().
    void start(Raise raise);
    /// Stops handing entries over (and ends the real-time thread); entries not yet handed over are
    /// dropped. Safe to call twice.
    void stop();

    std::mutex& mutex() const { return m_mutex; }
    /// Host seconds of the last advanceTo().
    double now() const { return m_now; }
    /// Queues an entry due at host time `seconds`.
    void at(double seconds, Scheduled entry);
    /// Drops the entries of an ad for these steps, or all of its entries.
    void cancel(AdId id, std::initializer_list<Step> steps);
    void cancelAll(AdId id);
    /// Moves the host time to `seconds` (never back). Takes the mutex itself. Deterministic clocking
    /// hands over everything due by then before it returns.
    void advanceTo(double seconds);

private:
    bool somethingDue() const { return !m_schedule.empty() && m_schedule.begin()->first.first <= m_now; }
    /// Hands every entry due by now to `raise`, also those that raising makes due by now.
    void raiseDue();
    void run();

    const bool m_deterministic;
    Raise m_raise;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // the real-time thread waits on it
    std::map<std::pair<double, std::uint64_t>, Scheduled> m_schedule;
    std::uint64_t m_nextOrder = 0;
    double m_now = 0;
    bool m_started = false;
    bool m_stopping = false;
    std::thread m_thread; // real-time clocking only
};

} // namespace rd::ads
