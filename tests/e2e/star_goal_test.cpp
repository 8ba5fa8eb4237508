// Stars shown as a goal in the real game: in a stage the star bar's notches sit at that stage's own
// thresholds and each lights in the very frame the ring counter reaches it; the finish panel counts up
// to the rings recorded, lighting the stars they earn; on the results screen the
// thresholds stand beside the stars and a missed star says how many more rings it needed.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/run_lib/game_data.hpp"
#include "game/progress/keys.hpp"
#include "game/results/star_targets.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/star_bar.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/support/real_game.hpp"
#include "tools/stage_check/stage_check.hpp"

namespace rd {
namespace {

class StageRun : public test::RealGame {
public:
    explicit StageRun(int stage) : m_scene("Lv" + std::to_string(stage)) { store().WriteInt(keys::NoLv, stage); }
    Object& find(std::string_view name) {
        Object* o = RealGame::find(name);
        if (!o) throw std::runtime_error("no " + std::string(name));
        return *o;
    }
    const std::string& showing() { return scene(); }
    /// Plays the stage with these leaps (none: without a press), calling `eachFrame` after every frame of it.
    template <class F>
    void play(std::vector<check::Leap> leaps, F eachFrame) {
        // The checker's search plays on engines of its own and leaves the scene files bound to the last
        // of them, gone by now: bind them back to this host's engine before a scene is loaded.
        data().configure(engine());
        ASSERT_TRUE(host->core().start(m_scene));
        check::LeapReplay replay(std::move(leaps));
        for (long i = 0; i < 200L * 60 && showing() == m_scene; ++i) {
            replay.beforeFrame(*host);
            host->step();
            if (showing() == m_scene) eachFrame();
        }
    }

private:
    std::string m_scene;
};

class StarBarOfStage : public ::testing::TestWithParam<int> {};

TEST_P(StarBarOfStage, ItsNotchesSitAtTheStagesThresholdsAndLightInTheFrameEachIsReached) {
    const int stage = GetParam();
    // The checker's search plays on game data of its own: it points the data at hosts of its own.
    GameData searched;
    std::string error;
    ASSERT_TRUE(searched.load(GameData::builtInFolder(), error)) << error;
    const std::optional<std::vector<check::Leap>> leaps = check::findThreeStarRun(searched, "Lv" + std::to_string(stage), stage);
    ASSERT_TRUE(leaps);
    StageRun g(stage);

    std::array<int32_t, 3> thresholds{};
    std::array<long, 3> litAt{-1, -1, -1};
    long frame = 0;
    bool checkedPlaces = false;
    std::string finishCount; // what the finish panel counted up to, and the stars it lit
    int finishStars = 0;
    g.play(*leaps, [&] {
        ++frame;
        const PlayerMove& player = *g.find("Player").component<PlayerMove>();
        if (!checkedPlaces) {
            thresholds = {player.GetRing1, player.GetRing2, player.GetRing3};
            for (int n = 0; n < 3; ++n) {
                const std::string notch = "StarNotch" + std::to_string(n + 1);
                EXPECT_FLOAT_EQ(g.find(notch).component<UiRect>()->anchorMin.x,
                                static_cast<float>(thresholds[n]) / static_cast<float>(thresholds[2]))
                    << notch;
                EXPECT_EQ(g.text("StarLabel" + std::to_string(n + 1)), std::to_string(thresholds[n]));
            }
            checkedPlaces = true;
        }
        if (g.find("FinishUI").activeInHierarchy()) {
            finishCount = g.text("FinishUICount");
            finishStars = 0;
            for (int n = 1; n <= 3; ++n)
                finishStars += g.find("FinishUIStar" + std::to_string(n)).component<Image>()->sprite() == "star_on";
            return;
        }
        const int32_t rings = PlayerMove::shared(g.host->core().engine()).RingCount;
        for (int n = 0; n < 3; ++n) {
            const bool lit = g.find("StarNotch" + std::to_string(n + 1)).component<Image>()->sprite() == "star_on";
            ASSERT_EQ(lit, rings >= thresholds[n]) << "notch " << n + 1 << " in frame " << frame << " at " << rings << " rings";
            if (lit && litAt[n] < 0) litAt[n] = frame;
        }
    });
    ASSERT_EQ(g.showing(), "Score");
    EXPECT_EQ(g.host->core().store().ReadInt(keys::StarGet), 3);
    for (int n = 0; n < 3; ++n) EXPECT_GT(litAt[n], 0) << "notch " << n + 1 << " never lit on a three-star run";
    EXPECT_LT(litAt[0], litAt[1]);
    EXPECT_LT(litAt[1], litAt[2]);
    EXPECT_EQ(finishCount, std::to_string(g.host->core().store().ReadInt(keys::RingGet)) + " rings")
        << "the finish panel counts up to the rings recorded";
    EXPECT_EQ(finishStars, 3);

    // The results screen: each threshold beside its star, nothing missing after three stars.
    g.host->steps(2);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(g.text("StarNeed" + std::to_string(n + 1)), std::to_string(thresholds[n]));
    EXPECT_FALSE(g.find("NextStarText").activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Stages, StarBarOfStage, ::testing::Values(1, 4, 7),
                         [](const auto& info) { return "Lv" + std::to_string(info.param); });

TEST(StarGoal, AStageWonWithoutAStarSaysHowManyMoreRingsTheFirstStarNeeded) {
    StageRun g(1);
    int32_t firstStar = 0;
    g.play({}, [&] { firstStar = g.find("Player").component<PlayerMove>()->GetRing1; });
    ASSERT_EQ(g.showing(), "Score");
    const int32_t rings = g.host->core().store().ReadInt(keys::RingGet);
    ASSERT_EQ(g.host->core().store().ReadInt(keys::StarGet), 0);
    ASSERT_LT(rings, firstStar);
    g.host->steps(2);
    ASSERT_TRUE(g.find("NextStarText").activeInHierarchy());
    EXPECT_EQ(g.text("NextStarText"), std::to_string(firstStar - rings) + " more for \u2605");
}

TEST(StarGoal, TheMissingLineCountsTowardTheNextStarOnly) {
    const int32_t thresholds[3] = {45, 63, 77};
    struct Case {
        int32_t rings, stars;
        const char* line;
    };
    for (const Case& c : {Case{40, 0, "5 more for \u2605"}, Case{45, 1, "18 more for \u2605"},
                          Case{76, 2, "1 more for \u2605"}, Case{80, 3, ""}, Case{0, 0, "45 more for \u2605"}})
        EXPECT_EQ(StarTargets::missingLine(c.rings, c.stars, thresholds), c.line) << c.rings << " rings, " << c.stars << " stars";
}

} // namespace
} // namespace rd
