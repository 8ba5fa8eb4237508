/*
 * Places objects through their transforms and compares the resulting world positions and axes with
 * values worked out by hand. Parent and child are moved in turn, to show that local values pass
 * through the parent's turn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(Transform, ChildrenFollowParentsAndMovesUseOwnAxes) {
    test::EngineFixture f;
    Object& parent = f.engine.createObject("P");
    Object& child = f.engine.createObject("C");
    child.transform().setParent(&parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({1, 0, 0});
    // +X of a parent turned 90 degrees about Y points along world -Z.
    EXPECT_TRUE(near(child.transform().position(), {10, 0, -1}));
    EXPECT_TRUE(near(child.transform().right(), {0, 0, -1}));
    EXPECT_TRUE(near(child.transform().up(), {0, 1, 0}));

    child.transform().translate({-2, 0, 0}); // along its own -X: world +Z
    EXPECT_TRUE(near(child.transform().position(), {10, 0, 1}));

    // Position is set in world space: under this parent at (10, 0, 0) turned 90 degrees, the local
    // position has to become (0, 5, -10).
    child.transform().setPosition({0, 5, 0});
    EXPECT_TRUE(near(child.transform().position(), {0, 5, 0}));
}

TEST(Transform, RotateAboutOwnXTurnsOnlyThatAxis) {
    test::EngineFixture f;
    Object& o = f.engine.createObject("Spinner");
    // Eighteen turns of 5 degrees make 90, which carries up from +Y to +Z.
    for (int i = 0; i < 18; ++i) o.transform().rotate({5, 0, 0});
    EXPECT_TRUE(near(o.transform().up(), {0, 0, 1}));
    EXPECT_TRUE(near(o.transform().right(), {1, 0, 0}));
}

} // namespace
} // namespace rd
