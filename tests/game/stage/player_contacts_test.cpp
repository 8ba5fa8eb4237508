// What the character meets: hits, iron, rings, health, the finish; and the two ends of a stage.

#include <gtest/gtest.h>

#include <functional>

#include "game/progress/keys.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/stage_fixture.hpp"

namespace rd {
namespace {

using test::StageFixture;
using test::StageLayout;

/// A volume on the swim line, `seconds` of swimming from the start (25 units a second).
StageLayout::Item at(float seconds, std::string tag, bool trigger = true, glm::vec3 size = glm::vec3(1.0f)) {
    // The counter runs on across all tests in the process, so names never repeat within a layout
    // but their numbers depend on what ran before. The character swims towards negative x: 0.5
    // seconds gives x = -12.5.
    static int n = 0;
    return StageLayout::Item{tag + std::to_string(++n), tag, -25.0f * seconds, 0.5f, size, trigger, nullptr};
}

/// The first frame at or after `from` with such an event, or -1.
long frameOf(const std::vector<test::Recorded>& events, std::string_view kind, std::string_view object,
             std::string_view text = {}, long from = 0) {
    // Events are searched in recorded order. An empty text matches any text, so callers can ask
    // for a kind and an object alone.
    for (auto& e : events)
        if (e.frame >= from && e.kind == kind && e.object == object && (text.empty() || e.text == text)) return e.frame;
    return -1;
}

// The hit lies about 30 frames in and the iron about 60, so the checks at frames 50 and 70 fall
// after one and after both. Iron takes three lives at once, 2 - 3 = -1, while the bar keeps the
// 0.65 it had with two lives left.
TEST(PlayerContacts, IronWithTwoLivesLeavesMinusOneAndTheBarAtPointSixFive) {
    StageLayout layout;
    layout.items.push_back(at(0.5f, "Hit"));
    layout.items.push_back(at(1.0f, "Besi", false, {1, 6, 6}));
    StageFixture f(layout);
    f.frames(50);
    EXPECT_EQ(f.player().Playerlife, 2);
    f.frames(20);
    EXPECT_EQ(f.player().Playerlife, -1);
    EXPECT_EQ(f.player().movespeed, 0.0f);
    EXPECT_FLOAT_EQ(f.engine().find("HealthBar")->component<FilledImage>()->fillAmount(), 0.65f);
    // Another second against the iron would show a second "Die" clip if the contact could start
    // the fail sequence again.
    f.frames(60);
    int dies = 0;
    for (auto& c : f.seen().texts("clip", "PlayerModel")) dies += (c == "Die");
    EXPECT_EQ(dies, 1) << "the fail sequence starts once";
    EXPECT_EQ(f.seen().texts("sound", "PlayerCapsule").back(), "clang");
}

// Five green rings complete the combo and the sixth is there to show that counting starts over.
// The rings of the combo are not credited with the banner but later, which is why the count is
// read once at the combo frame and once after it.
TEST(PlayerContacts, FiveGreensGiveTheComboZoomAndFiveRingsOneSecondLater) {
    StageLayout layout;
    for (int i = 0; i < 6; ++i) layout.items.push_back(at(0.5f + 0.1f * i, "RingGreen"));
    StageFixture f(layout);
    long comboFrame = -1;
    // Stepping one frame at a time stops the stage exactly on the combo frame, so the time scale
    // and ring count below are read before anything later can change them.
    for (int i = 0; i < 200 && comboFrame < 0; ++i) {
        f.frames(1);
        comboFrame = frameOf(f.seen().events, "clip", "PlayerModel", "GetCombo");
    }
    ASSERT_GE(comboFrame, 0);
    EXPECT_EQ(frameOf(f.seen().events, "trigger", "Camera", "Zoom"), comboFrame);
    EXPECT_EQ(frameOf(f.seen().events, "shown", "Getcombo"), comboFrame);
    EXPECT_EQ(f.seen().texts("sound", "PlayerCapsule").back(), "combo");
    EXPECT_FLOAT_EQ(f.engine().time().timeScale(), 0.3f);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 0);
    f.frames(400);
    EXPECT_EQ(PlayerMove::shared(f.engine()).RingCount, 5);
    EXPECT_EQ(f.player().combo, 1) << "a sixth ring starts a new count";
    // One scaled second of banner: 0.5 s at 0.3 (about 1.67 s real), then 0.5 s at full speed.
    const long hidden = frameOf(f.seen().events, "hidden", "Getcombo", {}, comboFrame);
    // At 60 frames a second 0.5 / 0.3 seconds is 100 frames and the half second at full speed is
    // 30. The tolerance of two frames covers waits that end between frames.
    EXPECT_NEAR(hidden - comboFrame, 100 + 30, 2);
}

TEST(PlayerContacts, RedRingsBreakOnlyARunningCombo) {
    StageLayout layout;
    layout.items.push_back(at(0.4f, "RingRed"));
    // Four greens are one short of a full combo, so a count is still running when the second red
    // ring arrives at about frame 72.
    for (int i = 0; i < 4; ++i) layout.items.push_back(at(0.6f + 0.1f * i, "RingGreen"));
    layout.items.push_back(at(1.2f, "RingRed"));
    StageFixture f(layout);
    // Frame 40 lies past the first red ring, at about frame 24, and well before the second.
    f.frames(40);
    EXPECT_EQ(f.store().ReadInt(keys::AllRed), 0) << "no combo running: not counted";
    EXPECT_TRUE(f.seen().of("shown", "cOMBOfILED").empty());
    f.frames(40);
    EXPECT_EQ(f.player().combo, 0);
    EXPECT_EQ(f.store().ReadInt(keys::AllRed), 1);
    const long shown = frameOf(f.seen().events, "shown", "cOMBOfILED");
    f.frames(150);
    // No slow motion runs here, so the banner's 120 frames are two full seconds.
    EXPECT_EQ(frameOf(f.seen().events, "hidden", "cOMBOfILED", {}, shown) - shown, 120);
}

TEST(PlayerContacts, AGoldRingCountsAtOnceAndStaysAfterAFailure) {
    StageLayout layout;
    layout.items.push_back(at(0.4f, "Ringgold"));
    layout.items.push_back(at(0.6f, "Besi", false, {1, 6, 6}));
    StageFixture f(layout);
    f.store().WriteInt(keys::AllSaveGoldRings, 7);
    // The stage is loaded again so that it starts with 7 already in the store; its behaviours
    // start in the frame stepped next.
    f.engine().scenes().load("Lv1");
    f.frames(1);
    f.frames(30);
    EXPECT_EQ(f.store().ReadInt(keys::AllSaveGoldRings), 8);
    EXPECT_FLOAT_EQ(f.engine().time().timeScale(), 0.5f);
    // Long enough for the rest of the slow motion, the iron and the four seconds from the failure
    // to the map. The loss is counted, and the gold ring already stored is not taken back.
    f.frames(600);
    EXPECT_EQ(f.engine().scenes().activeName(), "Map");
    EXPECT_EQ(f.store().ReadInt(keys::AllSaveGoldRings), 8);
    EXPECT_EQ(f.store().ReadInt(keys::AllFail), 1);
}

TEST(PlayerContacts, OverlappingSlowMotionsTakeTheLastScaleAndTheFirstEndRestoresFullSpeed) {
    StageLayout layout;
    for (int i = 0; i < 5; ++i) layout.items.push_back(at(0.4f + 0.04f * i, "RingGreen"));
    // Gold lies 0.06 seconds of swimming behind the fifth green. At scale 0.3 that takes about 0.2
    // real seconds, so it is met while the combo's half second is still running.
    layout.items.push_back(at(0.62f, "Ringgold"));
    StageFixture f(layout);
    f.frames(120);
    std::vector<double> scales;
    for (auto& e : f.seen().of("time-scale")) scales.push_back(e.value);
    // Stage start 1; combo 0.3; gold 0.5 while the first still runs; the first end gives 1; the second 1.
    ASSERT_GE(scales.size(), 5u);
    EXPECT_NEAR(scales[1], 0.3, 1e-6);
    EXPECT_NEAR(scales[2], 0.5, 1e-6);
    EXPECT_NEAR(scales[3], 1.0, 1e-6);
    EXPECT_NEAR(scales[4], 1.0, 1e-6);
    const auto all = f.seen().of("time-scale");
    // Gold's own half second at 0.5 would last 60 frames; the combo's earlier end cuts the slow part short.
    EXPECT_LT(all[3].frame - all[2].frame, 60);
}

// The three items are met at about frames 18, 36 and 54, and each check comes nine frames later,
// halfway to the next item. The first pickup meets a full bar and must change nothing.
TEST(PlayerContacts, HealthGivesALifeBackButNeverAboveThree) {
    StageLayout layout;
    layout.items.push_back(at(0.3f, "Health"));
    layout.items.push_back(at(0.6f, "Hit"));
    layout.items.push_back(at(0.9f, "Health"));
    StageFixture f(layout);
    f.frames(27); // past the first pickup
    EXPECT_EQ(f.player().Playerlife, 3);
    f.frames(18); // past the hit
    EXPECT_EQ(f.player().Playerlife, 2);
    EXPECT_FLOAT_EQ(f.engine().find("HealthBar")->component<FilledImage>()->fillAmount(), 0.65f);
    f.frames(18); // past the second pickup
    EXPECT_EQ(f.player().Playerlife, 3);
    EXPECT_FLOAT_EQ(f.engine().find("HealthBar")->component<FilledImage>()->fillAmount(), 1.0f);
}

TEST(StageEnd, TheFinishRecordsStarsAndRingsThenLoadsScoreAtSixSeconds) {
    StageLayout layout;
    layout.thresholds[0] = 10;
    layout.thresholds[1] = 20;
    layout.thresholds[2] = 30;
    layout.items.push_back(at(1.0f, "Finish", true, {1, 10, 10}));
    layout.items.push_back(at(1.4f, "RingGreen")); // met after the finish: not in "RingGet"
    StageFixture f(layout);
    f.frames(30);
    // The count is set by hand before the finish is reached. 25 meets the thresholds 10 and 20 but
    // not 30, hence the two stars below.
    PlayerMove::shared(f.engine()).RingCount = 25;
    long finish = -1;
    for (int i = 0; i < 60 && finish < 0; ++i) {
        f.frames(1);
        finish = frameOf(f.seen().events, "clip", "PlayerModel", "Win");
    }
    ASSERT_GE(finish, 0);
    EXPECT_EQ(f.store().ReadInt(keys::StarGet), 2);
    EXPECT_EQ(f.store().ReadInt(keys::RingGet), 25);
    EXPECT_EQ(frameOf(f.seen().events, "shown", "FinishUI"), finish);
    EXPECT_TRUE(CamFolow::shared(f.engine()).FinishOn);
    // Taken on the finish frame; the character swims on for five seconds, so a camera that still
    // followed would have moved away from this value.
    const float camX = f.engine().find("Camera")->transform().position().x;
    const auto impulses = f.seen().of("impulse");
    EXPECT_NEAR(impulses.back().value, 2000.0, 1e-3);

    // The finish frame is the zero point: 299 + 1 frames make the five seconds until the swimming
    // stops, and 59 + 1 more make the six until "Score" loads. Checking on both sides of each step
    // pins the exact frame.
    f.frames(299);
    EXPECT_GT(f.player().movespeed, 0.0f);
    f.frames(1);
    EXPECT_EQ(f.player().movespeed, 0.0f);
    EXPECT_EQ(f.engine().find("Camera")->transform().position().x, camX) << "the camera stays frozen";
    f.frames(59);
    EXPECT_EQ(f.engine().scenes().activeName(), "Lv1");
    f.frames(1);
    EXPECT_EQ(f.engine().scenes().activeName(), "Score");
    EXPECT_EQ(f.store().ReadInt(keys::RingGet), 25);
    EXPECT_EQ(f.store().ReadInt(keys::AllFail), 0);
}

TEST(StageEnd, StarsCountTheThresholdsMet) {
    struct Case {
        int32_t rings, stars;
    };
    // These cases use the layout's default thresholds. Each builds a new stage, so no stars carry
    // over from the case before, and 99 rings show that three is the most.
    for (Case c : {Case{5, 0}, Case{10, 1}, Case{25, 2}, Case{30, 3}, Case{99, 3}}) {
        StageLayout layout;
        layout.items.push_back(at(0.5f, "Finish", true, {1, 10, 10}));
        StageFixture f(layout);
        // The finish is about 30 frames in, so the count is in place well before it, and 35 frames
        // in all lead past it.
        f.frames(5);
        PlayerMove::shared(f.engine()).RingCount = c.rings;
        f.frames(30);
        EXPECT_EQ(f.store().ReadInt(keys::StarGet), c.stars) << c.rings << " rings";
    }
}

// One answer of the ad service and what the lost stage must then log and show. The name becomes
// part of the test's name, so it may hold only letters and digits.
struct FailCase {
    const char* name;
    ads::Outcome outcome;
    std::vector<std::string> logLines; ///< ad lines in the order they appear
    bool adShown;
};

class FailTimeline : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailTimeline, FourSecondsAfterTheLastLifeTheAdIsAskedTheLossCountedAndTheMapLoaded) {
    const FailCase& c = GetParam();
    HeadlessOptions options;
    options.ads.outcome.outcome = c.outcome;
    // Half a second is well within the four seconds before the map, so the answer has arrived by
    // the time the ad is to be shown.
    options.ads.outcome.latencySeconds = 0.5;
    // Only the Fail case logs this message; NoFill reports its own "No fill" although the option
    // is set there too.
    options.ads.outcome.failureMessage = "Network error";
    StageLayout layout;
    layout.items.push_back(at(0.5f, "Besi", false, {1, 6, 6}));
    StageFixture f(layout, options);
    f.frames(60);
    // Iron costs three lives, so a full three end at exactly 0, while fewer would go below it.
    ASSERT_LE(f.player().Playerlife, 0);
    const long failed = frameOf(f.seen().events, "clip", "PlayerModel", "Die");
    ASSERT_GE(failed, 0);
    EXPECT_EQ(frameOf(f.seen().events, "shown", "FailUI"), failed);
    EXPECT_TRUE(CamFolow::shared(f.engine()).FinishOn);
    f.frames(300);
    EXPECT_EQ(f.engine().scenes().activeName(), "Map");
    const long mapFrame = frameOf(f.seen().events, "scene", "", "Map");
    // Four seconds at 60 frames a second, counted from the frame of the "Die" clip.
    EXPECT_EQ(mapFrame - failed, 240);
    EXPECT_EQ(f.store().ReadInt(keys::AllFail), 1);
    EXPECT_EQ(f.store().ReadInt(keys::StarGet), 0);
    EXPECT_EQ(f.store().ReadInt(keys::RingGet), 0);
    std::vector<std::string> adLines;
    // The first letter is left out of the search so that the match does not depend on its case.
    for (auto& l : f.seen().texts("log"))
        if (l.find("nterstitial") != std::string::npos) adLines.push_back(l);
    EXPECT_EQ(adLines, c.logLines);
    EXPECT_EQ(f.host().core().ads().overlay().interstitialShowing, c.adShown);
}

INSTANTIATE_TEST_SUITE_P(
    Stage, FailTimeline,
    // The map replaces the stage in the step that shows the ad; the ad's handlers outlive the stage.
    ::testing::Values(FailCase{"Fill", ads::Outcome::Fill,
                               {"HandleInterstitialLoaded event received", "HandleInterstitialOpened event received"},
                               true},
                      FailCase{"NoFill", ads::Outcome::NoFill,
                               {"HandleInterstitialFailedToLoad event received with message: No fill",
                                "Interstitial is not ready yet"},
                               false},
                      FailCase{"Fail", ads::Outcome::Fail,
                               {"HandleInterstitialFailedToLoad event received with message: Network error",
                                "Interstitial is not ready yet"},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// The interstitial stays up over the map after a lost stage, and its events are still written to the log
// there, closed by the user or by its own timer, and also when the user taps it.
TEST(Stage, InterstitialShownAtALossReportsItsLaterEventsOverTheMap) {
    // One way for the ad to end, with the log lines it must add to the two that every case shares.
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> act; ///< what the user does while the ad is up
        std::vector<std::string> after;           ///< ad lines after "Opened"
    };
    // A tap logs that the user left the application, and the close event must still follow it.
    // Doing nothing leaves the closing to the ad's own timer.
    const std::vector<Case> cases = {
        {"waits", [](HeadlessHost&) {}, {"HandleInterstitialClosed event received"}},
        {"closes", [](HeadlessHost& h) { h.core().ads().userClosesAd(); }, {"HandleInterstitialClosed event received"}},
        {"taps", [](HeadlessHost& h) { h.core().ads().userClicksAd(); },
         {"HandleInterstitialLeftApplication event received", "HandleInterstitialClosed event received"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessOptions options;
        options.ads.outcome.latencySeconds = 0.5;
        options.ads.interstitialDisplaySeconds = 3.0;
        StageLayout layout;
        layout.items.push_back(at(0.5f, "Besi", false, {1, 6, 6}));
        StageFixture f(layout, options);
        // The iron is met at about frame 30 and the ad opens 240 frames later, near 270. At frame
        // 330 it has been up for about one of its three seconds, so the user can still act on it.
        f.frames(60 + 240 + 30);
        ASSERT_EQ(f.engine().scenes().activeName(), "Map");
        ASSERT_TRUE(f.host().core().ads().overlay().interstitialShowing);
        c.act(f.host());
        // Left alone, the ad would close near frame 450, so 200 more frames are enough for every
        // case.
        f.frames(200);
        EXPECT_FALSE(f.host().core().ads().overlay().interstitialShowing);
        std::vector<std::string> adLines;
        for (auto& l : f.seen().texts("log"))
            if (l.find("nterstitial") != std::string::npos) adLines.push_back(l);
        std::vector<std::string> expected = {"HandleInterstitialLoaded event received",
                                             "HandleInterstitialOpened event received"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(adLines, expected);
    }
}

} // namespace
} // namespace rd
