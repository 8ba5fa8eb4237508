#pragma once
// Ref<T>: a reference to an object or to a component of one that knows when its target is gone.
// Scene data holds many references (a banner, a text, a ring); an object destroyed during play leaves
// them empty instead of dangling.

#include <memory>

#include "platform/core/check.hpp"

namespace rd {

/// Shared between an object and every Ref to it; false once the object is destroyed.
struct Liveness {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, std::shared_ptr<const Liveness> life) : m_target(target), m_life(std::move(life)) {}

    /// The target, or nullptr when none was set or it has been destroyed.
    T* get() const { return (m_target && m_life && m_life->alive) ? m_target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* t = get();
        RD_CHECK(t != nullptr, "reference used while empty or destroyed");
        return t;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        m_target = nullptr;
        m_life.reset();
    }

private:
    T* m_target = nullptr;
    std::shared_ptr<const Liveness> m_life;
};

} // namespace rd
