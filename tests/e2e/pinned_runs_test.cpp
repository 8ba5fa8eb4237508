// Whole scripted runs pinned by the hash of their trace, and two games side by side in one process.
//
// The pinned hashes catch a change that alters play by as little as one frame. When such a change is
// meant (a stage redrawn, a rule mended), update the constants below in the same commit and give the
// reason in its message. To get the new values, run `./build/test_e2e --gtest_filter='PinnedRun.*'`:
// each failure prints the hash the run gives now. The hash is FNV-1a (64 bits) of the trace's bytes,
// so `./build/ringdive-sim <the arguments below> --trace -` replays the same run by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "apps/run_lib/sim_runner.hpp"
#include "tests/support/first_road.hpp"

namespace rd {
namespace {

// ---- The pinned runs: update here, on purpose, with the reason in the commit message. ----
/// A new player's first road: launch, menu, first-run screen, map, stage 1 played by the bot, results, map.
constexpr uint64_t kFirstRoadHash = 0xc8c7844072450965ull;
/// Stage 19 played by the bot to the results screen.
constexpr uint64_t kLv19BotHash = 0x248ffbb7b27d8156ull;

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v) {
    std::ostringstream s;
    s << "0x" << std::hex << std::setw(16) << std::setfill('0') << v << "ull";
    return s.str();
}

/// The first road's script (tests/support/first_road.hpp), in a file that lives as long as this does.
class FirstRoadScript : public test::ScriptFile {
public:
    FirstRoadScript() : ScriptFile(test::scriptText(test::firstRoadSteps())) {}
};

std::vector<std::string> firstRoadArgs(const FirstRoadScript& script) {
    return {"--date", "2026-03-15", "--bot", "--frames", std::to_string(test::kFirstRoadFrames), "--script", script.path(),
            "--trace", "-"};
}

std::vector<std::string> botStageArgs(const std::string& stage) {
    return {"--date", "2026-03-15", "--scene", stage, "--bot", "--until-scene", "Score", "--seconds", "180", "--trace", "-"};
}

struct Trace {
    int status = -1;
    std::string out, err;
};

Trace runAlone(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Trace t;
    sim::SimulationRun run(args, out, err);
    while (run.step()) {
    }
    t.status = run.finish();
    t.out = out.str();
    t.err = err.str();
    return t;
}

TEST(PinnedRun, TheFirstRoadPlaysAsPinned) {
    const FirstRoadScript script;
    const Trace t = runAlone(firstRoadArgs(script));
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(hex(fnv1a(t.out)), hex(kFirstRoadHash)) << "the first road plays differently from the pinned run";
}

TEST(PinnedRun, StageNineteenWithTheBotPlaysAsPinned) {
    const Trace t = runAlone(botStageArgs("Lv19"));
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(hex(fnv1a(t.out)), hex(kLv19BotHash)) << "stage 19 with the bot plays differently from the pinned run";
}

TEST(SideBySide, TwoGamesInOneProcessPlayAsEachDoesAlone) {
    const Trace aloneA = runAlone(botStageArgs("Lv1"));
    const Trace aloneB = runAlone(botStageArgs("Lv19"));
    ASSERT_EQ(aloneA.status, 0) << aloneA.err;
    ASSERT_EQ(aloneB.status, 0) << aloneB.err;

    // Both alive at once, frame for frame: whatever one game keeps must not reach the other.
    std::ostringstream outA, errA, outB, errB;
    sim::SimulationRun a(botStageArgs("Lv1"), outA, errA);
    sim::SimulationRun b(botStageArgs("Lv19"), outB, errB);
    for (bool goA = true, goB = true; goA || goB;) {
        if (goA) goA = a.step();
        if (goB) goB = b.step();
    }
    ASSERT_EQ(a.finish(), 0) << errA.str();
    ASSERT_EQ(b.finish(), 0) << errB.str();
    EXPECT_EQ(outA.str(), aloneA.out) << "stage 1 played beside stage 19 differs from stage 1 alone";
    EXPECT_EQ(outB.str(), aloneB.out) << "stage 19 played beside stage 1 differs from stage 19 alone";
    EXPECT_NE(aloneA.out, aloneB.out);
}

} // namespace
} // namespace rd
