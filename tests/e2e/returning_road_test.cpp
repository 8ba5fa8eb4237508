// A returning player's road through the simulation runner: the daily check on a later day, the bonus
// screen's wheel flicked by a scripted finger, the prize banked, the menu, the shop where a skin is
// bought and put on, and a stage whose character wears it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/run_lib/sim_runner.hpp"

namespace rd {
namespace {

TEST(ReturningRoad, TheWheelsPrizeBuysASkinThatTheNextStageShows) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("rd_returning_road_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream s(script);
        s << "at 700 touch-begin\n"      // the wheel is on from frame 660: 8 s of daily check, 3 s of intro
          << "at 701 touch-move 37\n"
          << "at 702 touch-end\n"
          << "at 800 tap BtnBack\n"      // the wheel has stopped and paid
          << "at 820 tap ShopButton\n"
          << "at 840 tap Icon5\n"
          << "at 842 tap BuyButton\n"
          << "at 845 tap UseButton\n"
          << "at 850 tap BackButton\n"
          << "at 870 tap StartButton\n"
          << "at 890 tap Stage1\n";
    }
    std::ostringstream out, err;
    const int status = sim::runSimulation({"--date", "2026-03-15", "--set", "FristPlay=1", "--set", "SaveLastTime=14",
                                           "--set", "RingSaveOld=300", "--frames", "1200", "--script", script.string(),
                                           "--trace", "-"},
                                          out, err);
    std::filesystem::remove(script);
    ASSERT_EQ(status, 0) << err.str();

    std::vector<std::string> scenes;
    std::vector<std::string> prize;
    std::vector<std::string> playerLooks;
    nlohmann::json store;
    int32_t bankAfterPrize = -1;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json l = nlohmann::json::parse(line);
        const std::string scene = scenes.empty() ? "" : scenes.back();
        if (l["event"] == "scene") scenes.push_back(l["name"]);
        if (l["event"] == "store") store = l["values"];
        if (scene == "Bonus" && l["event"] == "text" && (l["object"] == "ColorIU" || l["object"] == "RewardIU"))
            prize.push_back(l["text"]);
        if (scene == "Bonus" && l["event"] == "write" && l["key"] == "RingSaveOld") bankAfterPrize = l["value"];
        if (scene == "Lv1" && l["event"] == "renderer" && l["object"] == "PlayerMesh") playerLooks.push_back(l["texture"]);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Launch", "Bonus", "Menu", "Shop", "Menu", "Map", "Load", "Lv1"}));
    ASSERT_EQ(prize.size(), 2u) << "one prize, shown once";
    const std::map<std::string, int32_t> bankChange = {{"RED", -10}, {"GREEN", 50}, {"BLUE", 10}, {"YELOW", 5}, {"Gold", 0}};
    ASSERT_TRUE(bankChange.count(prize[0])) << prize[0];
    auto stored = [&](const char* key) { return store.contains(key) ? store[key].get<int32_t>() : 0; };
    if (prize[0] == "Gold") {
        EXPECT_EQ(stored("AllSaveGoldRings"), 10);
    } else {
        EXPECT_EQ(bankAfterPrize, 300 + bankChange.at(prize[0]));
    }
    EXPECT_EQ(stored("RingSaveOld"), 300 + bankChange.at(prize[0]) - 200) << "skin 5 costs 200";
    EXPECT_EQ(stored("Skin5"), 1);
    EXPECT_EQ(stored("USESkin"), 5);
    EXPECT_EQ(stored("SaveLastTime"), 15);
    EXPECT_EQ(playerLooks, (std::vector<std::string>{"skin5"})) << "the stage dresses its character once, as it starts";
}

} // namespace
} // namespace rd
