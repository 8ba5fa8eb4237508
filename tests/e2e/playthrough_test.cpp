// The whole game, played the way a new player would: a fresh store, the launch and first-run screens,
// then every stage in the map's order, each through its map button, the loading screen, the stage
// itself played with the leaps the stage checker found for three stars, and the results screen back to
// the map, where the star total is recomputed. Every lock opens, the three trophies are earned on the
// way, and the last stage ends with all 57 stars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/keys.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "tests/support/real_game.hpp"
#include "tools/stage_check/stage_check.hpp"

namespace rd {
namespace {

constexpr int kFps = 60;

struct Game : test::RealGame {
    using RealGame::RealGame;
    std::vector<std::string> shown; ///< every scene that loaded, in order

    const std::string& showing() { return scene(); }
    void step() {
        const std::string before = showing();
        host->step();
        if (showing() != before) shown.push_back(showing());
    }
    /// Runs frames until the scene shows; false after `seconds` without it.
    bool until(std::string_view scene, double seconds) {
        for (long i = 0; i < static_cast<long>(seconds * kFps) && showing() != scene; ++i) step();
        return showing() == scene;
    }
    /// Taps the button as soon as it can be used; false after `seconds`.
    bool tapWhenUsable(std::string_view button, double seconds = 10) {
        for (long i = 0; i < static_cast<long>(seconds * kFps); ++i) {
            if (host->core().tapButton(button)) {
                step();
                return true;
            }
            step();
        }
        return false;
    }
    int32_t stored(std::string_view key) { return store().ReadInt(key); }
};

TEST(Playthrough, AFreshStorePlaysEveryStageInOrderToAllFiftySevenStarsAndTheThreeTrophies) {
    HeadlessOptions o;
    o.fps = kFps;
    o.date = {2026, 3, 15};
    Game g(o);
    ASSERT_TRUE(g.loaded);

    // The three-star runs, found by the checker's search (no tolerances measured here).
    std::vector<std::vector<check::Leap>> runs;
    for (int n = 1; n <= keys::kStageCount; ++n) {
        std::optional<std::vector<check::Leap>> run = check::findThreeStarRun(g.data(), "Lv" + std::to_string(n), n);
        ASSERT_TRUE(run) << "no three-star run for stage " << n;
        runs.push_back(*run);
    }
    // The search plays on engines of its own and leaves the scene files bound to the last of them.
    g.data().configure(g.engine());
    ASSERT_TRUE(g.host->core().start());
    g.shown.push_back(g.showing());
    ASSERT_TRUE(g.until("Menu", 15));
    ASSERT_TRUE(g.tapWhenUsable("StartButton"));
    ASSERT_TRUE(g.until("Training", 5));
    // Presses page through the first-run screen's tips and bring up its button.
    for (int page = 0; page < 4; ++page) {
        g.host->core().router().scriptPress();
        g.step();
        g.host->core().router().scriptRelease();
        g.step();
    }
    ASSERT_TRUE(g.tapWhenUsable("GoButton"));
    ASSERT_TRUE(g.until("Map", 5));

    int expectedStars = 0;
    for (int n = 1; n <= keys::kStageCount; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        const std::string stage = "Lv" + std::to_string(n);
        g.step();
        EXPECT_EQ(g.stored(keys::StarAll), expectedStars) << "the map recomputes the total from the stages' stars";
        ASSERT_TRUE(g.tapWhenUsable("Stage" + std::to_string(n), 2)) << "the stage button";
        ASSERT_EQ(g.showing(), "Load") << "the map lets a player with " << expectedStars << " stars into stage " << n;
        ASSERT_TRUE(g.until(stage, 5));
        check::LeapReplay replay(runs[static_cast<size_t>(n - 1)]);
        for (long i = 0; i < 200L * kFps && g.showing() == stage; ++i) {
            replay.beforeFrame(*g.host);
            g.step();
        }
        ASSERT_EQ(g.showing(), "Score") << "the stage is won";
        EXPECT_EQ(g.stored(keys::StarGet), 3);
        ASSERT_TRUE(g.tapWhenUsable("BtnMenu", 30)) << "the results screen offers its way out";
        ASSERT_TRUE(g.until("Map", 2));
        EXPECT_EQ(g.stored(keys::starKey(n)), 3);
        expectedStars += 3;
        if (n == 9) {
            g.step();
            EXPECT_EQ(g.stored(keys::Tsilver), 1) << "27 stars earn the silver trophy";
        }
        if (n == 16) {
            g.step();
            EXPECT_EQ(g.stored(keys::TBronze), 1) << "48 stars earn the bronze trophy";
        }
    }
    g.step();
    EXPECT_EQ(g.stored(keys::StarAll), 57);
    EXPECT_EQ(g.stored(keys::TGold), 1) << "57 stars earn the gold trophy";
    EXPECT_GE(g.stored(keys::Tsilver), 1);
    EXPECT_GE(g.stored(keys::TBronze), 1);
    for (int n = 2; n <= keys::kStageCount; ++n) {
        Object* lock = g.host->core().engine().find("Lock" + std::to_string(n));
        ASSERT_NE(lock, nullptr);
        EXPECT_FALSE(lock->activeSelf()) << "the lock of stage " << n << " is open";
    }
    const std::vector<std::string> opening = {"Launch", "Menu", "Training", "Map", "Load", "Lv1", "Score", "Map"};
    ASSERT_GE(g.shown.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(g.shown.begin(), g.shown.begin() + static_cast<long>(opening.size())), opening);
}

} // namespace
} // namespace rd
