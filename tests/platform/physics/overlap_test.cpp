/*
 * Checks the overlap test and the penetration result for pairs of balls, boxes and capsules. One
 * table of pairs, each with its expected answer, serves two tests: one asks for the same answer
 * with the shapes in either order, the other pushes the second shape out along the reported
 * normal. Two smaller tests pin down the sign of the depth and the direction of the normal. The
 * shapes are built by small helpers that place a local shape in the world.
 */
#include "platform/physics/detail/overlap.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rd::physics {
namespace {

const glm::vec3 kX{1, 0, 0};
const glm::vec3 kY{0, 1, 0};
const glm::vec3 kZ{0, 0, 1};
// The quaternion constructor takes w first, so this is the identity and not a half turn about X.
const glm::quat kNoTurn{1, 0, 0, 0};

// angleAxis wants radians and an axis of unit length, which kX, kY and kZ are.
glm::quat turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// Sizes are half extents: a half of 1 gives a box 2 units wide.
WorldShape box(glm::vec3 half, glm::vec3 at, glm::quat rot = kNoTurn) { return placeShape(boxShape(half), at, rot); }
WorldShape ball(float r, glm::vec3 at) { return placeShape(sphereShape(r), at, kNoTurn); }
// The capsule stands along Y, and halfHeight covers only its straight part. Radius 0.5 with half
// height 1 therefore reaches 1.5 from the centre, which is why two of them stacked end to end
// touch at a distance of 3.
WorldShape capsule(float r, float halfHeight, glm::vec3 at, glm::quat rot = kNoTurn) {
    return placeShape(capsuleShape(r, halfHeight), at, rot);
}

struct Case {
    std::string name;
    WorldShape a;
    WorldShape b;
    // Whether the pair overlaps; the misses are used as well, to check the normal and depth of
    // shapes that are apart.
    bool hit;
};

// Pairs just inside and just outside contact, placed where a shortcut (bounds instead of the shape,
// ignoring rotation, missing edge axes) would give the other answer.
std::vector<Case> cases() {
    const glm::vec3 unit{1.0f};
    const glm::vec3 slab{2.0f, 0.5f, 0.5f};  // long in X; turned 90° about Z it stands along Y
    // The distances follow from the geometry. A ball of radius 0.5 at (1.3, 1.3) is 0.42 from the
    // box corner at (1, 1) and hits; at (1.4, 1.4) it is 0.57 away and misses, though their bounds
    // overlap. A unit box turned 45 degrees reaches 1.414, so a ball touches its corner at 1.914,
    // between 1.9 and 1.93. Two such edges crossing meet at 2.828, between 2.82 and 2.84. When
    // adding a pair, keep it clear of exact contact, where rounding would decide.
    return {
        {"balls just touching inside", ball(1, {}), ball(1, {1.99f, 0, 0}), true},
        {"balls just apart", ball(1, {}), ball(1, {2.01f, 0, 0}), false},
        {"ball inside box", box(unit, {}), ball(0.2f, {0.5f, 0.5f, 0}), true},
        {"ball off box face", box(unit, {}), ball(0.5f, {0, 1.49f, 0}), true},
        {"ball beyond box face", box(unit, {}), ball(0.5f, {0, 1.51f, 0}), false},
        {"ball at box corner", box(unit, {}), ball(0.5f, {1.3f, 1.3f, 0}), true},
        {"ball in box bounds but past corner", box(unit, {}), ball(0.5f, {1.4f, 1.4f, 0}), false},
        {"ball by end of standing slab", box(slab, {}, turn(90, kZ)), ball(0.5f, {0, 2.4f, 0}), true},
        {"ball by side of standing slab", box(slab, {}, turn(90, kZ)), ball(0.5f, {1.2f, 0, 0}), false},
        {"ball near turned box corner", box(unit, {}, turn(45, kZ)), ball(0.5f, {1.9f, 0, 0}), true},
        {"ball past turned box corner", box(unit, {}, turn(45, kZ)), ball(0.5f, {1.93f, 0, 0}), false},
        {"ball by capsule side", capsule(0.5f, 1, {}), ball(0.5f, {0.99f, 0.5f, 0}), true},
        {"ball off capsule side", capsule(0.5f, 1, {}), ball(0.5f, {1.01f, 0.5f, 0}), false},
        {"ball on capsule cap", capsule(0.5f, 1, {}), ball(0.5f, {0, 1.95f, 0}), true},
        {"ball above capsule cap", capsule(0.5f, 1, {}), ball(0.5f, {0, 2.05f, 0}), false},
        {"ball by end of lying capsule", capsule(0.5f, 1, {}, turn(90, kZ)), ball(0.5f, {1.95f, 0, 0}), true},
        {"ball over lying capsule", capsule(0.5f, 1, {}, turn(90, kZ)), ball(0.5f, {0, 1.05f, 0}), false},
        {"parallel capsules close", capsule(0.5f, 1, {}), capsule(0.5f, 1, {0.99f, 0.5f, 0}), true},
        {"parallel capsules apart", capsule(0.5f, 1, {}), capsule(0.5f, 1, {1.01f, 0.5f, 0}), false},
        {"crossed capsules close", capsule(0.5f, 1, {}, turn(90, kZ)), capsule(0.5f, 1, {0, 0.99f, 0}, turn(90, kX)),
         true},
        {"crossed capsules apart", capsule(0.5f, 1, {}, turn(90, kZ)), capsule(0.5f, 1, {0, 1.01f, 0}, turn(90, kX)),
         false},
        {"capsules cap to cap", capsule(0.5f, 1, {}), capsule(0.5f, 1, {0, 2.99f, 0}), true},
        {"capsules cap past cap", capsule(0.5f, 1, {}), capsule(0.5f, 1, {0, 3.01f, 0}), false},
        {"capsule end to capsule middle", capsule(0.5f, 1, {}, turn(90, kZ)), capsule(0.5f, 1, {1.95f, 0, 0.4f}, turn(90, kX)),
         true},
        {"capsule lying on box", box(unit, {}), capsule(0.5f, 1, {0, 1.49f, 0}, turn(90, kZ)), true},
        {"capsule lying over box", box(unit, {}), capsule(0.5f, 1, {0, 1.51f, 0}, turn(90, kZ)), false},
        {"capsule by box edge", box(unit, {}), capsule(0.5f, 1, {1.3f, 0, 1.3f}), true},
        {"capsule in box bounds past edge", box(unit, {}), capsule(0.5f, 1, {1.4f, 0, 1.4f}), false},
        {"capsule cap by box edge", box(unit, {}), capsule(0.5f, 1, {1.3f, 2.3f, 0}), true},
        {"capsule cap past box edge", box(unit, {}), capsule(0.5f, 1, {1.4f, 2.4f, 0}), false},
        {"capsule through box", box(unit, {}), capsule(0.3f, 3, {0.2f, 0, 0}, turn(30, kX)), true},
        {"capsule over standing slab", box(slab, {}, turn(90, kZ)), capsule(0.5f, 1, {0, 2.45f, 0}, turn(90, kZ)),
         true},
        {"capsule above standing slab", box(slab, {}, turn(90, kZ)), capsule(0.5f, 1, {0, 2.55f, 0}, turn(90, kZ)),
         false},
        {"capsule beside turned box corner", box(unit, {}, turn(45, kY)), capsule(0.5f, 1, {0, 0, 1.9f}), true},
        {"capsule past turned box corner", box(unit, {}, turn(45, kY)), capsule(0.5f, 1, {0, 0, 1.93f}), false},
        {"boxes face to face", box(unit, {}), box(unit, {1.99f, 0, 0}), true},
        {"boxes face apart", box(unit, {}), box(unit, {2.01f, 0, 0}), false},
        {"box inside box", box(unit, {}), box(glm::vec3(0.2f), {0.1f, 0, 0}, turn(30, kY)), true},
        {"turned box corner into face", box(unit, {}), box(unit, {2.4f, 0, 0}, turn(45, kZ)), true},
        {"turned box corner short of face", box(unit, {}), box(unit, {2.45f, 0, 0}, turn(45, kZ)), false},
        // Only the cross axis of the two edges (world Y) separates these.
        {"boxes edge across edge", box(unit, {}, turn(45, kZ)), box(unit, {0, 2.82f, 0}, turn(45, kX)), true},
        {"boxes edge over edge", box(unit, {}, turn(45, kZ)), box(unit, {0, 2.84f, 0}, turn(45, kX)), false},
        {"slabs crossed", box(slab, {}), box(slab, {0, 0.99f, 0}, turn(90, kY)), true},
        {"slabs crossed apart", box(slab, {}), box(slab, {0, 1.01f, 0}, turn(90, kY)), false},
    };
}

// Works on a copy, so the table's shape stays as it was; the turn and size are left alone.
WorldShape moved(WorldShape s, glm::vec3 by) {
    s.center += by;
    return s;
}

TEST(Overlap, HitsAndMissesNearContactInBothOrders) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Penetration ab = penetration(c.a, c.b);
        const Penetration ba = penetration(c.b, c.a);
        EXPECT_EQ(overlaps(c.a, c.b), c.hit);
        EXPECT_EQ(overlaps(c.b, c.a), c.hit);
        // Swapping the shapes must keep the depth and flip the normal; two unit vectors pointing
        // opposite ways have a dot product of -1. This runs for the misses too, so a unit normal
        // is expected even when the shapes are apart.
        EXPECT_NEAR(ab.depth, ba.depth, 1e-5f);
        EXPECT_NEAR(glm::length(ab.normal), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(ab.normal, ba.normal), -1.0f, 1e-5f);
    }
}

// The push the world applies: moving b along the normal by the depth must clear the overlap, and
// not by much more than needed (half the depth must not).
TEST(Overlap, PushingAlongNormalByDepthSeparates) {
    for (const Case& c : cases()) {
        // Shapes that are apart have nothing to push out, and their depth isn't positive.
        if (!c.hit) continue;
        SCOPED_TRACE(c.name);
        const Penetration p = penetration(c.a, c.b);
        ASSERT_GT(p.depth, 0.0f);
        // For the balls at 1.99 the depth is 0.01. The full push plus the margin puts them 2.0101
        // apart, which clears the contact distance of 2; half the push gives 1.995 and still
        // overlaps. The margin keeps rounding at exact contact from deciding the result.
        EXPECT_FALSE(overlaps(c.a, moved(c.b, p.normal * (p.depth + 1e-4f))));
        EXPECT_TRUE(overlaps(c.a, moved(c.b, p.normal * (p.depth * 0.5f))));
    }
}

// A negative depth is the distance still between the surfaces. For the balls, 3 - 1 - 1 leaves 1;
// for the box and ball, 1.75 - 1 - 0.5 leaves 0.25; for the capsule, its lower end at 3 - 1.5 is
// 0.5 above the box top at 1. Pairs of boxes are not held to this here.
TEST(Overlap, RoundedShapesReportTheirGap) {
    EXPECT_NEAR(penetration(ball(1, {}), ball(1, {3, 0, 0})).depth, -1.0f, 1e-6f);
    EXPECT_NEAR(penetration(box(glm::vec3(1), {}), ball(0.5f, {0, 1.75f, 0})).depth, -0.25f, 1e-6f);
    EXPECT_NEAR(penetration(box(glm::vec3(1), {}), capsule(0.5f, 1, {0, 3.0f, 0})).depth, -0.5f, 1e-6f);
}

TEST(Overlap, NormalPointsFromFirstToSecond) {
    // The top of the floor is at 0.5 and the three shapes above it reach down to 0.4. The shortest
    // way out is thus 0.1 straight up, far less than any way out over the sides.
    const WorldShape floor = box({10, 0.5f, 10}, {});
    EXPECT_EQ(penetration(floor, ball(0.5f, {3, 0.9f, 2})).normal, kY);
    EXPECT_EQ(penetration(floor, capsule(0.5f, 1, {3, 1.9f, 2})).normal, kY);
    EXPECT_EQ(penetration(floor, box(glm::vec3(0.5f), {3, 0.9f, 2})).normal, kY);
    // Here the ball is the first shape and sits below the floor, so the direction from first to
    // second is up again. The comparison is exact, so the normal has to come out as the pure axis
    // with no rounding.
    EXPECT_EQ(penetration(ball(0.5f, {3, -0.9f, 2}), floor).normal, kY);
}

} // namespace
} // namespace rd::physics
