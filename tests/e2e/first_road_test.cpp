// A new player's first road through the game's own screens, run by the simulation runner: the launch
// screen, the menu, the first-run screen, the map, the loading screen, stage 1 played by the bot, the
// results screen and back to the map.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/run_lib/sim_runner.hpp"
#include "tests/support/first_road.hpp"

namespace rd {
namespace {

TEST(FirstRoad, AFreshStoreGoesFromLaunchToAStageAndBackToTheMap) {
    const test::ScriptFile script(test::scriptText(test::firstRoadSteps()));
    std::ostringstream out, err;
    const int status = sim::runSimulation({"--date", "2026-03-15", "--bot", "--frames",
                                           std::to_string(test::kFirstRoadFrames), "--script", script.path(), "--trace", "-"},
                                          out, err);
    ASSERT_EQ(status, 0) << err.str();

    std::vector<std::string> scenes;
    nlohmann::json store;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json l = nlohmann::json::parse(line);
        if (l["event"] == "scene") scenes.push_back(l["name"]);
        if (l["event"] == "store") store = l["values"];
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Launch", "Menu", "Training", "Map", "Load", "Lv1", "Score", "Map"}));
    auto stored = [&](const char* key) { return store.contains(key) ? store[key].get<int32_t>() : 0; };
    EXPECT_GE(stored("StarGet"), 1) << "the bot wins stage 1";
    EXPECT_EQ(stored("Star1"), stored("StarGet"));
    EXPECT_GT(stored("RingGet"), 0);
    EXPECT_EQ(stored("RingSaveOld"), stored("RingGet")) << "a fresh bank holds the stage's rings";
    EXPECT_EQ(stored("AllSaveGreenRings"), stored("RingGet"));
    EXPECT_EQ(stored("StarAll"), stored("Star1")) << "the map counts the new stars at once";
    EXPECT_GT(stored("JumpSUM"), 0);
    EXPECT_EQ(stored("DaySUM"), 1);
    EXPECT_EQ(stored("FristPlay"), 1);
    EXPECT_EQ(stored("SaveLastTime"), 15);
    EXPECT_EQ(stored("NoLv"), 1);
}

} // namespace
} // namespace rd
