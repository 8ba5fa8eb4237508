/*
 * Keeps an object's active state, components and place in the hierarchy in step with its engine.
 * Both ways of setting the active flag call activationChanged(), and a cached activeInHierarchy()
 * answer counts only while its stored epoch equals the engine's.
 */
#include "platform/core/object.hpp"

#include "platform/core/engine.hpp"

namespace rd {

Transform& Component::transform() const { return m_object->transform(); }
Engine& Component::engine() const { return m_object->engine(); }

Object::Object(Engine& engine, std::string name)
    : m_engine(engine), m_epoch(engine.activationEpoch()), m_name(std::move(name)) {}

Object::~Object() {
    // Comes first, so every Ref already reads as empty while the rest of the destructor runs.
    m_life->alive = false;
    // Leaving the hierarchy while being deleted is nobody's news: the engine reported the removal.
    m_transform.detach(nullptr);
    // Loops over a copy, so a detach that edits the child list cannot upset the iteration.
    for (Transform* child : std::vector<Transform*>(m_transform.children())) child->detach(nullptr);
}

bool Object::refreshActive() const {
    const Transform* parent = m_transform.parent();
    // Asking the parent may refresh outdated ancestors in turn; an inactive object answers false
    // without asking.
    m_activeInHierarchy = m_active && (!parent || parent->object().activeInHierarchy());
    m_activeEpoch = m_epoch;
    return m_activeInHierarchy;
}

void Object::setActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    m_engine.activationChanged();
    m_engine.objectActivated(*this, active);
}

void Object::initActive(bool active) {
    m_active = active;
    m_engine.activationChanged();
}

void Object::attach(std::unique_ptr<Component> component) {
    // Null until here, so a component's constructor must not call object(), transform() or
    // engine().
    component->m_object = this;
    component->m_behaviour = component->asBehaviour();
    if (component->m_behaviour) ++m_behaviours;
    m_components.push_back(std::move(component));
    m_engine.componentAttached(*this, *m_components.back());
}

} // namespace rd
