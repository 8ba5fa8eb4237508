#pragma once
// Object: a named, tagged thing in a scene, with a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace rd {

class Engine;
class Object;
class Behaviour;

/// Base of every engine component and game behaviour. Owned by its object.
class Component {
public:
    virtual ~Component() = default;
    Object& object() const { return *m_object; }
    Transform& transform() const;
    Engine& engine() const;
    /// The engine's name for the component's class, as scene files spell it.
    virtual std::string_view className() const = 0;
    /// Set for game behaviours, which receive the engine's moments.
    virtual Behaviour* asBehaviour() { return nullptr; }
    /// Engine components that advance with time (clip players) override this; scaled seconds. The base
    /// does nothing but take the component off the engine's list of those it ticks (an override must not
    /// call it).
    virtual void tick(double /*scaledDelta*/) { m_steps = static_cast<uint8_t>(m_steps & ~kTickStep); }
    /// Engine components that start by themselves (effects, music) override this; called once, when the
    /// object is first active after it was made.
    virtual void awake() {}

private:
    friend class Object;
    friend class Engine;
    friend class Behaviour;
    // The frame steps this component may override; a base step clears its bit when it runs, so the engine
    // stops walking over the component for that step.
    static constexpr uint8_t kTickStep = 1, kUpdateStep = 2, kLateUpdateStep = 4;
    Object* m_object = nullptr;
    Behaviour* m_behaviour = nullptr; ///< asBehaviour() as it was when attached: the frame loop asks it often
    uint8_t m_steps = kTickStep | kUpdateStep | kLateUpdateStep;
    uint8_t m_listed = 0; ///< the engine's step lists it is on
};

namespace detail {
/// Whether the component is a `Target`: asked with dynamic_cast once per pair of classes and remembered
/// (per thread), so finding a component in the frame costs no comparisons of type names.
template <class Target>
bool isA(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (type == &typeid(Target)) return true;
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    for (const auto& [seen, answer] : known)
        if (seen == type) return answer;
    const bool answer = dynamic_cast<const Target*>(&component) != nullptr;
    known.emplace_back(type, answer);
    return answer;
}
} // namespace detail

class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Engine& engine() const { return m_engine; }
    const std::string& name() const { return m_name; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_active; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const { return m_activeEpoch == m_epoch ? m_activeInHierarchy : refreshActive(); }
    /// Makes the object active or inactive; reported to the engine's observer when it changes.
    void setActive(bool active);
    /// Sets the starting state while a scene or copy is built, before any moment; not reported.
    void initActive(bool active);

    /// Adds a component; the object owns it. Only while the scene is being built or during play.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> component);

    /// The first component of type T, or nullptr.
    template <class T>
    T* component() const {
        static_assert(std::is_base_of_v<Component, T>, "a component's class derives from Component");
        for (auto& c : m_components)
            if (detail::isA<T>(*c)) return static_cast<T*>(c.get());
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// How many of the components are behaviours.
    std::size_t behaviourCount() const { return m_behaviours; }

    /// A reference to this object that empties when it is destroyed.
    Ref<Object> ref() { return Ref<Object>(this, m_life); }
    template <class T>
    Ref<T> refTo(T* component) {
        return Ref<T>(component, m_life);
    }
    bool alive() const { return m_life->alive; }

    // Engine bookkeeping.
    bool pendingDestroy() const { return m_pendingDestroy; }
    bool keepAlive() const { return m_keepAlive; }
    uint64_t id() const { return m_id; }

private:
    friend class Engine;
    bool refreshActive() const;

    Engine& m_engine;
    const uint64_t& m_epoch; ///< the engine's activation epoch
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_active = true;
    bool m_pendingDestroy = false;
    bool m_keepAlive = false;
    bool m_awoken = false;
    uint64_t m_id = 0;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    std::size_t m_behaviours = 0;
    // activeInHierarchy() as of the engine's activation epoch m_activeEpoch (0: never asked).
    mutable uint64_t m_activeEpoch = 0;
    mutable bool m_activeInHierarchy = false;
    std::shared_ptr<Liveness> m_life = std::make_shared<Liveness>();
};

} // namespace rd
