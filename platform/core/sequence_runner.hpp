#pragma once
// SequenceRunner: holds every running sequence, in the order they were started, and resumes those whose
// waits have elapsed once per frame.

#include <cstddef>
#include <vector>

#include "platform/core/sequence.hpp"

namespace rd {

class Behaviour;

class SequenceRunner {
public:
    /// `now` is the scaled time since launch in seconds and `frame` the frame count, both owned by the
    /// caller and read on every wait.
    SequenceRunner(const double& now, const long& frame) : m_now(now), m_frame(frame) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    /// Runs the sequence's first step now, then keeps it until it ends or its owner goes.
    void start(const Behaviour* owner, Sequence sequence);
    /// Resumes every sequence whose wait has elapsed; sequences started meanwhile wait for a later frame.
    void resumeDue();
    /// Ends, without further steps, every sequence started by the owner.
    void endFor(const Behaviour* owner);
    void endAll();

    double now() const { return m_now; }
    long frame() const { return m_frame; }
    std::size_t running() const;

private:
    struct Entry {
        Sequence::Handle handle;
        const Behaviour* owner;
    };
    void compact();

    const double& m_now;
    const long& m_frame;
    std::vector<Entry> m_entries;
    int m_depth = 0; ///< >0 while resuming: removals are deferred to keep indices valid
};

} // namespace rd
