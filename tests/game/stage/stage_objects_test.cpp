// The pickups, the wood, the training zone and the spinner, met by the character on a stage.

#include <gtest/gtest.h>

#include "game/stage/auto_rotate.hpp"
#include "game/stage/get_health.hpp"
#include "game/stage/get_ring.hpp"
#include "game/stage/kayu.hpp"
#include "game/stage/traning_box.hpp"
#include "platform/core/template.hpp"
#include "tests/game/stage_fixture.hpp"

namespace rd {
namespace {

using test::StageFixture;
using test::StageLayout;

/// A pickup effect: an empty object named after the template.
class EffectTemplate : public Template {
public:
    explicit EffectTemplate(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const override { return m_name; }
    // The template's name becomes the object's name, which is how the tests find the effect
    // afterwards.
    Object& build(Engine& engine, glm::vec3 position, glm::quat rotation) const override {
        Object& o = engine.createObject(m_name);
        o.transform().setPosition(position);
        o.transform().setRotation(rotation);
        return o;
    }

private:
    std::string m_name;
};

// The rings and the heart are given the addresses of these templates, so the templates must
// outlive each fixture; at namespace scope they do.
const EffectTemplate kGreenFx("GreenFx"), kRedFx("RedFx"), kHealthFx("HealthFx");

// The lambda captures green by value because it runs when the scene is built, after this call has
// returned. Without a tag argument the ring carries no colour tag, so what it does comes from
// GetRing and not from a reaction to the tag.
StageLayout::Item ring(std::string name, float x, bool green, std::string tag = "Untagged") {
    return {name, tag, x, 0.5f, glm::vec3(1.0f), true, [green](Object& o) {
                auto& r = o.addComponent<GetRing>();
                r.RING = o.ref();
                r.green = green;
                r.greenRINGFx = &kGreenFx;
                r.RedRINGFx = &kRedFx;
            }};
}

// The character swims towards negative x, so the rings are met in the order listed. The checks
// fall after 13, 33 and 45 frames: the count is 0 after Red0, 2 after G1 and G2, and 1 once R1 has
// taken one away.
TEST(StageObjects, RingsCountAndVanishWithAnEffect) {
    StageLayout layout;
    layout.items.push_back(ring("Red0", -5, false)); // taken with 0 rings: back to 0 after the frame step
    layout.items.push_back(ring("G1", -10, true));
    layout.items.push_back(ring("G2", -12, true));
    layout.items.push_back(ring("R1", -15, false));
    StageFixture f(layout);
    f.frames(13);
    EXPECT_EQ(f.engine().find("Red0"), nullptr);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 0);
    ASSERT_NE(f.engine().find("RedFx"), nullptr);
    // The effect has to stand at the ring's own x, not at the character's.
    EXPECT_FLOAT_EQ(f.engine().find("RedFx")->transform().position().x, -5.0f);
    f.frames(20);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 2);
    f.frames(12);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 1);
    EXPECT_EQ(f.seen().texts("text", "RingCountText").back(), "1");
}

// An untagged green ring already adds one through GetRing. With the colour tag as well, the count
// must still be 1 and not 2, while combo also reaches 1.
TEST(StageObjects, ARingWithAColourTagGetsBothReactions) {
    StageLayout layout;
    layout.items.push_back(ring("G", -10, true, "RingGreen"));
    StageFixture f(layout);
    f.frames(25);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 1);
    EXPECT_EQ(f.player().combo, 1);
}

// Ring and crate stand 300 units out, far beyond what the character swims in 60 frames, so of the
// two only the crate can touch the ring. It starts 3.5 units above the ring's centre and has one
// second to drop into it.
TEST(StageObjects, OnlyThePlayerPicksThingsUp) {
    StageLayout layout;
    layout.items.push_back(ring("Lonely", -300, true));
    // A dynamic box that is not the character falls through the ring.
    layout.items.push_back({"Crate", "Untagged", -300, 4.0f, glm::vec3(1.0f), false,
                            [](Object& o) { o.addComponent<RigidBody>(); }});
    StageFixture f(layout);
    f.frames(60);
    EXPECT_NE(f.engine().find("Lonely"), nullptr);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 0);
}

// The gain shows in RingCount, which goes from 0 to 1, while Playerlife stays at 3.
TEST(StageObjects, HealthAddsARingEvenAtFullLivesAndIsRemoved) {
    StageLayout layout;
    layout.items.push_back({"Heart", "Health", -10, 0.5f, glm::vec3(1.0f), true, [](Object& o) {
                                auto& h = o.addComponent<GetHealth>();
                                h.Health = o.ref();
                                h.HealthRINGFx = &kHealthFx;
                            }});
    StageFixture f(layout);
    f.frames(25);
    EXPECT_EQ(f.engine().find("Heart"), nullptr);
    EXPECT_NE(f.engine().find("HealthFx"), nullptr);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 1);
    EXPECT_EQ(f.player().Playerlife, 3);
}

TEST(StageObjects, WoodBreaksAndItsSplintersShowForFiveScaledSeconds) {
    StageLayout layout;
    layout.items.push_back({"Plank", "Untagged", -10, 0.5f, glm::vec3(1, 3, 3), true, [](Object& o) {
                                o.addComponent<Renderer>();
                                // The splinters are a root object of their own, not a child of the
                                // plank, so switching the plank off does not hide them; they need
                                // their own check at the end.
                                Object& splinters = o.engine().createObject("Splinters");
                                splinters.setActive(false);
                                auto& k = o.addComponent<Kayu>();
                                k.Wood = o.ref();
                                k.WoodParticle = splinters.ref();
                            }});
    StageFixture f(layout);
    f.frames(25);
    // The plank is switched off rather than destroyed, so this pointer still holds for the last
    // check. After 25 frames its renderer must be off; 300 frames, or five seconds, later the
    // object itself must be inactive.
    Object* plank = f.engine().find("Plank");
    EXPECT_FALSE(plank->component<Renderer>()->enabled());
    EXPECT_TRUE(f.engine().find("Splinters")->activeSelf());
    f.frames(300);
    EXPECT_FALSE(f.engine().find("Splinters")->activeSelf());
    EXPECT_FALSE(plank->activeSelf());
}

// The box is 10 long around x = -20, so it covers -25 to -15. After 40 frames the character is
// inside it, and after 70 it has left at the far end and the renderer must be white again.
TEST(StageObjects, TheTrainingZoneIsGreenWhileTheCharacterIsInside) {
    StageLayout layout;
    layout.items.push_back({"Zone", "Untagged", -20, 0.5f, glm::vec3(10, 4, 4), true, [](Object& o) {
                                o.addComponent<Renderer>();
                                auto& t = o.addComponent<Text>();
                                auto& z = o.addComponent<TraningBOX>();
                                z.Box = o.ref();
                                z.TextTraning = o.refTo(&t);
                            }});
    StageFixture f(layout);
    Object* zone = f.engine().find("Zone");
    f.frames(40);
    EXPECT_EQ(zone->component<Renderer>()->material().color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(zone->component<Text>()->color, glm::vec4(0, 1, 0, 1));
    f.frames(30);
    EXPECT_EQ(zone->component<Renderer>()->material().color, glm::vec4(1, 1, 1, 1));
}

// AutoRotate keeps its default speed here. At 5 degrees a second, 36 * 60 frames turn it by 180
// degrees, so its up vector points down; the same again makes 360 and brings it back.
TEST(StageObjects, ASpinnerAtFiveDegreesASecondTurnsOnceIn72Seconds) {
    StageLayout layout;
    layout.items.push_back({"Spinner", "Untagged", 50, 5, glm::vec3(1.0f), true,
                            [](Object& o) { o.addComponent<AutoRotate>(); }});
    StageFixture f(layout);
    Transform& t = f.engine().find("Spinner")->transform();
    f.frames(36 * 60);
    EXPECT_NEAR(t.up().y, -1.0f, 1e-3f) << "half a turn after 36 s";
    f.frames(36 * 60);
    EXPECT_NEAR(t.up().y, 1.0f, 1e-3f);
    EXPECT_NEAR(t.right().x, 1.0f, 1e-4f) << "only the own X axis turns";
}

} // namespace
} // namespace rd
