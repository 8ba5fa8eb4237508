#pragma once
// Narrowphase: how deep two placed shapes overlap and which way to push them apart.
// Every pairing of box (oriented), sphere and capsule is exact for the yes/no answer; the push
// direction is the one of least penetration.

#include "platform/physics/shape.hpp"

namespace rd::physics {

/// `depth` > 0: the shapes overlap by that much, and moving the second shape by `normal` × `depth`
/// separates them. `depth` <= 0: they are apart, by at least −`depth` (the exact gap wherever a
/// rounded shape is involved). `normal` is a unit vector from the first shape towards the second.
struct Penetration {
    float depth = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

/// Penetration of `b` into `a`; swapping the arguments negates the normal and keeps the depth.
Penetration penetration(const WorldShape& a, const WorldShape& b);

/// True when the shapes share interior points; touching surfaces do not count.
bool overlaps(const WorldShape& a, const WorldShape& b);

} // namespace rd::physics
