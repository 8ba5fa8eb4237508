#pragma once
// RigidBody and Collider: an object's part in the physics world. They hold what the scene data sets;
// the physics system makes and steps the world's bodies and shapes from them.

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/object.hpp"

namespace rd {

enum class BodyKind { Dynamic, Kinematic, Static };
enum class ShapeKind { Box, Sphere, Capsule };

class RigidBody : public Component {
public:
    static constexpr std::string_view kClassName = "RigidBody";
    std::string_view className() const override { return "RigidBody"; }

    BodyKind kind = BodyKind::Dynamic;
    float mass = 1.0f;
    bool useGravity = true;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;

    /// Adds an instantaneous impulse (mass x velocity change), applied before the next physics step.
    void addImpulse(glm::vec3 impulse);
    glm::vec3 velocity() const { return m_velocity; }
    void setVelocity(glm::vec3 v) {
        m_velocity = v;
        m_velocitySet = true;
    }

    // Physics system side.
    glm::vec3 takeImpulse() {
        glm::vec3 i = m_pendingImpulse;
        m_pendingImpulse = glm::vec3(0.0f);
        return i;
    }
    bool takeVelocitySet() {
        bool s = m_velocitySet;
        m_velocitySet = false;
        return s;
    }
    void syncVelocity(glm::vec3 v) { m_velocity = v; }

private:
    glm::vec3 m_pendingImpulse{0.0f};
    glm::vec3 m_velocity{0.0f};
    bool m_velocitySet = false;
};

class Collider : public Component {
public:
    static constexpr std::string_view kClassName = "Collider";
    std::string_view className() const override { return "Collider"; }

    ShapeKind shape = ShapeKind::Box;
    bool isTrigger = false;
    glm::vec3 center{0.0f};      ///< in the object's own axes
    glm::vec3 size{1.0f};        ///< box: full size along each axis
    float radius = 0.5f;         ///< sphere and capsule
    float height = 2.0f;         ///< capsule: full height along its axis, caps included
    int direction = 1;           ///< capsule axis: 0 = X, 1 = Y, 2 = Z
};

} // namespace rd
