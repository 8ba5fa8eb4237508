// The frame's order, the lifecycle of behaviours, and scene loads.

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

using test::EngineFixture;

std::vector<std::string>* g_events = nullptr; // the recording behaviours below write here

// Writes "object.moment" into the one shared list, so the entries of several objects interleave
// there just as the engine called them. g_events must be set before a scene with a Recorder loads,
// as note dereferences it unchecked.
struct Recorder : Behaviour {
    std::string_view className() const override { return "Recorder"; }
    void note(const std::string& what) { g_events->push_back(object().name() + "." + what); }
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onCollisionEnter(Object& other) override { note("hit:" + other.name()); }
};

// Reports a collision in every fixed step in which both A and B are found, and tells only A's
// behaviours: a log can hold "A.hit:B" but not "B.hit:A". With either object absent, a step logs
// just "physics".
struct FakePhysics : FixedStepSystem {
    Engine* engine = nullptr;
    int steps = 0;
    void fixedStep(double) override {
        ++steps;
        g_events->push_back("physics");
        Object* a = engine->find("A");
        Object* b = engine->find("B");
        if (a && b) engine->forEachBehaviour(*a, [&](Behaviour& x) { x.onCollisionEnter(*b); });
    }
};

struct SequenceStarter : Behaviour {
    std::string_view className() const override { return "SequenceStarter"; }
    void onUpdate() override {
        // Without this flag each update would start another sequence, and "seq.first" would turn
        // up again in the second frame.
        if (!m_once) {
            m_once = true;
            startSequence(Steps());
        }
    }
    Sequence Steps() {
        g_events->push_back("seq.first");
        co_await waitSeconds(0.0);
        g_events->push_back("seq.second");
    }
    bool m_once = false;
};

class FrameTest : public ::testing::Test, public EngineFixture {
protected:
    void SetUp() override {
        // The recorders reach the list through a global because the engine creates them without
        // arguments; it is set here, before a test body can load a scene.
        g_events = &events;
        physics.engine = &engine;
        engine.setFixedStepSystem(&physics);
    }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    FakePhysics physics;
};

// Hooks, behaviours, physics and the sequence all write to one list, so comparing whole vectors
// pins their order relative to each other. The starts come before the first fixed step and only in
// the first frame.
TEST_F(FrameTest, MomentsRunInTheFrameOrder) {
    source.scenes["S"] = [](Engine& e) {
        e.createObject("A").addComponent<Recorder>();
        e.createObject("B").addComponent<Recorder>();
        e.createObject("C").addComponent<SequenceStarter>();
    };
    list({"S"});
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    // Created moments run for the whole scene when it loads, before any start.
    EXPECT_EQ(events, (std::vector<std::string>{"A.create", "B.create"}));
    events.clear();
    engine.addBetweenFrames([this] { events.push_back("between"); });
    engine.addAfterFrame([this] { events.push_back("after"); });

    engine.frame(1.0 / 60.0); // two fixed steps of 1/120 s
    const std::vector<std::string> first = {"between",  "A.start",  "B.start",  "physics",   "A.hit:B",
                                            "physics",  "A.hit:B",  "A.update", "B.update",  "seq.first",
                                            "A.late",   "B.late",   "after"};
    EXPECT_EQ(events, first);
    events.clear();

    engine.frame(1.0 / 60.0);
    // A zero wait resumes in the next frame's sequence slot: after the updates, before the late steps.
    const std::vector<std::string> second = {"between",  "physics",    "A.hit:B", "physics", "A.hit:B", "A.update",
                                             "B.update", "seq.second", "A.late",  "B.late",  "after"};
    EXPECT_EQ(events, second);
}

TEST_F(FrameTest, TheWorkAfterAFrameSeesTheSceneItLoadedAndAHeldFrameRunsNone) {
    source.scenes["S"] = [](Engine& e) { e.createObject("A"); };
    source.scenes["T"] = [](Engine& e) { e.createObject("B"); };
    list({"S", "T"});
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    std::vector<std::string> seen;
    engine.addBetweenFrames([&] { seen.push_back("between " + engine.scenes().activeName()); });
    engine.addAfterFrame([&] { seen.push_back("after " + engine.scenes().activeName()); });
    // Unlike loadNow, load only asks for the scene: the hook before the frame still sees S, and
    // the switch to T is done by the time the hook after it runs.
    engine.scenes().load("T");
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"between S", "after T"}));
    seen.clear();
    engine.heldFrame();
    EXPECT_TRUE(seen.empty());
}

TEST_F(FrameTest, InactiveObjectsWaitForActivationAndDestroyIsDeferred) {
    source.scenes["S"] = [](Engine& e) {
        Object& hidden = e.createObject("Hidden");
        // The Recorder is attached while Hidden is still active, yet no create is logged, since
        // created moments wait until the whole scene is built and Hidden is inactive by then.
        hidden.addComponent<Recorder>();
        hidden.setActive(false);
        e.createObject("Other").addComponent<Recorder>();
    };
    list({"S"});
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Hidden.create"), 0);
    events.clear();

    Object* hidden = engine.find("Hidden");
    hidden->setActive(true);
    // Activation runs the created moment inside the setActive call itself, while the start waits
    // for the next frame.
    EXPECT_EQ(events, std::vector<std::string>{"Hidden.create"});
    Ref<Object> ref = hidden->ref();
    frames(1);
    EXPECT_NE(std::find(events.begin(), events.end(), "Hidden.start"), events.end());

    events.clear();
    engine.destroy(*engine.find("Other"));
    // A destroyed object can no longer be found by name at once, although its removal is deferred;
    // the next frame must not update it either.
    EXPECT_TRUE(engine.find("Other") == nullptr);
    frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Other.update"), 0);
    EXPECT_TRUE(ref); // Hidden lives on
    engine.destroy(*hidden);
    frames(1);
    EXPECT_FALSE(ref) << "a reference empties once its object is gone";
}

/// Runs the frame's scripted change once, from its update: the change then lands in the middle of the
/// frame's walk over the behaviours.
struct Changer : Behaviour {
    std::string_view className() const override { return "Changer"; }
    std::function<void()> change;
    void onUpdate() override {
        // The exchange empties the member before the call, so a change runs in one frame only, and
        // a frame given nullptr changes nothing.
        if (auto run = std::exchange(change, nullptr)) run();
    }
};

// A plain Component rather than a Behaviour, to show that the walk over ticks follows activation
// as well; its entry is expected after the updates and before the late steps.
struct Ticker : Component {
    std::string_view className() const override { return "Ticker"; }
    void tick(double) override { g_events->push_back(object().name() + ".tick"); }
};

// The frame walks kept lists of what overrides a step; they follow activations made during a walk,
// either way, and keep the order of the objects and of their components.
TEST_F(FrameTest, ActivationDuringAFrameIsFollowedInOrder) {
    Changer* changer = nullptr;
    source.scenes["S"] = [&](Engine& e) {
        Object& a = e.createObject("A");
        // A is created first, so its update comes before those of B and C, and a change made there
        // can still affect them in the same frame.
        changer = &a.addComponent<Changer>();
        e.createObject("B").addComponent<Recorder>();
        Object& c = e.createObject("C");
        c.addComponent<Recorder>();
        c.addComponent<Ticker>();
        // Serves as an inactive parent: an object moved under it stops running though its own
        // active flag is never touched.
        e.createObject("Shelf").setActive(false);
    };
    list({"S"});
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    // Uses up the start moments, so the frames compared below hold only the repeating steps.
    frames(1);
    Object& b = *engine.find("B");
    Object& c = *engine.find("C");
    Object& shelf = *engine.find("Shelf");
    const auto frameWith = [&](std::function<void()> change) {
        changer->change = std::move(change);
        events.clear();
        frames(1);
        return events;
    };
    using Events = std::vector<std::string>;
    const Events all = {"physics", "physics", "B.update", "C.update", "C.tick", "B.late", "C.late"};
    EXPECT_EQ(frameWith([&] { c.setActive(false); }), (Events{"physics", "physics", "B.update", "B.late"}));
    // A second frame without a change shows that C stays out, not just that it was skipped once.
    EXPECT_EQ(frameWith(nullptr), (Events{"physics", "physics", "B.update", "B.late"}));
    // No "C.create" or "C.start" is expected: switching an object back on does not repeat moments
    // it has already had.
    EXPECT_EQ(frameWith([&] { c.setActive(true); }), all) << "later in the walk: runs in this frame";
    EXPECT_EQ(frameWith([&] { b.transform().setParent(&shelf.transform()); }),
              (Events{"physics", "physics", "C.update", "C.tick", "C.late"}));
    // B is expected ahead of C again, so coming back to the root restores its old place in the
    // order instead of putting it last.
    EXPECT_EQ(frameWith([&] { b.transform().setParent(nullptr); }), all) << "back under an active root";
}

TEST_F(FrameTest, AComponentAttachedLaterRunsInItsObjectsPlace) {
    source.scenes["S"] = [](Engine& e) {
        Object& a = e.createObject("A");
        e.createObject("B").addComponent<Recorder>();
        // A gets its Recorder after B does, but A was created first. The expected order, A before
        // B in each step, therefore follows the objects and not the time of attachment.
        a.addComponent<Recorder>();
    };
    list({"S"});
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    frames(1);
    events.clear();
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"physics", "A.hit:B", "physics", "A.hit:B", "A.update",
                                                "B.update", "A.late", "B.late"}));
}

TEST(TimePlan, FixedStepsFollowScaledTime) {
    Time t(1.0 / 120.0);
    EXPECT_EQ(t.beginFrame(1.0 / 60.0).physicsSteps, 2);
    // At half speed a frame of 1/60 s advances the game by 1/120 s, exactly one fixed step; at
    // scale 0 no time passes and none is planned.
    t.setTimeScale(0.5f);
    EXPECT_EQ(t.beginFrame(1.0 / 60.0).physicsSteps, 1);
    t.setTimeScale(0.0f);
    EXPECT_EQ(t.beginFrame(1.0 / 60.0).physicsSteps, 0);
    t.setTimeScale(1.0f);
    // A long stall runs at most the cap and drops the rest rather than spiralling.
    EXPECT_EQ(t.beginFrame(1.0).physicsSteps, 8);
    // One second holds 120 steps, of which 8 ran. Had the other 112 been kept, this frame would
    // hit the cap again instead of planning its usual two.
    EXPECT_EQ(t.beginFrame(1.0 / 60.0).physicsSteps, 2);
}

} // namespace
} // namespace rd
