/*
 * Queues impulses on the body and tells the engine's observer of each one.
 */
#include "platform/physics/physics_components.hpp"

#include "platform/core/engine.hpp"

namespace rd {

void RigidBody::addImpulse(glm::vec3 impulse) {
    m_pendingImpulse += impulse;
    engine().observer().impulseApplied(object(), impulse);
}

} // namespace rd
