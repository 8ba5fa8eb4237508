// The rewarded video of the results screen: its button appears once the video is ready, the video
// plays on a press, and its close raises the 100-ring bonus that the screen counts into the bank.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/iklan_bonus_vo.hpp"
#include "game/progress/keys.hpp"
#include "game/results/score.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::make;

// Runs the rewarded video against a headless ad service, from load to bonus. ResultsWithVideo
// builds the results screen with the video component beside it, seeds the store, then starts the
// scene; the tests move time on in frames, press through ShowRewardedAd and read back the log, the
// button, the loads and the banked rings. Cam picks what CamObj points at: the object holding the
// Score, nothing, or the canvas, which carries none.
enum class Cam { Score, Missing, WithoutScore };

/// The results screen with 12 rings won onto a bank of 250, and the video placement beside it.
class ResultsWithVideo {
public:
    explicit ResultsWithVideo(HeadlessOptions options = {}, Cam cam = Cam::Score) : f({"Score", "Map"}, quick(options)) {
        f.scenes.scenes["Score"] = [cam](Engine& e) {
            // The results screen is built first because the lines below look up the canvas and
            // btnGet100 by name. The button starts hidden, so seeing it later means the video
            // component showed it.
            Object& results = test::makeResultsScreen(e, /*videoButtonShown=*/false).object();
            Object& canvas = *e.find("Canvas");
            IklanBonusVo& video = make(e, "RewardedAd").addComponent<IklanBonusVo>();
            video.BtnReward = e.find("btnGet100")->ref();
            if (cam == Cam::Score) video.CamObj = results.ref();
            if (cam == Cam::WithoutScore) video.CamObj = canvas.ref();
        };
        // The unit id and the stored numbers go in before the start, since the load begins with
        // the screen and the count works from them: 250 + 12 gives the 262 the tests expect, and
        // 1000 + 12 + 100 the 1112 after a bonus.
        f.engine().setConfigValue(std::string(IklanBonusVo::kUnitConfig), "unit-video");
        f.store().WriteInt(keys::NoLv, 4);
        f.store().WriteInt(keys::RingGet, 12);
        f.store().WriteInt(keys::RingSaveOld, 250);
        f.store().WriteInt(keys::AllSaveGreenRings, 1000);
        f.start("Score");
    }
    IklanBonusVo& video() { return f.get<IklanBonusVo>("RewardedAd"); }
    bool offered() { return f.visible("btnGet100"); }
    std::vector<std::string> adLines() {
        std::vector<std::string> out;
        // Keeps only lines with the video's prefixes. The "No bonus" line matches none of the
        // three, so the test for it reads the whole log.
        for (auto& l : f.seen().texts("log"))
            if (l.starts_with("Handle") || l.starts_with("IKLAN") || l.starts_with("Rewarded")) out.push_back(l);
        return out;
    }
    std::size_t videoLoads() { return f.host().core().ads().loads().size(); }

    test::ScreenFixture f;

private:
    static HeadlessOptions quick(HeadlessOptions o) {
        // Applied after the test's own options, so a test that replaces the whole outcome still
        // gets the 1 s load. The argument is a copy, and the caller's options stay unchanged.
        o.ads.outcome.latencySeconds = 1.0;
        o.ads.rewardedWatchSeconds = 5.0;
        return o;
    }
};

TEST(IklanBonusVo, TheOfferAppearsWhenTheVideoIsReadyAndGoesWithThePressThatPlaysIt) {
    ResultsWithVideo r;
    // Half of the 1 s load at 60 frames a second: a press now must log a line and leave the button
    // and the overlay alone.
    r.f.frames(30);
    r.video().ShowRewardedAd();
    EXPECT_EQ(r.adLines(), std::vector<std::string>{"Rewarded ad is not ready yet"});
    EXPECT_FALSE(r.offered());
    EXPECT_FALSE(r.f.host().core().ads().overlay().rewardedShowing);

    r.f.frames(32); // the load takes 1 s from the screen's start
    EXPECT_TRUE(r.offered());
    EXPECT_EQ(r.adLines().back(), "IKLAN SIAP ");
    ASSERT_EQ(r.f.host().core().ads().loads().size(), 1u);
    EXPECT_EQ(r.f.host().core().ads().loads().front().unitId, "unit-video");

    r.video().ShowRewardedAd();
    EXPECT_FALSE(r.offered()) << "hidden in the same press";
    EXPECT_TRUE(r.f.host().core().ads().overlay().rewardedShowing);
}

TEST(IklanBonusVo, AVideoWatchedToItsEndOrClosedAfterTwoSecondsAddsTheHundred) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed after 2 s" : "watched to its end");
        ResultsWithVideo r;
        r.f.frames(600); // the rings are counted and banked: 262
        ASSERT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 262);
        r.video().ShowRewardedAd();
        r.f.frames(120);
        EXPECT_FALSE(r.video().BtnReward->activeSelf());
        if (early) r.f.host().core().ads().userClosesAd();
        // The full watch runs 120 + 200 = 320 frames, past the 300 of a 5 s video, so it closes by
        // itself about 20 frames before the check. The early close is checked after 2, hence two
        // accepted signs of the bonus.
        r.f.frames(early ? 2 : 200);
        EXPECT_TRUE(r.f.get<Score>("Results").Doublit || r.f.visible("ADD100")) << "the bonus has begun";
        r.f.frames(200);
        EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 362);
        EXPECT_EQ(r.f.store().ReadInt(keys::AllSaveGreenRings), 1112);
        EXPECT_EQ(r.f.get<Text>("RintotalText").text(), "362");
        std::vector<std::string> expected = {"IKLAN SIAP ", "HandleRewardedAdOpening event received"};
        // Only the full watch logs a reward, yet both passes bank 362: the bonus hangs on the
        // close, not on the reward event.
        if (!early) expected.push_back("HandleRewardedAdRewarded event received for 100 coins");
        expected.push_back("HandleRewardedAdClosed event received");
        EXPECT_EQ(r.adLines(), expected);
    }
}

TEST(IklanBonusVo, AVideoThatFailsToShowLoadsAgainSoTheOfferComesBack) {
    HeadlessOptions options;
    ads::SimulatedOutcome broken;
    broken.showFailureMessage = "Video expired";
    options.ads.outcome = broken;
    ResultsWithVideo r(options);
    r.f.frames(70);
    ASSERT_TRUE(r.offered());
    r.video().ShowRewardedAd();
    EXPECT_FALSE(r.offered());
    r.f.frames(2);
    EXPECT_EQ(r.adLines().back(), "HandleRewardedAdFailedToShow event received with message: Video expired");
    EXPECT_EQ(r.videoLoads(), 2u) << "a fresh video is asked for";
    r.f.frames(65);
    EXPECT_TRUE(r.offered()) << "the offer is back once the fresh video is ready";
    r.f.frames(600);
    EXPECT_FALSE(r.f.get<Score>("Results").Doublit);
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 262) << "no bonus without a close";
}

TEST(IklanBonusVo, ACloseWithoutAScoreToRaiseIsLoggedAndNothingElse) {
    for (Cam cam : {Cam::Missing, Cam::WithoutScore}) {
        ResultsWithVideo r({}, cam);
        r.f.frames(70);
        r.video().ShowRewardedAd();
        r.f.frames(2);
        r.f.host().core().ads().userClosesAd();
        r.f.frames(2);
        EXPECT_EQ(r.adLines().back(), "HandleRewardedAdClosed event received");
        EXPECT_EQ(r.f.seen().texts("log").back(), "No bonus: the rewarded video's CamObj carries no Score");
        r.f.frames(600);
        EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 262);
    }
}

TEST(IklanBonusVo, LeavingBeforeTheVideoLoadsEndsItAndTheNextVisitLoadsANewOne) {
    ResultsWithVideo r;
    r.f.frames(20);
    r.f.engine().scenes().load("Map");
    // Two seconds, well past the 1 s the first load needed, so an empty log means its result went
    // unheard once the screen was left.
    r.f.frames(120);
    EXPECT_TRUE(r.adLines().empty()) << "the first video's load is not heard on the map";
    r.f.engine().scenes().load("Score");
    r.f.frames(70);
    EXPECT_EQ(r.videoLoads(), 2u);
    EXPECT_TRUE(r.offered());
    EXPECT_EQ(r.adLines(), std::vector<std::string>{"IKLAN SIAP "});
}

TEST(IklanBonusVo, TheRewardAmountIsWrittenInGeneralDecimalForm) {
    EXPECT_EQ(IklanBonusVo::AmountText(100.0), "100");
    EXPECT_EQ(IklanBonusVo::AmountText(2.5), "2.5");
    EXPECT_EQ(IklanBonusVo::AmountText(0.1), "0.1");
    // Seven digits: a plain %g keeps six and would give 1.23457e+06.
    EXPECT_EQ(IklanBonusVo::AmountText(1234567.0), "1234567");
}

} // namespace
} // namespace rd
