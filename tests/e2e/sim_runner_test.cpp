// Whole runs of the game through the simulation runner, on the game's own scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/sim_lib/sim_runner.hpp"

namespace rd {
namespace {

struct SimRun {
    int status;
    std::string out, err;
    std::vector<nlohmann::json> lines;

    /// The last line: the whole store.
    const nlohmann::json& store() const { return lines.back().at("values"); }
    int32_t stored(const char* key) const { return store().contains(key) ? store()[key].get<int32_t>() : 0; }
    std::vector<std::string> scenes() const {
        std::vector<std::string> names;
        for (auto& l : lines)
            if (l["event"] == "scene") names.push_back(l["name"]);
        return names;
    }
};

SimRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    SimRun r;
    r.status = sim::runSimulation(args, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue; // --help prints text
        r.lines.push_back(nlohmann::json::parse(line)); // every trace line is one JSON object
    }
    return r;
}

TEST(SimRunner, TheBotPlaysStageOneToTheResultsScreenTheSameWayTwice) {
    const std::vector<std::string> args = {"--scene", "Lv1", "--bot", "--seconds", "60", "--until-scene", "Score",
                                           "--date", "2026-12-23", "--trace", "-"};
    SimRun first = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    const auto scenes = first.scenes();
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "Lv1");
    EXPECT_EQ(scenes.back(), "Score");
    EXPECT_GE(first.stored("StarGet"), 1);
    EXPECT_GT(first.stored("RingGet"), 0);
    EXPECT_GT(first.stored("JumpSUM"), 0);
    for (auto& l : first.lines) {
        ASSERT_TRUE(l.contains("frame"));
        ASSERT_TRUE(l.contains("event"));
    }

    SimRun second = run(args);
    EXPECT_EQ(first.out, second.out) << "the same run must give the same trace, byte for byte";
}

TEST(SimRunner, ScriptedInputSetsAndAStoreFileCarryOver) {
    const auto dir = std::filesystem::temp_directory_path() / ("rd-e2e-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "jump.txt";
    std::ofstream(script) << "# settle, then a full charge\nat 60 press\nat 100 release\nat 130 set AllRed=4\n";
    const std::string store = (dir / "progress.store").string();
    SimRun r = run({"--scene", "Lv1", "--script", script.string(), "--frames", "200", "--store", store, "--set",
                 "JumpSUM=10", "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.stored("JumpSUM"), 11);
    EXPECT_EQ(r.stored("AllRed"), 4);
    bool fullJump = false;
    for (auto& l : r.lines)
        if (l["event"] == "impulse" && l["impulse"][1].get<double>() == 4000) fullJump = true;
    EXPECT_TRUE(fullJump);

    SimRun again = run({"--scene", "Lv1", "--frames", "1", "--store", store, "--trace", "-"});
    EXPECT_EQ(again.stored("JumpSUM"), 11) << "the store file keeps what the first run wrote";
    std::filesystem::remove_all(dir);
}

TEST(SimRunner, BadArgumentsPrintUsageAndExitTwo) {
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--fps", "0"},
             {"--date", "2026-02-30"},
             {"--set", "NoLv"},
             {"--set", "NoLv=9999999999"},
             {"--ads", "maybe"},
             {"--frames", "10", "--seconds", "2"},
             {"--wat"},
             {"--scene"}}) {
        SimRun r = run(bad);
        EXPECT_EQ(r.status, 2) << bad[0];
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << bad[0];
    }
    SimRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script PATH"), std::string::npos);
}

TEST(SimRunner, ABadScriptLineNamesItsLine) {
    const auto script = std::filesystem::temp_directory_path() / ("rd-bad-" + std::to_string(std::random_device{}()));
    std::ofstream(script) << "at 10 press\nat x release\n";
    SimRun r = run({"--script", script.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(script.string() + ":2:"), std::string::npos) << r.err;
    std::filesystem::remove(script);
}

} // namespace
} // namespace rd
