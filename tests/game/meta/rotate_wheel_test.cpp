// The reward wheel: the flick, the run-down, the prizes, the ticks and the ways out of a visit.

#include <gtest/gtest.h>

#include <limits>

#include "game/frontend/ring_marker.hpp"
#include "game/meta/rotate_wheel.hpp"
#include "game/progress/keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::label;
using test::make;
using test::refOf;

/// A wheel whose whole face under the needle is one segment (tagged `segment`), with one peg on the
/// rim a quarter turn away from the needle, and the prize panel and the back button beside it.
struct WheelSetup {
    // The tag decides the prize, so a test picks its outcome by naming the segment instead of
    // stopping the wheel at a given angle.
    std::string segment = "Green";
    // Degrees per second before any flick. At 0 the wheel stands still, so any turning comes from
    // the flick.
    float idleSpeed = 0;
    int32_t spins = 1;
};

class Wheel {
public:
    // The needle carries the RotateWheel component together with the collider and the audio
    // source, and reaches the wheel through `cube`. `setup` is captured by value because the scene
    // is built later, when the fixture starts it.
    explicit Wheel(WheelSetup setup = {}) : f({"Bonus", "Menu"}) {
        f.scenes.scenes["Bonus"] = [setup](Engine& e) {
            Object& wheel = make(e, "Wheel");
            wheel.addComponent<RigidBody>().kind = BodyKind::Kinematic;
            Object& face = make(e, "Face", &wheel);
            face.setTag(setup.segment);
            auto& faceVolume = face.addComponent<Collider>();
            faceVolume.isTrigger = true;
            // The needle sits 1 unit from the axis and the face reaches 1.2 units each way, so the
            // needle's tip stays within the face at every angle and never leaves the segment
            // during a spin.
            faceVolume.size = {0.2f, 2.4f, 2.4f};
            Object& peg = make(e, "Peg", &wheel);
            peg.setTag("Tik");
            // The peg lies as far from the axis as the needle, a quarter turn away, so it meets
            // the needle once in each full turn.
            peg.transform().setLocalPosition({0, 0, -1});
            auto& pegVolume = peg.addComponent<Collider>();
            pegVolume.shape = ShapeKind::Sphere;
            pegVolume.isTrigger = true;
            pegVolume.radius = 0.05f;

            Object& needle = make(e, "Needle");
            needle.transform().setLocalPosition({0, 1, 0});
            auto& tip = needle.addComponent<Collider>();
            tip.shape = ShapeKind::Sphere;
            tip.isTrigger = true;
            tip.radius = 0.05f;
            needle.addComponent<AudioSource>();

            // The panel starts hidden; only a paid prize should show it.
            Object& panel = make(e, "PrizePanel", nullptr, false);
            Text& colour = label(e, "Colour", "", &panel);
            Text& amount = label(e, "Amount", "", &panel);
            Object& ring = make(e, "RingPicture", &panel);
            ring.addComponent<Image>();
            Object& back = make(e, "Back");
            Text& bank = label(e, "Bank");
            Text& gold = label(e, "Gold");

            auto& w = needle.addComponent<RotateWheel>();
            w.cube = wheel.ref();
            w.JarumTriger = needle.ref();
            w.Speed = setup.idleSpeed;
            w.RingGreenUI = refOf<Text>(bank.object());
            w.RingGoldUI = refOf<Text>(gold.object());
            w.Tik = SoundClip{"tick"};
            w.Spin = setup.spins;
            w.ObjPanelReward = panel.ref();
            w.BtnBack = back.ref();
            w.RewardIU = refOf<Text>(amount.object());
            w.ColorIU = refOf<Text>(colour.object());
            w.RingIMG = ring.ref();
            w.RingGreen2D = SpriteAsset{"ring_icon"};
            w.RingGold2D = SpriteAsset{"gold_icon"};
            // The marked pair replaces the plain pair when the ring marker setting is on.
            w.RingGreen2DMarked = SpriteAsset{"ring_icon_marked"};
            w.RingGold2DMarked = SpriteAsset{"gold_icon_marked"};
        };
    }

    void open() {
        f.start("Bonus");
        f.frames(2);
    }
    /// One finger down, one moving frame of `pixels` to the right, and up.
    void flick(float pixels) {
        // A frame runs after each step so that the wheel sees the press, the movement and the
        // release separately. The release frame already takes the first 5 off the speed: 37 pixels
        // give 370, and 365 is left when this returns.
        f.host().core().router().scriptTouchBegin();
        f.frames(1);
        f.host().core().router().scriptTouchMove({pixels, 0});
        f.frames(1);
        f.host().core().router().scriptTouchEnd();
        f.frames(1);
    }
    /// Frames run until the wheel stops turning, at most `limit`.
    int runDown(int limit = 10000) {
        // The count leaves out the release frame, which flick() has already run, and is 0 if the
        // wheel is at rest. The limit keeps a wheel that never stops from hanging the test;
        // reaching it returns `limit`.
        int n = 0;
        while (wheel().Speed != 0 && n < limit) {
            f.frames(1);
            ++n;
        }
        return n;
    }
    // The component is found on the needle, not on the object called "Wheel".
    RotateWheel& wheel() { return f.get<RotateWheel>("Needle"); }
    int32_t read(std::string_view key) { return f.store().ReadInt(key); }
    std::string text(std::string_view name) { return f.get<Text>(name).text(); }

    test::ScreenFixture f;
};

struct FlickCase {
    const char* name;
    float pixels;
    std::vector<float> speeds; ///< Speed after the release frame and each frame after, until 0
};

class Flick : public ::testing::TestWithParam<FlickCase> {};

// A flick sets the speed to ten times its pixels, and each frame moves it 5 nearer to zero without
// passing it. The sign gives the direction, so a left flick climbs from -365 to 0.
TEST_P(Flick, TheSpeedRunsDownByFiveEachFrameToExactlyZero) {
    const FlickCase& c = GetParam();
    Wheel w;
    w.open();
    w.flick(c.pixels);
    std::vector<float> speeds = {w.wheel().Speed};
    // The cap of 200 entries ends the loop if the speed never reaches zero; the size check below
    // then fails.
    while (w.wheel().Speed != 0 && speeds.size() < 200) {
        w.f.frames(1);
        speeds.push_back(w.wheel().Speed);
    }
    // Short runs are compared value by value. Longer ones are compared by their length, first
    // value and last value.
    if (c.speeds.size() <= 4) {
        EXPECT_EQ(speeds, c.speeds);
    } else {
        EXPECT_EQ(speeds.size(), c.speeds.size()) << "frames from the release to the stop";
        EXPECT_EQ(speeds.front(), c.speeds.front());
        EXPECT_EQ(speeds.back(), 0.0f);
    }
    // SpeedOn keeps the full signed speed of the flick after the wheel has stopped, while Speed
    // has run down to 0.
    EXPECT_EQ(w.wheel().SpeedOn, c.pixels * 10);
    EXPECT_FALSE(w.wheel().OnSwing);
    EXPECT_EQ(w.wheel().Spin, 0);
}

std::vector<float> runDownFrom(float speed) {
    std::vector<float> out;
    for (float s = speed - 5; s > 0; s -= 5) out.push_back(s);
    out.push_back(0);
    return out;
}

// Takes its list by value, so the caller's copy is unchanged, and keeps the final 0 from becoming
// a negative zero.
std::vector<float> negated(std::vector<float> v) {
    for (float& s : v) s = s == 0 ? 0 : -s;
    return v;
}

// The middle case starts at 12.5, which is no multiple of 5, so its last step is cut short to land
// on zero.
INSTANTIATE_TEST_SUITE_P(RotateWheel, Flick,
                         ::testing::Values(FlickCase{"ThirtySevenPixels", 37, runDownFrom(370)},
                                           FlickCase{"NotAMultipleOfFive", 1.25f, {7.5f, 2.5f, 0}},
                                           FlickCase{"ToTheLeft", -37, negated(runDownFrom(370))}),
                         [](const auto& info) { return std::string(info.param.name); });

// 365 divided by steps of 5 is 73 further frames; with the release frame that makes 74.
TEST(RotateWheel, AFlickOfThirtySevenPixelsStopsSeventyFourFramesAfterItsRelease) {
    Wheel w;
    w.open();
    w.flick(37); // the release frame is the first of the run-down
    EXPECT_EQ(w.wheel().Speed, 365);
    EXPECT_EQ(w.runDown(), 73);
}

TEST(RotateWheel, ALeftFlickTurnsTheWheelTheOtherWay) {
    float turned[2];
    for (int side = 0; side < 2; ++side) {
        Wheel w;
        w.open();
        const glm::quat before = w.f.object("Wheel").transform().rotation();
        w.flick(side ? -4 : 4);
        const glm::quat after = w.f.object("Wheel").transform().rotation();
        // The rotation made by the flick alone, whatever angle the wheel started from. The angle
        // has no sign of its own, so the direction comes from whether the axis points along
        // positive or negative x.
        const glm::quat step = after * glm::inverse(before);
        turned[side] = glm::degrees(glm::angle(step)) * glm::sign(glm::axis(step).x);
    }
    EXPECT_GT(turned[0], 0);
    EXPECT_FLOAT_EQ(turned[1], -turned[0]);
}

// The two balances before and after a spin, and what the panel shows. `reward` is the size of the
// prize without its sign: red shows "-10" but holds 10.
struct PrizeCase {
    const char* name;
    const char* segment;
    int32_t bank, gold;
    int32_t bankAfter, goldAfter;
    const char* colour;
    const char* amount;
    int32_t reward;
    const char* picture;
};

class Prize : public ::testing::TestWithParam<PrizeCase> {};

// The payment must fall on the very frame the speed reaches zero, and nothing may pay again later.
TEST_P(Prize, IsPaidOnceOnTheFrameTheWheelStops) {
    const PrizeCase& c = GetParam();
    Wheel w({c.segment});
    w.f.store().WriteInt(keys::RingSaveOld, c.bank);
    w.f.store().WriteInt(keys::AllSaveGoldRings, c.gold);
    w.open();
    EXPECT_FALSE(w.f.visible("PrizePanel"));
    w.flick(20);
    EXPECT_FALSE(w.f.visible("Back")) << "hidden while the wheel spins";
    // Searching from this frame on skips the set-up write to the same key.
    const long start = w.f.nextFrame();
    w.runDown();
    // nextFrame() is the frame still to come, so one less is the last frame run, the one on which
    // the wheel stopped.
    const long stopped = w.f.nextFrame() - 1;
    const std::string_view changed = std::string_view(c.segment) == "Gold" ? keys::AllSaveGoldRings : keys::RingSaveOld;
    EXPECT_EQ(w.f.writeFrame(changed, start), stopped);
    EXPECT_TRUE(w.f.visible("PrizePanel"));
    EXPECT_TRUE(w.f.visible("Back"));
    // 900 frames are 15 seconds, longer than the 10 second stop sequence, so a second payment by
    // that sequence would show in the balances and the write count.
    w.f.frames(900); // every stop sequence of the spin ends meanwhile
    EXPECT_EQ(w.read(keys::RingSaveOld), c.bankAfter);
    EXPECT_EQ(w.read(keys::AllSaveGoldRings), c.goldAfter);
    EXPECT_EQ(w.f.seen().of("write").size(), 3u) << "the two set-up writes and the prize's";
    EXPECT_EQ(w.text("Bank"), std::to_string(c.bankAfter));
    EXPECT_EQ(w.text("Gold"), std::to_string(c.goldAfter));
    EXPECT_EQ(w.text("Colour"), c.colour);
    EXPECT_EQ(w.text("Amount"), c.amount);
    EXPECT_EQ(w.wheel().Rewards, c.reward);
    EXPECT_EQ(w.f.get<Image>("RingPicture").sprite(), c.picture);
    EXPECT_EQ(w.wheel().NoJarum, RotateWheel::kNone);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The bank is held between 0 and the largest int32. Red on a bank of 3 leaves 0, not -7, though
// the label still says "-10"; 50 added to one below the maximum stops at the maximum instead of
// overflowing. The tag and label "Yelow" must match in that spelling.
INSTANTIATE_TEST_SUITE_P(
    RotateWheel, Prize,
    ::testing::Values(PrizeCase{"Red", "Red", 25, 7, 15, 7, "RED", "-10", 10, "ring_icon"},
                      PrizeCase{"RedOnABankOfThree", "Red", 3, 7, 0, 7, "RED", "-10", 10, "ring_icon"},
                      PrizeCase{"Green", "Green", 100, 7, 150, 7, "GREEN", "+50", 50, "ring_icon"},
                      PrizeCase{"Blue", "Blue", 100, 7, 110, 7, "BLUE", "+10", 10, "ring_icon"},
                      PrizeCase{"Yellow", "Yelow", 100, 7, 105, 7, "YELOW", "+5", 5, "ring_icon"},
                      PrizeCase{"Gold", "Gold", 100, 7, 100, 17, "Gold", "+10", 10, "gold_icon"},
                      PrizeCase{"GreenOnAFullBank", "Green", kMax - 1, 7, kMax, 7, "GREEN", "+50", 50, "ring_icon"},
                      PrizeCase{"GoldOnAFullTotal", "Gold", 100, kMax, 100, kMax, "Gold", "+10", 10, "gold_icon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotateWheel, WithRingMarksOnThePrizePictureKeepsItsMark) {
    for (const auto& [segment, picture] : {std::pair{"Green", "ring_icon_marked"}, {"Gold", "gold_icon_marked"}}) {
        SCOPED_TRACE(segment);
        Wheel w({segment});
        // The setting is turned on before the scene starts, so it is already in force when the
        // prize picture is chosen.
        w.f.host().core().engine().playerSettings().set(RingMarker::kSetting, true);
        w.open();
        w.flick(20);
        w.runDown();
        EXPECT_EQ(w.f.get<Image>("RingPicture").sprite(), picture);
    }
}

// A refused flick must cost nothing: with two fingers down the spin count stays 1, so the next
// one-finger flick still works. After that the count is 0 and a further flick neither turns the
// wheel nor pays.
TEST(RotateWheel, TwoFingersAndFlicksOnceTheSpinsAreUsedAreIgnored) {
    Wheel w;
    w.open();
    w.f.host().core().router().scriptTouchCount(2);
    w.flick(30);
    w.f.host().core().router().scriptTouchCount(0);
    EXPECT_FALSE(w.wheel().OnSwing);
    EXPECT_EQ(w.wheel().Spin, 1);
    EXPECT_EQ(w.wheel().Speed, 0);

    w.flick(30);
    w.runDown();
    const int32_t bank = w.read(keys::RingSaveOld);
    w.flick(30);
    EXPECT_FALSE(w.wheel().OnSwing);
    EXPECT_EQ(w.wheel().Speed, 0);
    EXPECT_EQ(w.wheel().Spin, 0);
    w.f.frames(60);
    EXPECT_EQ(w.read(keys::RingSaveOld), bank);
}

TEST(RotateWheel, PegsTickAsTheIdleWheelTurnsBeforeAnyFlick) {
    Wheel w({"Green", 180}); // half a turn a second: the peg passes the needle every two seconds
    w.open();
    w.f.frames(60 * 5);
    const auto ticks = w.f.seen().of("sound", "Needle");
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].text, "tick");
    EXPECT_NEAR(ticks[1].frame - ticks[0].frame, 120, 1);
    EXPECT_FALSE(w.wheel().OnSwing);
    EXPECT_FALSE(w.f.visible("PrizePanel")) << "no prize without a flick";
    EXPECT_TRUE(w.f.visible("Back"));
}

// A press without movement is no flick: it uses no spin and gives no speed.
TEST(RotateWheel, ATapLeavesTheFlickAndTheBackButton) {
    Wheel w;
    w.open();
    w.f.host().core().router().scriptTouchBegin();
    w.f.frames(3);
    w.f.host().core().router().scriptTouchEnd();
    w.f.frames(2);
    EXPECT_EQ(w.wheel().Spin, 1);
    EXPECT_FALSE(w.wheel().OnSwing);
    EXPECT_TRUE(w.f.visible("Back"));
    // Being visible at the end would not rule out a brief disappearance, so the record of hidings
    // is checked as well.
    EXPECT_TRUE(w.f.seen().of("hidden", "Back").empty());

    w.flick(10); // the flick is still there
    w.runDown();
    EXPECT_EQ(w.read(keys::RingSaveOld), 50);
    EXPECT_TRUE(w.f.visible("Back"));
}

// Two things can end a spin: the run-down, or the stop sequence at 10 seconds, about 600 frames.
// Here the run-down would need 4000 / 5 = 800 frames, so the sequence comes first, halts the wheel
// and pays.
TEST(RotateWheel, ASpinStillTurningWhenItsStopSequenceEndsPaysWhatTheNeedleShows) {
    Wheel w({"Blue"});
    w.f.store().WriteInt(keys::RingSaveOld, 40);
    w.open();
    w.flick(400); // 4000 degrees a second would run down for 800 frames
    const long released = w.f.nextFrame() - 1;
    w.f.frames(598);
    EXPECT_TRUE(w.wheel().OnSwing);
    EXPECT_NE(w.wheel().Speed, 0);
    w.f.frames(4);
    EXPECT_EQ(w.wheel().Speed, 0) << "halted 10 seconds after the needle was first checked";
    EXPECT_FALSE(w.wheel().OnSwing);
    const long paid = w.f.writeFrame(keys::RingSaveOld, released);
    EXPECT_NEAR(paid, released + 602, 1);
    // Enough frames for anything left over from the spin to fire; the bank must still be 40 + 10.
    w.f.frames(700);
    EXPECT_EQ(w.read(keys::RingSaveOld), 50) << "paid once";
    EXPECT_TRUE(w.f.visible("Back"));
    EXPECT_TRUE(w.f.visible("PrizePanel"));
    EXPECT_EQ(w.text("Colour"), "BLUE");
}

// The 4 degrees a second are less than one step of 5, so the speed is 0 before flick() returns.
// The prize must be paid on that same frame, as no further frame is run before the checks.
TEST(RotateWheel, AFlickTooWeakToOutlastItsReleaseFrameStillPaysTheSegmentShown) {
    Wheel w({"Yelow"});
    w.open();
    w.flick(0.4f); // 4 degrees a second: over within the frame of the release
    EXPECT_EQ(w.wheel().Speed, 0);
    EXPECT_EQ(w.read(keys::RingSaveOld), 5);
    EXPECT_TRUE(w.f.visible("Back"));
}

// The tag matches no prize, so nothing is written and no panel opens. The back button must still
// return, or the player would be stuck on the screen.
TEST(RotateWheel, ASpinEndingOffEverySegmentStillGivesTheWayBack) {
    Wheel w({"Untagged"});
    w.open();
    w.flick(10);
    w.runDown();
    w.f.frames(1);
    EXPECT_TRUE(w.f.visible("Back"));
    EXPECT_FALSE(w.f.visible("PrizePanel"));
    EXPECT_EQ(w.f.seen().of("write").size(), 0u);
}

} // namespace
} // namespace rd
