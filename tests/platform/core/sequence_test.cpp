// Timed sequences: first step inside the caller, scaled waits, many at once, ended with their scene.

#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

using test::EngineFixture;

struct Timed : Behaviour {
    std::string_view className() const override { return "Timed"; }
    std::vector<std::string> steps;
    // Stays at -1 until a sequence gets past its wait, which lets a test loop on "not yet
    // resumed".
    long resumedFrame = -1;

    Sequence TwoSteps(double wait) {
        steps.push_back("first");
        co_await waitSeconds(wait);
        steps.push_back("second");
        resumedFrame = time().frameCount();
    }
    // The scale drops before the wait starts, so the 0.5 s is counted in slowed time, and the
    // scale is put back only once the wait is over.
    Sequence Slowmo() {
        setTimeScale(0.3f);
        co_await waitSeconds(0.5);
        setTimeScale(1.0f);
        resumedFrame = time().frameCount();
    }
    void run(Sequence s) { startSequence(std::move(s)); }
};

class SequenceTest : public ::testing::Test, public EngineFixture {
protected:
    // Loads S and hands out its Timed component. The reference is good only while S is loaded; a
    // test that changes scene must not use it afterwards.
    Timed& scene() {
        source.scenes["S"] = [](Engine& e) { e.createObject("T").addComponent<Timed>(); };
        source.scenes["Other"] = [](Engine& e) { e.createObject("O"); };
        list({"S", "Other"});
        EXPECT_TRUE(engine.scenes().loadNow("S"));
        return *engine.find("T")->component<Timed>();
    }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheCaller) {
    Timed& t = scene();
    t.run(t.TwoSteps(0.1));
    EXPECT_EQ(t.steps, std::vector<std::string>{"first"});
    frames(5);
    EXPECT_EQ(t.steps.size(), 1u);
    frames(1); // six frames of 1/60 s make the 0.1 s wait
    EXPECT_EQ(t.steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(t.resumedFrame, 6);
}

TEST_F(SequenceTest, HalfSecondAtScaleZeroPointThreeLastsAboutOnePointSevenSeconds) {
    Timed& t = scene();
    t.run(t.Slowmo());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.3f);
    while (t.resumedFrame < 0 && engine.time().frameCount() < 1000) frames(1);
    // 0.5 s at scale 0.3 is 1.667 s of real time, or 100 frames at 60 a second; the tolerance
    // allows the resume to fall one frame either side.
    const double realSeconds = t.resumedFrame / 60.0;
    EXPECT_NEAR(realSeconds, 0.5 / 0.3, 1.0 / 60.0 + 1e-9);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(SequenceTest, ManyRunAtOnceIncludingSeveralRunsOfOne) {
    Timed& t = scene();
    // Each wait is 30 frames. The first run starts at frame 0 and ends at 30, the second starts at
    // 15 and ends at 45, so both are running at frame 15.
    t.run(t.TwoSteps(0.5));
    frames(15);
    t.run(t.TwoSteps(0.5));
    EXPECT_EQ(engine.sequences().running(), 2u);
    frames(15);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"first", "first", "second"}));
    frames(15);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"first", "first", "second", "second"}));
    EXPECT_EQ(engine.sequences().running(), 0u);
}

TEST_F(SequenceTest, UnloadingTheSceneEndsItsSequencesWithoutTheirRemainingSteps) {
    Timed& t = scene();
    std::vector<std::string>* steps = &t.steps;
    t.run(t.TwoSteps(1.0));
    engine.scenes().load("Other");
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "Other");
    EXPECT_EQ(engine.sequences().running(), 0u);
    (void)steps; // the behaviour is gone with its scene; nothing of it may run again
    // Two seconds, well past the 1 s wait, so a sequence that had outlived its scene would have
    // resumed by now.
    frames(120);
    EXPECT_EQ(engine.sequences().running(), 0u);
}

} // namespace
} // namespace rd
