// The simulation runner fed what a clumsy user or an attacker might give it: data files the parser
// cannot hold, a store path that is not a file, a store that cannot be saved, a folder as a script.
// Each gives one clear line and a failing exit status, never a crash and never a silent success.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/run_lib/run_support.hpp"
#include "apps/run_lib/sim_runner.hpp"

namespace rd {
namespace {

using ::testing::HasSubstr;

struct SimResult {
    int status;
    std::string out, err;
};

SimResult run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    SimResult r;
    r.status = sim::runSimulation(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::vector<nlohmann::json> traceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rd-bad-input-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    /// A copy of the game's data to spoil.
    std::filesystem::path dataCopy() {
        const std::filesystem::path data = m_dir / "data";
        std::filesystem::create_directories(data);
        for (const char* part : {"scenes", "assets", "config"})
            std::filesystem::copy(std::filesystem::path(RD_SOURCE_DIR) / part, data / part,
                                  std::filesystem::copy_options::recursive);
        return data;
    }

    std::filesystem::path m_dir;
};

TEST_F(BadInputTest, ANumberTooLargeForADoubleInAnyDataFileIsOneErrorAndExitOne) {
    for (const char* file : {"scenes/Lv1.json", "scenes/scene_list.json", "assets/assets.json"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove_all(m_dir / "data");
        const std::filesystem::path data = dataCopy();
        std::ofstream(data / file, std::ios::trunc) << "1e309";
        SimResult r = run({"--data", data.string(), "--scene", "Lv1", "--frames", "5", "--trace", "-"});
        EXPECT_EQ(r.status, 1);
        EXPECT_THAT(r.err + r.out, HasSubstr(std::string(file) + ": line 1, column 1: the number 1e309 is too large"));
    }
}

TEST_F(BadInputTest, ABadSceneLoadedMidGameIsReportedAndTheRunningSceneGoesOn) {
    const std::filesystem::path data = dataCopy();
    std::ofstream(data / "scenes/Score.json", std::ios::trunc) << R"({"scene": "Score", "objects": [1e309]})";
    const std::filesystem::path trace = m_dir / "trace.jsonl";
    SimResult r = run({"--data", data.string(), "--scene", "Lv1", "--bot", "--seconds", "60", "--until-scene", "Score",
                 "--date", "2026-12-23", "--trace", trace.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    bool told = false;
    std::string lastScene;
    for (const auto& l : traceLines(trace)) {
        if (l["event"] == "log" && l["text"].get<std::string>().find("Score.json: line 1, column 32: the number "
                                                                      "1e309 is too large") != std::string::npos)
            told = true;
        if (l["event"] == "scene") lastScene = l["name"];
    }
    EXPECT_TRUE(told) << "the stage's load of the results screen is refused in one log line";
    EXPECT_EQ(lastScene, "Lv1") << "the stage stays";
}

TEST_F(BadInputTest, AFailedLastSaveIsToldOnTheConsoleInTheTraceAndByTheExitStatus) {
    // A store whose folder is a regular file: every save fails, the last one after the last frame.
    std::ofstream(m_dir / "file") << "not a folder";
    const std::filesystem::path store = m_dir / "file" / "progress.store";
    const std::filesystem::path trace = m_dir / "trace.jsonl";
    SimResult r = run({"--scene", "Lv1", "--frames", "0", "--set", "Foo=1", "--store", store.string(), "--trace",
                 trace.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot save " + store.string()));
    EXPECT_THAT(r.err, HasSubstr("progress was not saved"));
    const auto lines = traceLines(trace);
    ASSERT_FALSE(lines.empty());
    bool inTrace = false;
    for (const auto& l : lines)
        if (l["event"] == "log" && l["text"].get<std::string>().find("cannot save") != std::string::npos) inTrace = true;
    EXPECT_TRUE(inTrace);
}

TEST_F(BadInputTest, AFifoOrAFolderAsTheStoreIsRefusedAtOnceAndLeftAlone) {
    const std::filesystem::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SimResult r = run({"--scene", "Lv1", "--frames", "5", "--store", fifo.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot use the store: " + fifo.string() + " is a FIFO"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    SimResult folder = run({"--scene", "Lv1", "--frames", "5", "--store", m_dir.string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_THAT(folder.err, HasSubstr(m_dir.string() + " is a folder"));
}

TEST_F(BadInputTest, AFolderGivenAsTheScriptIsAnError) {
    SimResult r = run({"--scene", "Lv1", "--frames", "5", "--script", m_dir.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(m_dir.string() + ": is a folder, not a script file"));
}

TEST(ThrowawayStoreFolder, IsMadeFreshForThisUserAloneAndRemovedWithItsFiles) {
    std::filesystem::path made;
    {
        sim::TempFolder a, b;
        ASSERT_FALSE(a.path().empty()) << a.error();
        EXPECT_NE(a.path(), b.path());
        made = a.path();
        struct stat info {};
        ASSERT_EQ(::lstat(made.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << "a folder, not a link to one";
        EXPECT_EQ(info.st_mode & 0777, 0700u) << "nobody else may look in or put things there";
        std::ofstream(made / "progress.store") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

} // namespace
} // namespace rd
