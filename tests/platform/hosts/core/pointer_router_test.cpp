/*
 * Drives the pointer router with mouse, key and scripted events and checks what the game sees of
 * them. Events are handed in between frames; beginFrame then works through them, asks the route
 * callback who owns a press at a given place, and fills in the Input. A press belongs to its owner
 * until it is let go: a button acts on release and the game sees none of it, while a press on the
 * game gives pointer edges and a touch. Edges last a single frame.
 */
#include "platform/hosts/core/pointer_router.hpp"

#include <gtest/gtest.h>

#include "platform/ui/widgets.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

/// A window with one button in its top-left quarter (0..100, 0..100) and the game everywhere else.
struct RouterFixture : testing::Test, test::EngineFixture {
    PointerRouter router;
    Input in;
    Button* button = nullptr;
    int presses = 0;

    RouterFixture() {
        Object& o = engine.createObject("Play");
        button = &o.addComponent<Button>();
        button->onClick.push_back([this] { ++presses; });
    }
    // The left and top edges have no lower bound, so any point with both coordinates below 100
    // counts as the button. Elsewhere the route keeps its default, which sends the press to the
    // game.
    PressRoute route(glm::vec2 at) const {
        PressRoute r;
        if (at.x < 100 && at.y < 100) {
            r.to = PressRoute::To::Button;
            r.button = button->object().refTo(button);
        }
        return r;
    }
    void frame() {
        router.beginFrame(in, [this](glm::vec2 at) { return route(at); });
    }
};

TEST_F(RouterFixture, AClickOnAButtonPressesItOnReleaseAndNeverReachesTheGame) {
    router.mouseButton(true, {50, 50});
    frame();
    EXPECT_FALSE(in.pointerDown);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_TRUE(in.touches.empty());
    EXPECT_EQ(presses, 0) << "buttons act when the pointer comes up";
    EXPECT_EQ(router.pressedButton([this](glm::vec2 at) { return route(at); }).get(), button) << "it looks pressed";
    // The release is at another point than the press but still on the button, and that is enough
    // for a click.
    router.mouseButton(false, {60, 40});
    frame();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(in.pointerUp);
}

TEST_F(RouterFixture, SlidingOffAButtonBeforeLettingGoPressesNothing) {
    router.mouseButton(true, {50, 50});
    frame();
    router.mouseMoved({500, 500});
    frame();
    // The press is still held, but the button stops looking pressed as soon as the pointer is off
    // it.
    EXPECT_FALSE(router.pressedButton([this](glm::vec2 at) { return route(at); }));
    router.mouseButton(false, {500, 500});
    frame();
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(in.pointerUp) << "the press was never the game's";
}

TEST_F(RouterFixture, AnUnusableButtonStillTakesThePress) {
    // Being unusable stops the click but not the routing. If the press fell through, a tap on a
    // greyed button would act in the game behind it.
    button->initInteractable(false);
    router.mouseButton(true, {50, 50});
    router.mouseButton(false, {50, 50});
    frame();
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(in.pointerDown);
}

TEST_F(RouterFixture, APressElsewhereIsThePrimaryPointerAndTheFirstTouch) {
    router.mouseButton(true, {400, 300});
    frame();
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches[0].position, glm::vec2(400, 300));

    // No event came in before this frame, so the down edge is gone, the hold goes on and the touch
    // turns Stationary.
    frame();
    EXPECT_FALSE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Stationary);

    // A drag: the frame's movement in pixels, however many events it came in.
    router.mouseMoved({410, 300});
    router.mouseMoved({437, 302});
    frame();
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    // Measured from where the last frame left the pointer, (400, 300), and not from the last
    // event, which would give (27, 2).
    EXPECT_EQ(in.touches[0].deltaPosition, glm::vec2(37, 2));

    router.mouseButton(false, {437, 302});
    frame();
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    // An ended touch is shown for one frame and then removed.
    frame();
    EXPECT_TRUE(in.touches.empty());
}

TEST_F(RouterFixture, AClickWithinOneFrameStillEndsItsTouch) {
    router.mouseButton(true, {400, 300});
    router.mouseButton(false, {400, 300});
    // The pointer can report down and up together, but a touch has only one phase a frame. Its end
    // is therefore held back to the next frame, so that the game doesn't miss the Began.
    frame();
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended) << "the next frame sees the finger lift";
    frame();
    EXPECT_TRUE(in.touches.empty());
}

TEST_F(RouterFixture, TheSpaceBarIsThePrimaryPointerTooButNoTouch) {
    router.key(true);
    frame();
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.touches.empty());
    // The mouse joining in does not press again; the pointer comes up when both have let go.
    router.mouseButton(true, {400, 300});
    frame();
    EXPECT_FALSE(in.pointerDown);
    // Key and mouse share one pointer: it goes down with the first and comes up with the last, so
    // letting go of the key alone gives no edge.
    router.key(false);
    frame();
    EXPECT_FALSE(in.pointerUp);
    EXPECT_TRUE(in.pointerHeld);
    router.mouseButton(false, {400, 300});
    frame();
    EXPECT_TRUE(in.pointerUp);
}

TEST_F(RouterFixture, ScriptStepsGiveTheHeadlessHostsEdges) {
    router.scriptPress();
    router.scriptRelease();
    frame();
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);

    router.scriptTouchBegin({540, 960});
    frame();
    EXPECT_EQ(in.touches.at(0).phase, TouchPhase::Began);
    // Takes a movement, not a place, unlike mouseMoved: 540 + 37 gives the 577 checked below.
    router.scriptTouchMove({37, 0});
    frame();
    EXPECT_EQ(in.touches.at(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches.at(0).deltaPosition, glm::vec2(37, 0));
    EXPECT_EQ(in.touches.at(0).position, glm::vec2(577, 960));
    router.scriptTouchEnd();
    // The count of three includes the touch that is ending, which stays at index 0.
    router.scriptTouchCount(3);
    frame();
    EXPECT_EQ(in.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touchCount(), 3);
}

TEST_F(RouterFixture, APauseLetsEverythingUpAndTheClickThatEndsItIsNotTheGames) {
    router.mouseButton(true, {400, 300});
    router.key(true);
    frame();
    // Lets go of both the mouse and the key held by the game. This outlasts the discardEvents
    // below, so the game still gets its up edge and the end of its touch.
    router.releaseAll();
    router.mouseButton(true, {200, 200}); // clicking the window to bring it back
    // Drops the click itself but not where it happened: the cursor still moves to (200, 200).
    router.discardEvents();
    frame();
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_EQ(in.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(router.cursor(), glm::vec2(200, 200));
    router.mouseButton(false, {200, 200});
    frame();
    EXPECT_FALSE(in.pointerUp) << "its release is not the game's either";
}

// While the game is paused under its own panel the buttons still work; everything else that comes is
// dropped, and what the pause let go comes up in the first frame after it.
TEST_F(RouterFixture, WhilePausedOnlyButtonsTakePressesAndTheLetGoComesAfter) {
    // pausedFrame is given no Input, so nothing can reach the game here; the let-go from
    // releaseAll waits for the next beginFrame.
    const auto paused = [this] { router.pausedFrame([this](glm::vec2 at) { return route(at); }); };
    router.mouseButton(true, {400, 300});
    frame();
    router.releaseAll();
    router.mouseButton(true, {500, 500}); // on the stilled game
    router.key(true);
    paused();
    router.mouseButton(false, {500, 500});
    // This press starts on the button and is released there one paused frame later, which makes
    // the single click counted below. The earlier press at (500, 500) was on the game and is
    // dropped.
    router.mouseButton(true, {50, 50});
    paused();
    router.mouseButton(false, {50, 50});
    paused();
    EXPECT_EQ(presses, 1) << "the panel's button works";
    frame();
    EXPECT_TRUE(in.pointerUp) << "the press held when the game paused comes up now";
    EXPECT_FALSE(in.pointerDown);
    EXPECT_FALSE(in.pointerHeld) << "the key pressed while paused was not the game's";
    EXPECT_EQ(in.touches.at(0).phase, TouchPhase::Ended);
    // The press of this key was dropped during the pause, so its release must not produce an up
    // edge.
    router.key(false);
    frame();
    EXPECT_FALSE(in.pointerUp);
}

TEST_F(RouterFixture, APressOnAnAdRunsTheAdsActionOnly) {
    int closed = 0;
    auto onAd = [&](glm::vec2) {
        PressRoute r;
        r.to = PressRoute::To::Nothing;
        // The action hangs on the press and runs once; the release in the next frame doesn't run
        // it again. With the target set to Nothing, neither a button nor the game gets the press.
        r.onPress = [&] { ++closed; };
        return r;
    };
    router.mouseButton(true, {400, 300});
    router.beginFrame(in, onAd);
    router.mouseButton(false, {400, 300});
    router.beginFrame(in, onAd);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_FALSE(in.pointerUp);
    EXPECT_TRUE(in.touches.empty());
}

} // namespace
} // namespace rd
