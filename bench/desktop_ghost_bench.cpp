// The ghost's share of a stage frame in a window, everything of the frame included (the engine, the
// ghost's own engine stepped in lockstep, drawing, glFinish, the swap), judged against 10 % of the
// frame. The bot plays each stage once headless to make its best run; then, in a 1280x720 window, the
// bot plays the stage's first ten seconds with that run racing as the ghost and again without it, three
// times each in turn (the machine may be shared: the fastest of each is kept). ghost_share is
// (with - without) / with; ghost_budget_ratio is that over 0.10 (at or under 1 the budget is met).
// Needs a display: run it through bench/run.sh, which gives it Xvfb's software renderer.

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/stage_runs.hpp"
#include "game/art/game_art.hpp"
#include "game/game_classes.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/hosts/desktop/desktop_host.hpp"
#include "platform/hosts/headless/headless_host.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 600;
constexpr int kPairs = 3;
constexpr double kBudget = 0.10;

/// The stage won by the bot headless: its best run.
std::optional<rd::RunFile> bestRun(rd::GameData& data, const std::string& stage) {
    rd::HeadlessOptions o;
    o.date = rd::LocalDate{2026, 3, 15};
    rd::HeadlessHost host(o, data.scenes(), data.sceneList());
    data.configure(host.core().engine());
    rd::StageRuns runs(host.core(), data, {});
    host.core().store().WriteInt(rd::keys::NoLv, rd::stageNumber(stage));
    if (!host.core().start(stage)) return std::nullopt;
    rd::Bot bot;
    for (int i = 0; i < 120 * 60 && host.core().engine().scenes().activeName() != "Score"; ++i) {
        bot.beforeFrame(host);
        host.step();
    }
    host.step();
    if (!runs.newBest()) return std::nullopt;
    return *runs.newBest();
}

void BM_GhostShare(benchmark::State& state, const std::string& stage) {
    rd::GameData data, ghostData;
    std::string error;
    if (!data.load(rd::GameData::builtInFolder(), error) || !ghostData.load(rd::GameData::builtInFolder(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::optional<rd::RunFile> best = bestRun(ghostData, stage);
    if (!best) {
        state.SkipWithError("the bot does not finish the stage");
        return;
    }
    rd::DesktopOptions options;
    options.fixedStep = true;
    options.sound = false;
    options.date = rd::LocalDate{2026, 3, 15};
    options.window.size = {1280, 720};
    options.window.vsync = false;
    options.art = rd::makeGameArt();
    options.texts = rd::gameHostTexts();
    rd::DesktopHost host(options, data.scenes(), data.sceneList());
    if (!host.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    data.configure(host.core().engine());
    rd::StageRuns runs(host.core(), data, {});
    host.setDecoration([&runs](rd::gl::FrameInfo& info) { runs.decorate(info); });
    host.core().store().WriteInt(rd::keys::NoLv, rd::stageNumber(stage));
    if (!host.core().start("Map")) {
        state.SkipWithError("the map does not load");
        return;
    }
    bool ghostMissing = false;
    // The stage from its start, raced or not: seconds a frame.
    auto segment = [&](bool raced) {
        runs.setGhosts(raced);
        if (raced) runs.raceNext(*best);
        host.core().engine().scenes().load(stage);
        while (host.core().engine().scenes().activeName() != stage) host.step();
        rd::Bot bot;
        for (int i = 0; i < 30; ++i) {
            bot.beforeFrame(host.core(), 1.0 / 60);
            host.step();
        }
        if (raced && !runs.ghost()) ghostMissing = true;
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            bot.beforeFrame(host.core(), 1.0 / 60);
            host.step();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
        host.core().engine().scenes().load("Map");
        host.step();
        host.step();
        return seconds;
    };
    double with = 1e9, without = 1e9;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            with = std::min(with, segment(true));
            without = std::min(without, segment(false));
        }
    }
    if (ghostMissing) {
        state.SkipWithError("the best run did not race as a ghost");
        return;
    }
    const double share = std::max(0.0, (with - without) / with);
    state.counters["frame_ms_ghost"] = with * 1000.0;
    state.counters["frame_ms_alone"] = without * 1000.0;
    state.counters["ghost_share"] = share;
    state.counters["ghost_budget_ratio"] = share / kBudget;
    state.SetLabel(stage + " at 1280x720");
}

const bool kRegistered = [] {
    for (const char* stage : {"Lv1", "Lv10", "Lv19"})
        benchmark::RegisterBenchmark((std::string("BM_GhostShare/") + stage).c_str(), BM_GhostShare, std::string(stage))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
