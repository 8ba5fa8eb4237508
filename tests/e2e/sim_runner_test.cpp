// Whole runs of the game through the simulation runner, on the game's own scenes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/run_lib/sim_runner.hpp"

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

/// Writes a script for one run; removed when this goes.
class ScriptFile {
public:
    explicit ScriptFile(const std::string& text) {
        std::ofstream(m_path) << text;
    }
    ~ScriptFile() { std::filesystem::remove(m_path); }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path =
        std::filesystem::temp_directory_path() / ("rd_ad_steps_" + std::to_string(::getpid()) + ".txt");
};

std::vector<std::string> adEvents(const SimRun& r) {
    std::vector<std::string> out;
    for (auto& l : r.lines) {
        const std::string event = l["event"];
        if (event == "ad-shown" || event == "ad-hidden") out.push_back(event + " " + std::string(l["ad"]));
        if (event == "log" && std::string(l["text"]).starts_with("HandleRewarded")) out.push_back(l["text"]);
    }
    return out;
}

// The results screen's video, played from a script: the user starts it, closes it after two seconds,
// and the bonus is banked; the trace shows the video on and off the screen.
TEST(SimRunner, ScriptStepsCloseTheAdOnScreenAndTheTraceShowsItComeAndGo) {
    ScriptFile script("at 700 tap btnGet100\nat 820 close-ad\n");
    const SimRun r = run({"--scene", "Score", "--set", "RingGet=5", "--set", "RingSaveOld=40", "--frames", "1100",
                          "--date", "2026-03-15", "--script", script.path(), "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The host reports what is on screen after the frame's events are handled.
    EXPECT_EQ(adEvents(r), (std::vector<std::string>{"HandleRewardedAdOpening event received", "ad-shown rewarded",
                                                     "HandleRewardedAdClosed event received", "ad-hidden rewarded"}));
    EXPECT_EQ(r.stored("RingSaveOld"), 145);
}

// A date step makes the next screen that asks see the new day, as a visit that crosses midnight does.
TEST(SimRunner, AScriptStepMovesTheDeviceDateAndABadDateIsRefused) {
    ScriptFile midnight("at 20 tap BackButton\nat 40 date 2026-03-16\nat 60 tap MapButton\nat 80 tap BackButton\n"
                        "at 100 date 2026-02-30\n");
    const SimRun r = run({"--scene", "Map", "--set", "SaveLastTime=14", "--set", "Daycount=3", "--frames", "120",
                          "--date", "2026-03-15", "--script", midnight.path(), "--trace", "-"});
    EXPECT_EQ(r.status, 2) << "a date that is no day is refused with the script";
    ScriptFile good("at 20 tap BackButton\nat 40 date 2026-03-16\nat 60 tap MapButton\nat 80 tap BackButton\n");
    const SimRun day = run({"--scene", "Map", "--set", "SaveLastTime=14", "--set", "Daycount=3", "--frames", "120",
                            "--date", "2026-03-15", "--script", good.path(), "--trace", "-"});
    ASSERT_EQ(day.status, 0) << day.err;
    std::vector<int32_t> streak;
    for (auto& l : day.lines)
        if (l["event"] == "write" && l["key"] == "Daycount" && l["frame"] > 0) streak.push_back(l["value"]);
    // Last played on the 14th: the 15th goes on with the streak, the 16th finds a day missed.
    EXPECT_EQ(streak, (std::vector<int32_t>{4, 0})) << "the menu on the 15th, then again on the 16th";
}

// A stage paused three ways (its pause button, the window left inside that pause, the back key) and
// resumed (RESUME pressed by a finger, the window back, the pause key) plays on exactly as it would
// have: the trace is the unpaused one with the pause's own lines added. The first pause falls in a slow motion,
// which the pause leaves alone; a press on the stilled stage is not the game's.
TEST(SimRunner, APausedStageGoesOnWithTheSameFramesAsOneNeverPaused) {
    ScriptFile script("at 200 tap PauseButton\nat 210 pointer-down 200 900\nat 215 pointer-up 200 900\n"
                      "at 230 pause\nat 250 resume\nat 269 pointer-down 960 510\nat 270 pointer-up 960 510\n"
                      "at 320 back\nat 340 pause-key\n");
    const std::vector<std::string> common = {"--scene", "Lv1", "--bot", "--date", "2026-03-15", "--trace", "-"};
    auto withArgs = [&](std::vector<std::string> more) {
        more.insert(more.end(), common.begin(), common.end());
        return run(more);
    };
    const SimRun plain = withArgs({"--frames", "600"});
    const SimRun paused = withArgs({"--frames", "690", "--script", script.path()});
    ASSERT_EQ(paused.status, 0) << paused.err;

    std::vector<std::string> pauseLines;
    std::string others;
    bool inPause = false;
    for (auto& l : paused.lines) {
        const std::string event = l["event"];
        const bool own = event == "pause" || event == "resume" ||
                         (l.contains("object") && std::string(l["object"]).starts_with("Pause"));
        if (own) pauseLines.push_back(std::to_string(l["frame"].get<long>()) + " " + event);
        else others += l.dump() + "\n";
        if (event == "pause") inPause = true;
        if (event == "resume") inPause = false;
        EXPECT_TRUE(!inPause || own) << "something happened in a paused stage: " << l.dump();
    }
    std::string plainText;
    for (auto& l : plain.lines) plainText += l.dump() + "\n";
    EXPECT_EQ(others, plainText);
    // The trace counts the game's frames: both pauses come at the frame that waited for them.
    const auto count = [&](const char* what) { return std::count(pauseLines.begin(), pauseLines.end(), what); };
    EXPECT_EQ(count("200 pause"), 1) << "the window left inside the pause adds no second one";
    EXPECT_EQ(count("200 resume"), 1);
    EXPECT_EQ(count("250 pause"), 1);
    EXPECT_EQ(count("250 resume"), 1);
}

} // namespace
} // namespace rd
