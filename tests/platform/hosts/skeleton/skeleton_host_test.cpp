// The skeleton a new host starts from runs the game as a real host does.

#include "platform/hosts/skeleton/skeleton_host.hpp"

#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

/// Counts its frames and the primary pointer's presses; asks the game to end on its third press.
struct Counter : Behaviour {
    static inline int frames = 0, presses = 0;
    std::string_view className() const override { return "Counter"; }
    void onUpdate() override {
        ++frames;
        if (input().pointerDown && ++presses == 3) services().quit();
    }
};

TEST(SkeletonHost, RunsFramesOnTheClockTakesKeysPausesWhenHiddenAndEndsWhenTheGameAsks) {
    Counter::frames = Counter::presses = 0;
    test::FunctionScenes scenes;
    scenes.scenes["Only"] = [](Engine& e) { e.createObject("Counter").addComponent<Counter>(); };
    SkeletonHost host({}, scenes, {"Only"});
    ASSERT_TRUE(host.core().start());

    double now = 100.0;
    auto second = [&](double hz) {
        for (int i = 0; i < hz; ++i, now += 1.0 / hz) ASSERT_TRUE(host.pass(now));
    };
    second(120);
    EXPECT_NEAR(Counter::frames, 60, 1) << "a 120 Hz display still gets 60 frames a second";

    host.key(true);
    second(60);
    host.key(false);
    EXPECT_EQ(Counter::presses, 1);

    const int before = Counter::frames;
    host.hidden();
    host.key(true); // not the game's: it is paused
    second(60);
    EXPECT_EQ(Counter::frames, before) << "hidden, no frame runs";
    host.shown();
    second(60);
    EXPECT_GT(Counter::frames, before);
    EXPECT_EQ(Counter::presses, 1);

    for (int press = 0; press < 2; ++press) {
        host.key(true);
        now += 1.0 / 60;
        host.pass(now);
        host.key(false);
        now += 1.0 / 60;
        host.pass(now);
    }
    EXPECT_TRUE(host.services().quitRequested);
    EXPECT_FALSE(host.pass(now + 1)) << "the loop ends once the game asked to";
}

} // namespace
} // namespace rd
