// The physics system follows the scene: colliders that are moved, re-parented, switched off and on,
// added during play or destroyed take part in the world exactly as the scene stands at each step.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/core/behaviour.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_system.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

/// Remembers where the probe stood when it first entered a trigger.
struct Probe : Behaviour {
    std::string_view className() const override { return "Probe"; }
    void onTriggerEnter(Object& other) override {
        if (!enteredAt) enteredAt = transform().position().x;
        lastOther = other.name();
    }
    std::optional<float> enteredAt;
    std::string lastOther;
};

class PhysicsSystemTest : public ::testing::Test, public test::EngineFixture {
protected:
    PhysicsSystemTest() { engine.setFixedStepSystem(&physics); }

    /// A kinematic probe swims along +X at half a unit a frame; `change` runs before frame 5.
    /// Returns where it was when it entered the gate, if it did.
    std::optional<float> swimPast(const std::function<void(Engine&)>& build,
                                  const std::function<void(Engine&)>& change) {
        source.scenes["S"] = [&](Engine& e) {
            Object& probe = e.createObject("Probe");
            auto& rb = probe.addComponent<RigidBody>();
            rb.kind = BodyKind::Kinematic;
            rb.useGravity = false;
            auto& c = probe.addComponent<Collider>();
            c.shape = ShapeKind::Sphere;
            c.radius = 0.25f;
            probe.addComponent<Probe>();
            build(e);
        };
        list({"S"});
        EXPECT_TRUE(engine.scenes().loadNow("S"));
        Object& probe = *engine.find("Probe");
        for (int f = 0; f < 80; ++f) {
            if (f == 5) change(engine);
            probe.transform().setPosition({0.5f * static_cast<float>(f), 0, 0});
            engine.frame(1.0 / 60.0);
        }
        return probe.component<Probe>()->enteredAt;
    }

    static Object& gate(Engine& e, glm::vec3 at, Object* parent = nullptr, bool withCollider = true) {
        Object& g = e.createObject("Gate");
        if (parent) g.transform().setParent(&parent->transform());
        g.transform().setLocalPosition(at);
        if (withCollider) g.addComponent<Collider>().isTrigger = true;
        return g;
    }

    PhysicsSystem physics{engine};
};

TEST_F(PhysicsSystemTest, ATriggerTakesPartAsTheSceneStandsAtEachStep) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> build;
        std::function<void(Engine&)> change;
        std::optional<float> gateAt; ///< where the probe meets it; none: never
    };
    const Case cases[] = {
        {"untouched", [](Engine& e) { gate(e, {10, 0, 0}); }, [](Engine&) {}, 10.0f},
        {"moved once it stood in the world", [](Engine& e) { gate(e, {10, 0, 0}); },
         [](Engine& e) { e.find("Gate")->transform().setPosition({20, 0, 0}); }, 20.0f},
        {"carried by its parent",
         [](Engine& e) { gate(e, {10, 0, 0}, &e.createObject("Holder")); },
         [](Engine& e) { e.find("Holder")->transform().setLocalPosition({15, 0, 0}); }, 25.0f},
        {"re-parented under a moved holder",
         [](Engine& e) {
             gate(e, {10, 0, 0});
             e.createObject("Holder").transform().setLocalPosition({20, 0, 0});
         },
         [](Engine& e) { e.find("Gate")->transform().setParent(&e.find("Holder")->transform()); }, 30.0f},
        {"switched off", [](Engine& e) { gate(e, {10, 0, 0}); },
         [](Engine& e) { e.find("Gate")->setActive(false); }, std::nullopt},
        {"its parent switched off", [](Engine& e) { gate(e, {10, 0, 0}, &e.createObject("Holder")); },
         [](Engine& e) { e.find("Holder")->setActive(false); }, std::nullopt},
        {"destroyed", [](Engine& e) { gate(e, {10, 0, 0}); }, [](Engine& e) { e.destroy(*e.find("Gate")); },
         std::nullopt},
        {"given its collider during play", [](Engine& e) { gate(e, {10, 0, 0}, nullptr, false); },
         [](Engine& e) { e.find("Gate")->addComponent<Collider>().isTrigger = true; }, 10.0f},
        {"made during play", [](Engine&) {}, [](Engine& e) { gate(e, {10, 0, 0}); }, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> entered = swimPast(c.build, c.change);
        ASSERT_EQ(entered.has_value(), c.gateAt.has_value());
        // the probe (radius 0.25) meets the gate's near face (half a unit before its centre)
        if (c.gateAt) {
            EXPECT_NEAR(*entered, *c.gateAt - 0.75f, 0.5f);
        }
        engine.unloadScene();
    }
}

TEST_F(PhysicsSystemTest, ASwitchedOffTriggerComesBackWhenSwitchedOn) {
    std::optional<float> entered = swimPast([](Engine& e) { gate(e, {20, 0, 0}).setActive(false); },
                                            [](Engine& e) { e.find("Gate")->setActive(true); });
    ASSERT_TRUE(entered.has_value());
    EXPECT_NEAR(*entered, 19.25f, 0.5f);
}

TEST_F(PhysicsSystemTest, AFinishedSceneLeavesNothingInTheWorld) {
    swimPast([](Engine& e) { gate(e, {10, 0, 0}); }, [](Engine&) {});
    engine.unloadScene();
    // slot 0 was the probe's body; after the unload no generation of it is alive
    for (std::uint32_t generation = 1; generation < 4; ++generation)
        EXPECT_FALSE(physics.world().isValid(physics::BodyId{0, generation}));
    EXPECT_FALSE(physics.world().isValid(physics::BodyId{1, 1}));
}

} // namespace
} // namespace rd
