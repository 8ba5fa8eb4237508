/*
 * Steps coroutines against a clock and frame count that the caller owns. start() runs a sequence
 * to its first wait, which notes its end time and frame in the promise, and resumeDue() later
 * resumes those that are due. A step may start further sequences, so ended entries first lose only
 * their handle, and compact() erases them once m_depth is back to 0.
 */
#include "platform/core/sequence_runner.hpp"

#include <algorithm>

namespace rd {

namespace {
// Waits end when the scaled clock reaches them; the slack absorbs the rounding of summed frame times so
// that ten frames of 0.01 s end a 0.1 s wait.
constexpr double kWaitSlack = 1e-9;
} // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    // Needs the runner that start() sets before the first resume. At time 2.0 a wait of 0.5 ends
    // at 2.5.
    h.promise().resumeAt = h.promise().runner->now() + seconds;
    h.promise().waitFrame = h.promise().runner->frame();
}

SequenceRunner::~SequenceRunner() { endAll(); }

void SequenceRunner::start(const Behaviour* owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    h.promise().runner = this;
    m_entries.push_back(Entry{h, owner});
    // An index stays valid when a nested start() makes m_entries reallocate; a reference would
    // not.
    std::size_t index = m_entries.size() - 1;
    ++m_depth;
    h.resume();
    --m_depth;
    if (h.done()) {
        h.destroy();
        m_entries[index].handle = {};
    }
    if (m_depth == 0) compact();
}

void SequenceRunner::resumeDue() {
    ++m_depth;
    // Taken once, so entries appended by a resumed step are left for a later call.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Sequence::Handle h = m_entries[i].handle;
        // A zero wait begun in frame 7 is due by time at once, but the frame test holds it until
        // frame 8.
        if (!h || h.promise().waitFrame >= m_frame || h.promise().resumeAt > m_now + kWaitSlack) continue;
        h.resume();
        if (h.done()) {
            h.destroy();
            m_entries[i].handle = {};
        }
    }
    --m_depth;
    if (m_depth == 0) compact();
}

void SequenceRunner::endFor(const Behaviour* owner) {
    for (auto& e : m_entries) {
        if (e.handle && e.owner == owner) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (m_depth == 0) compact();
}

void SequenceRunner::endAll() {
    for (auto& e : m_entries)
        if (e.handle) e.handle.destroy();
    m_entries.clear();
}

// Counts handles, not entries, because ended entries can linger until compact().
std::size_t SequenceRunner::running() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return bool(e.handle); }));
}

void SequenceRunner::compact() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.handle; }),
                    m_entries.end());
}

} // namespace rd
