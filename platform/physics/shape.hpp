#pragma once
// Collision shapes: what a body carries (ShapeDef, in body space) and the same shape placed in the
// world (WorldShape), which the overlap tests and the world's broadphase work on.
// Plain C++ and GLM only, so it builds for every host including the web.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rd::physics {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

/// A shape as attached to a body. Lengths in world units; the shape's frame is the body's frame
/// moved by `center` and turned by `rotation`.
struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  ///< box only
    float radius = 0.5f;          ///< sphere and capsule
    float halfHeight = 0.5f;      ///< capsule only: half the length of its core segment along local Y, caps excluded
    glm::vec3 center{0.0f};       ///< offset from the body's origin, in body space
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isTrigger = false;       ///< a trigger reports overlaps and never pushes
    std::uint64_t userData = 0;   ///< opaque to the world; handed back with the shape
};

/// A box with the given half extents, centred on its body.
ShapeDef boxShape(glm::vec3 halfExtents);
/// A sphere of the given radius, centred on its body.
ShapeDef sphereShape(float radius);
/// A capsule along its body's local Y axis: `halfHeight` is half the core segment, caps excluded.
ShapeDef capsuleShape(float radius, float halfHeight);

/// A shape placed in the world. `axes` holds the shape's local X, Y, Z axes in world space as columns.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
    float radius = 0.0f;
    float halfHeight = 0.0f;
};

/// Axis-aligned bounds in world space.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

/// Places `def` on a body at `bodyPosition` turned by the unit quaternion `bodyRotation`.
WorldShape placeShape(const ShapeDef& def, glm::vec3 bodyPosition, glm::quat bodyRotation);

/// The tightest axis-aligned box around `shape`.
Aabb bounds(const WorldShape& shape);

} // namespace rd::physics
