// The pause of a stage, played on the game's own stage 1 with the bot: what stands still, what the
// keys do, and what leaving for the map from the pause does and does not do.

#include <gtest/gtest.h>

#include <memory>

#include "apps/run_lib/bot.hpp"
#include "tests/support/real_game.hpp"
#include "game/progress/keys.hpp"
#include "game/stage/player_move.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {
namespace {

// Starts on stage 1 unless another scene is named, and hands the loop to the test one pass at a
// time, so the engine can be compared between any two passes.
struct Stage : test::RealGame {
    Bot bot;
    explicit Stage(std::string_view scene = "Lv1") { start(scene); }
    /// Passes of the host's loop, the bot playing as it would in the runner.
    void passes(int n) {
        for (int i = 0; i < n; ++i) {
            // The bot acts before the step, so its input is there for the pass about to run.
            bot.beforeFrame(*host);
            host->step();
        }
    }
    // The found object is used unchecked: call this only while the scene holds a "Player".
    glm::vec3 player() { return host->core().engine().find("Player")->transform().position(); }
};

TEST(StagePause, APausedStageStandsStillInItsSlowMotionAndGoesOnFromTheSameFrame) {
    Stage s;
    s.passes(200);
    Engine& engine = s.host->core().engine();
    // At a scale of 1 the later scale check would pass even if pausing reset it, so the test stops
    // here instead.
    ASSERT_LT(engine.time().timeScale(), 1.0f) << "the pause should fall in a slow motion";
    ASSERT_TRUE(s.host->core().tapButton("PauseButton"));
    EXPECT_TRUE(s.host->core().paused());
    // Taken after the pause began, so the values compared below owe nothing to the frames before
    // it.
    const long frame = s.host->core().frame();
    const glm::vec3 at = s.player();
    const double time = engine.time().time();
    const float scale = engine.time().timeScale();

    // The loop and the bot keep going through the pause. Positions and times are compared exactly,
    // since a paused stage may not drift by even a rounding step.
    s.passes(120);
    EXPECT_EQ(s.host->core().frame(), frame) << "no frame runs while paused";
    EXPECT_EQ(s.player(), at);
    EXPECT_EQ(engine.time().time(), time);
    EXPECT_EQ(engine.time().timeScale(), scale) << "the pause never touches the time scale";
    EXPECT_TRUE(s.showing("PausePanel"));
    EXPECT_FALSE(s.showing("PauseButton"));

    EXPECT_TRUE(s.host->core().back()) << "on the pause panel the back key is RESUME";
    EXPECT_FALSE(s.host->core().paused());
    EXPECT_FALSE(s.showing("PausePanel"));
    // One pass after 120 paused ones must give one frame: the time spent paused is not caught up.
    s.passes(1);
    EXPECT_EQ(s.host->core().frame(), frame + 1);
    EXPECT_NE(s.player(), at);
}

TEST(StagePause, TheBackAndPauseKeysPauseAStageAndGoOnAndThePauseKeyIsNothingElsewhere) {
    Stage s;
    s.passes(60);
    HostCore& core = s.host->core();
    // Each key is a toggle: the first call pauses, the second resumes, and true says the key was
    // used.
    EXPECT_TRUE(core.back()) << "in a stage the pause button is the way back";
    EXPECT_TRUE(core.paused());
    EXPECT_TRUE(core.back());
    EXPECT_FALSE(core.paused());
    EXPECT_TRUE(core.pauseKey());
    EXPECT_TRUE(core.paused());
    EXPECT_TRUE(core.pauseKey());
    EXPECT_FALSE(core.paused());
    EXPECT_EQ(s.host->core().engine().scenes().activeName(), "Lv1");

    Stage menu("Menu");
    menu.passes(5);
    EXPECT_FALSE(menu.host->core().pauseKey());
    EXPECT_FALSE(menu.host->core().paused());
}

TEST(StagePause, StageMapLeavesAtOnceAtFullSpeedBankingNothingCountingNoFailureAndShowingNoAd) {
    Stage s;
    // A bank that is not zero shows a reset as well as a payment.
    s.host->core().store().WriteInt(keys::RingSaveOld, 40);
    s.passes(200);
    ASSERT_GT(PlayerMove::shared(s.host->core().engine()).RingCount, 0) << "rings were counted in the stage";
    ASSERT_LT(s.host->core().engine().time().timeScale(), 1.0f) << "left in the middle of a slow motion";
    PrefStore& store = s.host->core().store();
    const std::string_view kept[] = {keys::RingSaveOld, keys::AllSaveGreenRings, keys::AllSaveGoldRings, keys::AllFail,
                                     keys::JumpSUM, "Star1"};
    std::vector<int32_t> before;
    // Read after 200 passes, so what the stage stored up to here is no difference; before[i]
    // belongs to kept[i].
    for (std::string_view key : kept) before.push_back(store.ReadInt(key));
    ASSERT_TRUE(s.host->core().tapButton("PauseButton"));
    s.passes(10);
    ASSERT_TRUE(s.host->core().tapButton("StageMapButton"));
    const long frame = s.host->core().frame();
    s.passes(1);
    EXPECT_EQ(s.host->core().engine().scenes().activeName(), "Map");
    EXPECT_EQ(s.host->core().engine().scenes().activeIndex(), 24);
    EXPECT_EQ(s.host->core().frame(), frame) << "the stage ran not one more frame";
    EXPECT_FALSE(s.host->core().paused()) << "the map runs";
    EXPECT_EQ(s.host->core().engine().time().timeScale(), 1.0f) << "the stage's slow motion stays behind";
    bool adShown = false;
    // The flag gathers over 600 passes, so an ad that comes late or goes again still counts. The
    // store is compared only afterwards, which catches late writes too.
    for (int i = 0; i < 600; ++i) {
        s.passes(1);
        adShown = adShown || s.host->core().ads().overlay().interstitialShowing;
    }
    EXPECT_FALSE(adShown) << "leaving from the pause is no lost stage";
    for (std::size_t i = 0; i < std::size(kept); ++i) EXPECT_EQ(store.ReadInt(kept[i]), before[i]) << kept[i];
}

TEST(StagePause, AStageThatHasEndedCannotBePaused) {
    Stage s;
    // Gives up after 5400 passes; the assertion below tells a finish from running out of passes.
    for (int i = 0; i < 90 * 60 && !s.showing("FinishUI"); ++i) s.passes(1);
    ASSERT_TRUE(s.showing("FinishUI")) << "the bot finishes stage 1";
    s.passes(1);
    EXPECT_FALSE(s.showing("PauseButton"));
    // The key is tried as well as the button, since hiding the button alone would not stop the
    // key.
    EXPECT_FALSE(s.host->core().pauseKey());
    EXPECT_FALSE(s.host->core().paused());
}

} // namespace
} // namespace rd
