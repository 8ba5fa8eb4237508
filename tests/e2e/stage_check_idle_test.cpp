// The stage checker refuses a stage that gives a star to a player who never presses: played with
// stage 1's first star put back at 18 rings, below the 20 that swimming along counts, the idle run
// earns it and the checker names the problem; the stage as written earns nothing idle. It refuses a
// stage whose three-star run spends more than a quarter of its time in slow motion, too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "apps/run_lib/game_data.hpp"
#include "tools/stage_check/stage_check.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

/// A data folder like the game's whose stage 1 asks `firstStar` rings for its first star.
fs::path dataWithFirstStar(int firstStar) {
    const fs::path source = GameData::builtInFolder();
    const fs::path dir = fs::temp_directory_path() / ("ringdive-idle-" + std::to_string(firstStar) + "-" +
                                                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    for (const char* shared : {"assets", "config"}) fs::create_directory_symlink(source / shared, dir / shared);
    for (const auto& entry : fs::directory_iterator(source / "scenes")) {
        if (entry.path().filename() == "Lv1.json") continue;
        if (entry.is_directory()) fs::create_directory_symlink(entry.path(), dir / "scenes" / entry.path().filename());
        else fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
    }
    std::ifstream in(source / "scenes" / "Lv1.json");
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream(dir / "scenes" / "Lv1.json")
        << std::regex_replace(text.str(), std::regex("\"GetRing1\": [0-9]+"), "\"GetRing1\": " + std::to_string(firstStar));
    return dir;
}

TEST(StageCheckIdle, ARunWithoutAPressEarnsNoStarAndTheCheckerSaysSoWhenItWould) {
    struct Case {
        int firstStar; ///< 0: the stage as written
        int stars;
        bool problem;
    };
    for (const Case c : {Case{0, 0, false}, Case{18, 1, true}}) {
        SCOPED_TRACE("first star at " + std::to_string(c.firstStar));
        const fs::path folder = c.firstStar ? dataWithFirstStar(c.firstStar) : GameData::builtInFolder();
        GameData data;
        std::string error;
        ASSERT_TRUE(data.load(folder, error)) << error;
        check::StagePlayer player(data, "Lv1", 1);
        check::StageReport report;
        report.facts = player.facts();
        check::checkIdleRun(player, report);
        EXPECT_TRUE(report.idleRun.finished);
        EXPECT_EQ(report.idleRun.rings, 20);
        EXPECT_EQ(report.idleRun.stars, c.stars);
        ASSERT_EQ(report.problems.size(), c.problem ? 1u : 0u);
        if (c.problem) {
            EXPECT_NE(report.problems[0].find("without a single press"), std::string::npos) << report.problems[0];
        }
        if (c.firstStar) fs::remove_all(folder);
    }
}

TEST(StageCheckSlowMotion, ARunSlowedForMoreThanAQuarterOfItsTimeIsAProblem) {
    struct Case {
        int slowFrames; ///< of 120 frames to the finish
        bool problem;
    };
    for (const Case c : {Case{0, false}, Case{30, false}, Case{31, true}, Case{120, true}}) {
        SCOPED_TRACE(std::to_string(c.slowFrames) + " slowed frames");
        check::StageReport report;
        report.facts.scene = "Lv1";
        report.bestRun.finishFrame = 119;
        // The slowed frames first, then full speed to the finish; frames after the finish never count.
        for (int f = 0; f < 150; ++f)
            report.bestRun.frames.push_back(check::FrameState{.timeScale = f < c.slowFrames || f >= 120 ? 0.3f : 1.0f});
        check::checkSlowShare(report);
        EXPECT_NEAR(report.slowShare(), c.slowFrames / 120.0, 1e-9);
        ASSERT_EQ(report.problems.size(), c.problem ? 1u : 0u);
        if (c.problem) {
            EXPECT_NE(report.problems[0].find("in slow motion; at most 25 %"), std::string::npos) << report.problems[0];
        }
    }
}

} // namespace
} // namespace rd
