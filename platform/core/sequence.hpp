#pragma once
// Sequence: a timed routine of a behaviour, written as a coroutine.
//
//   Sequence PlayerMove::GethitOn() {
//       GetHiiUi->setActive(true);
//       co_await waitSeconds(0.5);
//       GetHiiUi->setActive(false);
//   }
//
// Starting one (Behaviour::startSequence) runs it at once, inside the caller, up to its first wait. Each
// later step runs in the first frame whose scaled time has reached the end of its wait. The engine owns
// every running sequence and ends it, without further steps, when its behaviour is destroyed (which
// includes its scene unloading).

#include <exception>
#include <utility>

#include "platform/core/detail/coroutine_compat.hpp"

namespace rd {

class SequenceRunner;

class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        double resumeAt = 0.0; ///< scaled seconds since launch at which the current wait ends
        long waitFrame = 0;    ///< frame in which the current wait began; it ends in a later frame

        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (m_handle) m_handle.destroy();
    }
    /// Hands the coroutine over to its runner.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Sequence(Handle h) : m_handle(h) {}
    Handle m_handle;
};

/// Awaitable wait in scaled seconds: stretches while the global time scale is below 1.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double seconds) { return WaitSeconds{seconds}; }

} // namespace rd
