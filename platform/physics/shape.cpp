/*
 * Builds shape definitions in body space, places them in the world and bounds the result. The
 * bounds come from the placed copy alone, so a moved body needs placing again first.
 */
#include "platform/physics/shape.hpp"

namespace rd::physics {

ShapeDef boxShape(glm::vec3 halfExtents) {
    ShapeDef def;
    def.kind = ShapeKind::Box;
    def.halfExtents = halfExtents;
    return def;
}

ShapeDef sphereShape(float radius) {
    ShapeDef def;
    def.kind = ShapeKind::Sphere;
    def.radius = radius;
    return def;
}

ShapeDef capsuleShape(float radius, float halfHeight) {
    ShapeDef def;
    def.kind = ShapeKind::Capsule;
    def.radius = radius;
    def.halfHeight = halfHeight;
    return def;
}

WorldShape placeShape(const ShapeDef& def, glm::vec3 bodyPosition, glm::quat bodyRotation) {
    WorldShape shape;
    shape.kind = def.kind;
    shape.center = bodyPosition + bodyRotation * def.center;
    // The shape's own turn applies first, then the body's; quaternion products do not commute.
    shape.axes = glm::mat3_cast(bodyRotation * def.rotation);
    shape.halfExtents = def.halfExtents;
    shape.radius = def.radius;
    shape.halfHeight = def.halfHeight;
    return shape;
}

Aabb bounds(const WorldShape& shape) {
    glm::vec3 extent{0.0f};
    switch (shape.kind) {
    case ShapeKind::Box:
        // Sums each turned axis's reach: half extents of 1 turned 45 degrees about Z give 0.707 +
        // 0.707 = 1.414 along X.
        for (int i = 0; i < 3; ++i) extent += glm::abs(shape.axes[i]) * shape.halfExtents[i];
        break;
    case ShapeKind::Sphere:
        extent = glm::vec3(shape.radius);
        break;
    case ShapeKind::Capsule:
        extent = glm::abs(shape.axes[1]) * shape.halfHeight + glm::vec3(shape.radius);
        break;
    }
    return {shape.center - extent, shape.center + extent};
}

} // namespace rd::physics
