/*
 * Drives a physics world directly, without engine or scene, and checks where bodies end up and
 * which contact events each step reports. Tests build bodies and shapes through small helpers,
 * step at a fixed 1/60 s and read the events of the last step before stepping again. They cover
 * resting and blocked bodies, triggers, the kinds of pair that report, momentum, rotation, and
 * handles whose slot has been reused. At the end a scripted stage folds its placements and events
 * into one hash, so that a change in stepping or event order shows even where the tolerances of
 * the other tests would hide it.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rd::physics {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kUp{0, 1, 0};
// The identity rotation; glm's quaternion constructor takes w first.
const glm::quat kNoTurn{1, 0, 0, 0};

struct Placed {
    BodyId body;
    ShapeId shape;
};

// Makes a body with a single shape. The trigger argument overwrites whatever the given shape
// definition says, so a trigger must be asked for here and not in the definition.
Placed add(PhysicsWorld& world, BodyType type, glm::vec3 at, ShapeDef shape, bool trigger = false) {
    BodyDef def;
    def.type = type;
    def.position = at;
    const BodyId body = world.createBody(def);
    shape.isTrigger = trigger;
    return {body, world.createShape(body, shape)};
}

// A floor whose top face is y = 0, long in X like a stage.
Placed addFloor(PhysicsWorld& world) {
    // The box is given by half extents: a centre at -0.5 with a half height of 0.5 puts the top
    // face at 0.
    return add(world, BodyType::Static, {0, -0.5f, 0}, boxShape({100, 0.5f, 5}));
}

// The event of the last step for the pair, whichever order the world names them in.
std::optional<ContactKind> eventFor(const PhysicsWorld& world, ShapeId x, ShapeId y) {
    for (const ContactEvent& e : world.events()) {
        if ((e.a == x && e.b == y) || (e.a == y && e.b == x)) return e.kind;
    }
    return std::nullopt;
}

// Turns an event into text so that a failed comparison prints a readable name; "-" stands for no
// event in that step.
std::string name(std::optional<ContactKind> kind) {
    if (!kind) return "-";
    switch (*kind) {
    case ContactKind::SolidBegin: return "SolidBegin";
    case ContactKind::SolidStay: return "SolidStay";
    case ContactKind::SolidEnd: return "SolidEnd";
    case ContactKind::TriggerEnter: return "TriggerEnter";
    case ContactKind::TriggerStay: return "TriggerStay";
    case ContactKind::TriggerExit: return "TriggerExit";
    }
    return "?";
}

// The pair's events over `steps` steps, with runs of the same event folded into "Kind×n".
std::vector<std::string> runOfEvents(PhysicsWorld& world, ShapeId x, ShapeId y, int steps) {
    std::vector<std::string> runs;
    std::string last;
    int count = 0;
    // Closes the run that has just ended. On the first change the count is still zero, so nothing
    // is added, and runs of "-" are dropped: a pair that parts and meets again shows as an end
    // followed by a begin, without the gap.
    auto flush = [&] {
        if (count > 0 && last != "-") runs.push_back(count == 1 ? last : last + "x" + std::to_string(count));
    };
    for (int i = 0; i < steps; ++i) {
        world.step(kDt);
        const std::string now = name(eventFor(world, x, y));
        if (now != last) {
            flush();
            last = now;
            count = 0;
        }
        ++count;
    }
    // The last run has no change after it to close it, so it is closed here.
    flush();
    return runs;
}

TEST(PhysicsWorld, DroppedBodyRestsJumpsInAnArcAndLandsAgain) {
    PhysicsWorld world;
    const Placed floor = addFloor(world);
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = {0, 3, 0};
    def.mass = 2;
    const BodyId diver = world.createBody(def);
    const ShapeId capsule = world.createShape(diver, capsuleShape(0.5f, 0.5f));  // bottom 1 below the origin

    // Falling 2 units takes about 38 steps; then it must touch once and keep touching.
    std::vector<std::string> fall = runOfEvents(world, floor.shape, capsule, 240);
    // Exactly two runs means one touch followed by unbroken contact; a bounce or a flicker would
    // add an end and another begin.
    ASSERT_EQ(fall.size(), 2u);
    EXPECT_EQ(fall[0], "SolidBegin");
    // Tests only that the text starts with "SolidStayx", leaving the number of steps open, since
    // it depends on the exact step of the landing.
    EXPECT_EQ(fall[1].rfind("SolidStayx", 0), 0u) << fall[1];
    EXPECT_NEAR(world.position(diver).y, 1.0f, kContactSlop);
    EXPECT_NEAR(world.velocity(diver).y, 0.0f, 1e-4f);
    EXPECT_EQ(world.position(diver).x, 0.0f);

    const float launch = 8.0f;
    // An impulse is mass times change of velocity, so 8 units a second for a mass of 2 takes an
    // impulse of 16.
    ASSERT_TRUE(world.applyImpulse(diver, kUp * (launch * def.mass)));
    world.step(kDt);
    EXPECT_EQ(eventFor(world, floor.shape, capsule), ContactKind::SolidEnd);

    // in flight until the next event of the pair, which must be the landing
    float apex = world.position(diver).y;
    // Starts at one because the step that left the floor already belongs to the flight. The limit
    // of 300 below only keeps a body that never lands from looping for ever.
    int steps = 1;
    do {
        world.step(kDt);
        apex = std::max(apex, world.position(diver).y);
        ++steps;
    } while (!eventFor(world, floor.shape, capsule) && steps < 300);
    EXPECT_EQ(eventFor(world, floor.shape, capsule), ContactKind::SolidBegin);
    // Height of a throw, v² / 2g: 64 / 19.62 is about 3.26 units. The tolerance is the distance
    // covered in one step at launch speed, 8 / 60 or about 0.13, since the apex is sampled once a
    // step.
    const float expected = launch * launch / (2.0f * 9.81f);
    EXPECT_NEAR(apex - 1.0f, expected, launch * kDt);
    // up and down take 2 v / g seconds
    EXPECT_NEAR(steps * kDt, 2.0f * launch / 9.81f, 2.0f * kDt);
    world.step(kDt);
    EXPECT_EQ(eventFor(world, floor.shape, capsule), ContactKind::SolidStay);
}

TEST(PhysicsWorld, BodyPushedIntoWallByTransformStopsAtItAndStaysOnFloor) {
    PhysicsWorld world;
    const Placed floor = addFloor(world);
    const Placed wall = add(world, BodyType::Static, {10, 2, 0}, boxShape({0.5f, 2, 5}));  // face at x = 9.5
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = {0, 1, 0};
    const BodyId diver = world.createBody(def);
    const ShapeId capsule = world.createShape(diver, capsuleShape(0.5f, 0.5f));

    int wallBegins = 0;
    // At 0.1 a step the capsule meets the wall near step 90, so from step 101 on both contacts
    // must be steady. Unblocked, the 200 pushes would carry it to x = 20, far beyond the wall.
    for (int i = 0; i < 200; ++i) {
        // the game swims forward by moving the transform, not by velocity
        world.setTransform(diver, world.position(diver) + glm::vec3(0.1f, 0, 0), kNoTurn);
        world.step(kDt);
        const auto atWall = eventFor(world, wall.shape, capsule);
        if (atWall == ContactKind::SolidBegin) ++wallBegins;
        if (i > 100) {
            EXPECT_EQ(atWall, ContactKind::SolidStay) << "step " << i;
            EXPECT_EQ(eventFor(world, floor.shape, capsule), ContactKind::SolidStay) << "step " << i;
        }
    }
    // The capsule is pushed into the wall anew at each step; a single begin shows that correcting
    // its position never breaks the contact.
    EXPECT_EQ(wallBegins, 1);
    // The face at 9.5 less the capsule's radius of 0.5.
    EXPECT_NEAR(world.position(diver).x, 9.0f, kContactSlop);
    EXPECT_NEAR(world.position(diver).y, 1.0f, kContactSlop);
}

TEST(PhysicsWorld, WallTakesOnlyTheVelocityIntoIt) {
    PhysicsWorld world;
    world.setGravity(glm::vec3(0));
    const Placed wall = add(world, BodyType::Static, {5, 0, 0}, boxShape({0.5f, 5, 5}));  // face at x = 4.5
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.linearVelocity = {6, 0, 1};
    const BodyId ball = world.createBody(def);
    world.createShape(ball, sphereShape(0.5f));

    // At 6 units a second the ball covers the 4 units to the wall in about 40 steps. The other 80
    // press it against the face while z runs on for the full two seconds, giving z = 2.
    for (int i = 0; i < 120; ++i) world.step(kDt);
    EXPECT_NEAR(world.position(ball).x, 4.0f, kContactSlop);
    EXPECT_EQ(world.velocity(ball).x, 0.0f);
    EXPECT_EQ(world.velocity(ball).z, 1.0f);  // no friction along the wall
    EXPECT_NEAR(world.position(ball).z, 2.0f, 1e-4f);
    (void)wall;
}

TEST(PhysicsWorld, CapsuleSwimmingThroughTriggerEntersStaysAndExits) {
    PhysicsWorld world;
    world.setGravity(glm::vec3(0));
    const Placed ring = add(world, BodyType::Static, {0, 0, 0}, boxShape({1, 1, 1}), true);
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = {-5, 0, 0};
    def.linearVelocity = {10, 0, 0};
    const BodyId diver = world.createBody(def);
    const ShapeId capsule = world.createShape(diver, capsuleShape(0.5f, 0.5f));

    // Overlapping while the centre is within 1.5 of the box centre: 3 units at 1/6 unit a step.
    const std::vector<std::string> runs = runOfEvents(world, ring.shape, capsule, 90);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], "TriggerEnter");
    // The overlap lasts 18 steps, 3 units at 1/6 unit each; the first reports the entry, which
    // leaves 17 stays.
    EXPECT_EQ(runs[1], "TriggerStayx17");
    EXPECT_EQ(runs[2], "TriggerExit");
    // triggers never push
    EXPECT_EQ(world.velocity(diver), glm::vec3(10, 0, 0));
    EXPECT_NEAR(world.position(diver).x, -5.0f + 90 * 10 * kDt, 1e-3f);
}

// A turning wheel: a kinematic arm with a trigger sweeps past pegs set around its axis; trigger
// pegs and solid pegs are both detected, and static shapes touching each other never report.
TEST(PhysicsWorld, TriggerOnTurningKinematicBodySweepsPastStaticPegsInOrder) {
    PhysicsWorld world;
    BodyDef wheelDef;
    wheelDef.type = BodyType::Kinematic;
    const BodyId wheel = world.createBody(wheelDef);
    // The arm is the wheel's only shape and sits 2 units from the axis, the same distance as the
    // pegs, so turning the body carries it through each of them.
    ShapeDef armDef = boxShape({0.1f, 0.5f, 0.1f});
    armDef.center = {0, 2, 0};
    armDef.isTrigger = true;
    const ShapeId arm = world.createShape(wheel, armDef);

    std::vector<ShapeId> pegs;
    for (int k = 0; k < 4; ++k) {
        // The pegs stand at 45, 135, 225 and 315 degrees. At 3 degrees a step the arm is centred
        // on them at steps 15, 45, 75 and 105, clear of them at the start and the end of the turn.
        const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(k));
        const glm::vec3 at{0, 2 * std::cos(angle), 2 * std::sin(angle)};
        pegs.push_back(add(world, BodyType::Static, at, sphereShape(0.2f), k % 2 == 0).shape);
    }
    // beside peg 0 along the axis, out of the arm's reach
    const Placed pegTouchingPeg =
        add(world, BodyType::Static, world.placedShape(pegs[0]).center + glm::vec3(0.45f, 0, 0), sphereShape(0.3f), true);

    std::vector<std::string> sweep;
    for (int i = 1; i <= 120; ++i) {
        // The angle is computed from the step number and not added to the last rotation, so no
        // rounding builds up over the turn.
        world.setTransform(wheel, glm::vec3(0), glm::angleAxis(glm::radians(3.0f * static_cast<float>(i)), glm::vec3(1, 0, 0)));
        world.step(kDt);
        for (const ContactEvent& e : world.events()) {
            EXPECT_NE(e.a, pegTouchingPeg.shape);
            EXPECT_NE(e.b, pegTouchingPeg.shape);
            const ShapeId other = e.a == arm ? e.b : e.a;
            // A shape that is not in the list gives index 4, which would appear in the sweep as
            // "enter 4" and fail the comparison.
            const auto peg = std::find(pegs.begin(), pegs.end(), other) - pegs.begin();
            if (e.kind == ContactKind::TriggerEnter) sweep.push_back("enter " + std::to_string(peg));
            if (e.kind == ContactKind::TriggerExit) sweep.push_back("exit " + std::to_string(peg));
            EXPECT_TRUE(e.kind == ContactKind::TriggerEnter || e.kind == ContactKind::TriggerStay ||
                        e.kind == ContactKind::TriggerExit);
        }
    }
    const std::vector<std::string> expected = {"enter 0", "exit 0", "enter 1", "exit 1",
                                               "enter 2", "exit 2", "enter 3", "exit 3"};
    EXPECT_EQ(sweep, expected);
}

// One row of the table below: the type and trigger flag of two overlapping bodies, and the event
// their first step must report, or none.
struct PairRule {
    std::string name;
    BodyType typeA;
    bool triggerA;
    BodyType typeB;
    bool triggerB;
    std::optional<ContactKind> first;
};

TEST(PhysicsWorld, AStaticMovedBetweenStepsIsWhereItWasLastPut) {
    // A spinning blade's kind of body: static, placed anew every frame, sometimes twice.
    PhysicsWorld world;
    BodyDef still;
    still.type = BodyType::Dynamic;
    still.useGravity = false;
    still.mass = 1;
    still.position = {10, 0, 0};
    const BodyId swimmer = world.createBody(still);
    const ShapeId body = world.createShape(swimmer, sphereShape(0.5f));
    const Placed gate = add(world, BodyType::Static, {0, 0, 0}, boxShape({0.5f, 2, 2}), true);
    const Placed gone = add(world, BodyType::Static, {0, 0, 0}, boxShape({0.5f, 2, 2}), true);
    // This step takes both gates into the world at the origin, so what follows tests moving a
    // known static and not placing a new one.
    world.step(kDt);
    EXPECT_FALSE(eventFor(world, body, gate.shape));

    world.setTransform(gate.body, {5, 0, 0}, kNoTurn);
    world.setTransform(gate.body, {10, 0, 0}, kNoTurn);
    EXPECT_EQ(world.placedShape(gate.shape).center, glm::vec3(10, 0, 0)) << "seen where it was put before the step";
    world.setTransform(gone.body, {10, 0, 0}, kNoTurn);
    // Destroyed between its move and the next step; the pending move must go with it, or the step
    // would place a body that no longer exists.
    world.destroyBody(gone.body);
    world.step(kDt);
    EXPECT_EQ(name(eventFor(world, body, gate.shape)), "TriggerEnter");
    EXPECT_FALSE(eventFor(world, body, gone.shape)) << "a body destroyed after its move is not placed";

    // Only the placement at the time of the step counts. If each call were acted on separately,
    // this would show as an exit or a fresh entry instead of a stay.
    world.setTransform(gate.body, {0, 0, 0}, kNoTurn);
    world.setTransform(gate.body, {10, 0, 0}, kNoTurn); // away and back before the step: it never left
    world.step(kDt);
    EXPECT_EQ(name(eventFor(world, body, gate.shape)), "TriggerStay");
    world.setTransform(gate.body, {-5, 0, 0}, kNoTurn);
    world.step(kDt);
    EXPECT_EQ(name(eventFor(world, body, gate.shape)), "TriggerExit");
}

TEST(PhysicsWorld, WhichOverlappingPairsReport) {
    const auto S = BodyType::Static;
    const auto K = BodyType::Kinematic;
    const auto D = BodyType::Dynamic;
    // The rows come down to three rules: two statics never report; a pair with a dynamic body
    // always does; a kinematic body against a static or kinematic one does only if a trigger is
    // involved. With a trigger on either side the event is a trigger event, otherwise a solid one.
    const std::vector<PairRule> rules = {
        {"static solids", S, false, S, false, std::nullopt},
        {"static trigger on static solid", S, true, S, false, std::nullopt},
        {"static triggers", S, true, S, true, std::nullopt},
        {"kinematic solid on static solid", K, false, S, false, std::nullopt},
        {"kinematic solids", K, false, K, false, std::nullopt},
        {"kinematic trigger on static solid", K, true, S, false, ContactKind::TriggerEnter},
        {"kinematic trigger on static trigger", K, true, S, true, ContactKind::TriggerEnter},
        {"static trigger on kinematic solid", S, true, K, false, ContactKind::TriggerEnter},
        {"dynamic solid on static solid", D, false, S, false, ContactKind::SolidBegin},
        {"dynamic solid on kinematic solid", D, false, K, false, ContactKind::SolidBegin},
        {"dynamic solids", D, false, D, false, ContactKind::SolidBegin},
        {"dynamic solid in static trigger", D, false, S, true, ContactKind::TriggerEnter},
        {"dynamic trigger on static solid", D, true, S, false, ContactKind::TriggerEnter},
        {"dynamic trigger on dynamic trigger", D, true, D, true, ContactKind::TriggerEnter},
    };
    for (const PairRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        // A fresh world for each row, so that no contact from an earlier row can turn a begin into
        // a stay.
        PhysicsWorld world;
        world.setGravity(glm::vec3(0));
        const Placed a = add(world, rule.typeA, {0, 0, 0}, sphereShape(1), rule.triggerA);
        // Centres 1 apart with radii of 1 each: the spheres overlap from the first step without
        // having to move.
        const Placed b = add(world, rule.typeB, {1, 0, 0}, sphereShape(1), rule.triggerB);
        world.step(kDt);
        // Counts all events and not just this pair's, so a pair reported twice fails as well.
        EXPECT_EQ(world.events().size(), rule.first ? 1u : 0u);
        EXPECT_EQ(name(eventFor(world, a.shape, b.shape)), name(rule.first));
    }
}

TEST(PhysicsWorld, ShapesOfOneBodyNeverMeet) {
    PhysicsWorld world;
    world.setGravity(glm::vec3(0));
    BodyDef def;
    def.type = BodyType::Dynamic;
    const BodyId body = world.createBody(def);
    world.createShape(body, capsuleShape(0.5f, 1));
    ShapeDef sensor = sphereShape(0.6f);
    sensor.isTrigger = true;
    world.createShape(body, sensor);
    world.step(kDt);
    EXPECT_TRUE(world.events().empty());
    // Compared exactly: the two shapes overlap fully, and any push between them would have moved
    // the body.
    EXPECT_EQ(world.position(body), glm::vec3(0));
}

TEST(PhysicsWorld, DynamicBodiesMeetWithoutBounceAndKeepMomentum) {
    PhysicsWorld world;
    world.setGravity(glm::vec3(0));
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = {-2, 0, 0};
    def.linearVelocity = {4, 0, 0};
    const BodyId light = world.createBody(def);
    world.createShape(light, sphereShape(0.5f));
    // The same definition is used again, so whatever is not overwritten here carries over to the
    // second body.
    def.position = {2, 0, 0};
    def.linearVelocity = {-4, 0, 0};
    def.mass = 3;
    const BodyId heavy = world.createBody(def);
    world.createShape(heavy, sphereShape(0.5f));

    // The gap between the surfaces is 3 and closes at 8 units a second, so they meet after about
    // 23 steps; the rest of the second shows that they stay together.
    for (int i = 0; i < 60; ++i) world.step(kDt);
    // 1·4 + 3·(−4) = 4·v: both go on together at −2
    EXPECT_NEAR(world.velocity(light).x, -2.0f, 1e-4f);
    EXPECT_NEAR(world.velocity(heavy).x, -2.0f, 1e-4f);
    EXPECT_NEAR(world.position(heavy).x - world.position(light).x, 1.0f, kContactSlop);
}

TEST(PhysicsWorld, RotationFollowsAngularVelocityUnlessFrozen) {
    PhysicsWorld world;
    world.setGravity(glm::vec3(0));
    BodyDef def;
    // A quarter turn a second, so the 60 steps below should end at 90 degrees.
    def.angularVelocity = {glm::half_pi<float>(), 0, 0};
    def.type = BodyType::Kinematic;
    const BodyId kinematic = world.createBody(def);
    def.type = BodyType::Dynamic;
    const BodyId frozen = world.createBody(def);
    // The dynamic body before this one was made with the default, which freezes rotation; only
    // bodies created after this line may turn.
    def.freezeRotation = false;
    const BodyId free = world.createBody(def);

    for (int i = 0; i < 60; ++i) world.step(kDt);
    const glm::quat quarter = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped before it is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(world.rotation(kinematic), quarter)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(world.rotation(free), quarter)), 1.0f, 1e-5f);
    EXPECT_EQ(world.rotation(frozen), kNoTurn);
}

TEST(PhysicsWorld, DestroyedShapesDropTheirContactsSilently) {
    PhysicsWorld world;
    const Placed floor = addFloor(world);
    const Placed ring = add(world, BodyType::Static, {0, 1, 0}, sphereShape(2), true);
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = {0, 0.5f, 0};
    const BodyId ball = world.createBody(def);
    const ShapeId ballShape = world.createShape(ball, sphereShape(0.5f));
    world.step(kDt);
    // The first step begins both contacts and the second continues them; the destruction below
    // must hit contacts that are already established.
    world.step(kDt);
    ASSERT_EQ(eventFor(world, floor.shape, ballShape), ContactKind::SolidStay);
    ASSERT_EQ(eventFor(world, ring.shape, ballShape), ContactKind::TriggerStay);

    ASSERT_TRUE(world.destroyBody(ring.body));
    // Only the shape goes; the floor's body stays and receives the new shape below.
    ASSERT_TRUE(world.destroyShape(floor.shape));
    EXPECT_FALSE(world.isValid(ring.shape));
    // A new floor in the freed slot, where the old one was, is a new contact, not a continuing one.
    const ShapeId newFloor = world.createShape(floor.body, boxShape({100, 0.5f, 5}));
    // The new shape has the old index, so only the generation tells them apart; with a different
    // index the test would not reach the case it is about.
    EXPECT_EQ(newFloor.index, floor.shape.index);
    world.step(kDt);
    // One event in all: neither the destroyed floor nor the destroyed ring reports an end or an
    // exit.
    ASSERT_EQ(world.events().size(), 1u);
    EXPECT_EQ(eventFor(world, newFloor, ballShape), ContactKind::SolidBegin);

    world.destroyShape(newFloor);
    world.step(kDt);
    EXPECT_TRUE(world.events().empty());
    EXPECT_LT(world.velocity(ball).y, 0.0f);  // nothing holds it up any more
}

TEST(PhysicsWorld, StaleHandlesAreRefusedEvenAfterTheirSlotIsReused) {
    PhysicsWorld world;
    EXPECT_FALSE(world.isValid(BodyId{}));
    EXPECT_FALSE(world.isValid(ShapeId{}));

    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = {1, 2, 3};
    const BodyId old = world.createBody(def);
    const ShapeId oldShape = world.createShape(old, sphereShape(1));
    ASSERT_TRUE(world.destroyBody(old));
    EXPECT_FALSE(world.destroyBody(old));
    // Destroying a body takes its shapes along, so their handles go stale too.
    EXPECT_FALSE(world.isValid(oldShape));

    def.position = {7, 8, 9};
    const BodyId reused = world.createBody(def);
    ShapeDef tagged = sphereShape(1);
    tagged.userData = 42;
    const ShapeId reusedShape = world.createShape(reused, tagged);
    // Everything below depends on the slots really being reused, hence a check that stops the
    // test. The old handles then point at live entries and can be refused only by their
    // generation.
    ASSERT_EQ(reused.index, old.index);
    ASSERT_EQ(reusedShape.index, oldShape.index);
    EXPECT_NE(reused, old);

    EXPECT_FALSE(world.isValid(old));
    EXPECT_FALSE(world.setTransform(old, glm::vec3(0), kNoTurn));
    EXPECT_FALSE(world.setVelocity(old, kUp));
    EXPECT_FALSE(world.applyImpulse(old, kUp));
    // The new body in this slot is at (7, 8, 9), so a zero here comes from the refusal and not
    // from the slot. Reads through a stale handle give zero or an invalid handle, and changes
    // return false.
    EXPECT_EQ(world.position(old), glm::vec3(0));
    EXPECT_FALSE(world.isValid(world.createShape(old, sphereShape(1))));
    EXPECT_FALSE(world.destroyShape(oldShape));
    EXPECT_EQ(world.userData(oldShape), 0u);
    EXPECT_FALSE(world.isValid(world.body(oldShape)));

    // the new occupant was left alone
    EXPECT_EQ(world.position(reused), glm::vec3(7, 8, 9));
    EXPECT_EQ(world.velocity(reused), glm::vec3(0));
    EXPECT_EQ(world.userData(reusedShape), 42u);
    EXPECT_EQ(world.body(reusedShape), reused);
}

TEST(PhysicsWorld, ImpulsesMoveOnlyDynamicBodies) {
    PhysicsWorld world;
    BodyDef def;
    def.type = BodyType::Kinematic;
    const BodyId kinematic = world.createBody(def);
    def.type = BodyType::Static;
    const BodyId fixed = world.createBody(def);
    EXPECT_FALSE(world.applyImpulse(kinematic, kUp));
    EXPECT_FALSE(world.applyImpulse(fixed, kUp));
    EXPECT_FALSE(world.setVelocity(fixed, kUp));
    // A kinematic body takes a velocity but no impulse, a static one takes neither. At 1 unit a
    // second the half-second step below moves it by 0.5.
    EXPECT_TRUE(world.setVelocity(kinematic, kUp));
    world.step(0.5f);
    EXPECT_EQ(world.position(kinematic), glm::vec3(0, 0.5f, 0));  // kinematic bodies ignore gravity
    EXPECT_EQ(world.position(fixed), glm::vec3(0));
}

// ---- determinism ----

class StateHash {
public:
    // Hashes the bits and not the value, so a difference in the last bit counts, and so does 0
    // against -0.
    void add(float v) { mix(std::bit_cast<std::uint32_t>(v)); }
    void add(glm::vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(glm::quat q) {
        add(q.w);
        add(glm::vec3(q.x, q.y, q.z));
    }
    // Feeds in eight bytes, lowest first, taken by shifts so that the machine's byte order plays
    // no part. The multiplication after each byte makes the result depend on order: the same
    // values added in another sequence give another hash.
    void mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            m_hash ^= (v >> (8 * i)) & 0xffu;
            m_hash *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

// A stage in small: a swimmer moved by its transform with scripted jumps, rings, walls, a turning
// kinematic bar, and dynamic boxes that fall and pile up. Stepping is driven from outside so two
// scenes can be interleaved in one process.
class ScriptedStage {
public:
    // The order of creation is part of the test: the shape indices that come from it go into the
    // hash with each event, so adding or moving a shape here changes the pinned value.
    explicit ScriptedStage(int jumpShift) : m_jumpShift(jumpShift) {
        m_bodies.push_back(addFloor(m_world).body);
        for (int i = 0; i < 40; ++i) {
            const float x = 4.0f + 3.0f * static_cast<float>(i);
            add(m_world, BodyType::Static, {x, 2.0f + static_cast<float>(i % 3), 0}, sphereShape(0.6f), true);
            // A low wall after every eighth ring: the first follows ring 7 at x = 25 and stands at
            // 26.5.
            if (i % 8 == 7) add(m_world, BodyType::Static, {x + 1.5f, 0.5f, 0}, boxShape({0.3f, 0.5f, 2}));
        }
        BodyDef def;
        def.type = BodyType::Kinematic;
        def.position = {30, 1.5f, 0};
        def.angularVelocity = {0, 0, 2.0f};
        const BodyId bar = m_world.createBody(def);
        m_bodies.push_back(bar);
        ShapeDef blade = boxShape({2, 0.1f, 0.1f});
        blade.isTrigger = true;
        m_world.createShape(bar, blade);
        m_world.createShape(bar, sphereShape(0.3f));

        // Starts from a clean definition so that the bar's spin and type do not pass to the diver.
        // The boxes below do inherit from the diver's, and set their own placement, mass and
        // damping.
        def = BodyDef{};
        def.type = BodyType::Dynamic;
        def.position = {0, 1, 0};
        def.mass = 60;
        m_diver = m_world.createBody(def);
        m_bodies.push_back(m_diver);
        m_world.createShape(m_diver, capsuleShape(0.5f, 0.5f));
        for (int i = 0; i < 3; ++i) {
            def.position = {12.0f + 0.3f * static_cast<float>(i), 3.0f + 1.2f * static_cast<float>(i), 0.2f};
            def.rotation = glm::angleAxis(0.2f * static_cast<float>(i), glm::normalize(glm::vec3(1, 1, 0)));
            def.mass = 1.0f + static_cast<float>(i);
            def.linearDamping = 0.1f;
            m_bodies.push_back(m_world.createBody(def));
            m_world.createShape(m_bodies.back(), boxShape(glm::vec3(0.5f)));
        }
    }

    void step(int i) {
        m_world.setTransform(m_diver, m_world.position(m_diver) + glm::vec3(0.2f, 0, 0), kNoTurn);
        // Jumps at steps 30, 120, 210 and so on, later by the shift. The shift must keep the sum
        // between 0 and 89, or there is no jump at all. The impulse is the diver's mass of 60
        // times a launch speed of 7.
        if (i % 90 == 30 + m_jumpShift) m_world.applyImpulse(m_diver, kUp * (60.0f * 7.0f));
        m_world.step(kDt);
        for (const BodyId id : m_bodies) {
            m_hash.add(m_world.position(id));
            m_hash.add(m_world.rotation(id));
            m_hash.add(m_world.velocity(id));
        }
        std::uint64_t lastKey = 0;
        for (const ContactEvent& e : m_world.events()) {
            // The first index fills the high half, so keys order events by first shape and then by
            // second: the pair (2, 7) comes before (3, 4). The check below requires that order
            // within each step.
            const std::uint64_t key = (std::uint64_t{e.a.index} << 32) | e.b.index;
            EXPECT_LT(e.a.index, e.b.index);
            EXPECT_GE(key, lastKey) << "events out of order";
            lastKey = key;
            m_hash.mix(static_cast<std::uint64_t>(e.kind));
            m_hash.mix(key);
            // Includes the generations, so a change in how handles are numbered shows even when
            // the indices stay the same.
            m_hash.mix((std::uint64_t{e.a.generation} << 32) | e.b.generation);
            ++m_eventCount;
        }
    }

    std::uint64_t hash() const { return m_hash.value(); }
    int eventCount() const { return m_eventCount; }

private:
    PhysicsWorld m_world;
    BodyId m_diver;
    std::vector<BodyId> m_bodies;  // every body that moves, and the floor
    int m_jumpShift = 0;
    StateHash m_hash;
    int m_eventCount = 0;
};

// The scripted stage's hash, pinned: a change to the world's stepping, ordering or contact events that
// alters one bit of a placement shows here. When such a change is meant, put the value the failure
// prints here in the same commit and give the reason in its message.
constexpr std::uint64_t kScriptedStageHash = 0x404fd81fab9d92edull;

TEST(PhysicsWorld, ScriptedStageHashesTheSameEveryRun) {
    // Two equal stages are stepped in turn, so state shared between worlds would make them drift
    // apart. The third jumps one step later and must differ, which shows that the hash reacts to
    // so small a change.
    ScriptedStage first(0);
    ScriptedStage second(0);
    ScriptedStage shifted(1);
    for (int i = 0; i < 600; ++i) {
        first.step(i);
        second.step(i);
        shifted.step(i);
    }
    // Guards against a stage where nothing meets, whose hashes would agree without testing any
    // contact.
    EXPECT_GT(first.eventCount(), 200);  // the scene really touches things
    EXPECT_EQ(first.hash(), second.hash());
    EXPECT_NE(first.hash(), shifted.hash());
    EXPECT_EQ(first.hash(), kScriptedStageHash) << "the scripted stage now hashes to 0x" << std::hex << first.hash();
}

} // namespace
} // namespace rd::physics
