// The ghost's share of a stage frame in a window, everything of the frame included (the engine, the
// ghost's own engine stepped in lockstep, drawing, glFinish, the swap), judged against 10 % of the
// frame. The bot plays each stage once headless to make its best run; then, in a 1280x720 window, the
// bot plays the stage's first ten seconds with a ghost racing it, twice over: the bot's own run (the
// ghost swims where the player does) and the same run with nothing pressed (the ghost goes its own way,
// in view ahead or behind).
//
// The frames of a play are drawn with the ghost or without it at random, so the two halves see the same
// stretch of the stage and the same load on a shared machine; the ghost's engine is timed apart, from
// just before the stage runs' work after the player's frame to just after it. A frame alone is one
// drawn without the ghost less that time: ghost_share is (frame with - frame alone) / frame with, the
// worse of the two ghosts, each the median of three plays; ghost_budget_ratio is that over 0.10 (at or
// under 1 the budget is met). The same from the process's CPU time (llvmpipe's threads included) is
// cpu_ghost_share, which a busy machine moves less. Needs a display: run it through bench/run.sh,
// which gives it Xvfb's software renderer.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
constexpr int kPlays = 3;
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

/// What a play gives: the mean frame drawn with the ghost and without it, and the ghost engine's
/// mean step, seconds of real time and of the process's CPU time.
struct Play {
    double with = 0, without = 0, ghost = 0;
    double cpuWith = 0, cpuWithout = 0, cpuGhost = 0;
    int ghostFrames = 0; ///< frames the ghost was still in its stage (drawn where in view)
    double share() const { return std::max(0.0, (with - (without - ghost)) / with); }
    double cpuShare() const { return std::max(0.0, (cpuWith - (cpuWithout - cpuGhost)) / cpuWith); }
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    rd::RunFile idle = *best; // the ghost of a player who presses nothing
    idle.steps.clear();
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
    // The stage runs' work after a frame (the ghost's step) timed from either side of it.
    Clock::time_point before;
    double cpuBefore = 0, ghostSeconds = 0, ghostCpu = 0;
    host.core().engine().addAfterFrame([&] {
        before = Clock::now();
        cpuBefore = cpuSeconds();
    });
    rd::StageRuns runs(host.core(), data, {});
    host.core().engine().addAfterFrame([&] {
        ghostSeconds += std::chrono::duration<double>(Clock::now() - before).count();
        ghostCpu += cpuSeconds() - cpuBefore;
    });
    bool drawGhost = true;
    host.setDecoration([&](rd::gl::FrameInfo& info) {
        if (drawGhost) runs.decorate(info);
    });
    host.core().store().WriteInt(rd::keys::NoLv, rd::stageNumber(stage));
    if (!host.core().start("Map")) {
        state.SkipWithError("the map does not load");
        return;
    }
    bool ghostMissing = false;
    // The stage from its start raced by `ghost`, its frames drawn with the ghost or without at random.
    auto play = [&](const rd::RunFile& ghost) {
        runs.raceNext(ghost);
        host.core().engine().scenes().load(stage);
        while (host.core().engine().scenes().activeName() != stage) host.step();
        rd::Bot bot;
        for (int i = 0; i < 30; ++i) {
            bot.beforeFrame(host.core(), 1.0 / 60);
            host.step();
        }
        if (!runs.ghost()) ghostMissing = true;
        Play p;
        int drawn = 0;
        uint32_t coin = 0x9e3779b9u;
        for (int i = 0; i < kFrames; ++i) {
            // With the ghost or without it by a coin's toss, not in turn: work done every other frame
            // would otherwise fall in one half only.
            coin ^= coin << 13;
            coin ^= coin >> 17;
            coin ^= coin << 5;
            drawGhost = (coin & 1u) != 0;
            drawn += drawGhost ? 1 : 0;
            bot.beforeFrame(host.core(), 1.0 / 60);
            ghostSeconds = ghostCpu = 0;
            const auto start = Clock::now();
            const double cpuStart = cpuSeconds();
            host.step();
            const double wall = std::chrono::duration<double>(Clock::now() - start).count();
            const double cpu = cpuSeconds() - cpuStart;
            (drawGhost ? p.with : p.without) += wall;
            (drawGhost ? p.cpuWith : p.cpuWithout) += cpu;
            p.ghost += ghostSeconds;
            p.cpuGhost += ghostCpu;
            if (runs.ghost() && runs.ghost()->inStage()) ++p.ghostFrames;
        }
        drawGhost = true;
        for (double* v : {&p.with, &p.cpuWith}) *v /= std::max(drawn, 1);
        for (double* v : {&p.without, &p.cpuWithout}) *v /= std::max(kFrames - drawn, 1);
        p.ghost /= kFrames;
        p.cpuGhost /= kFrames;
        host.core().engine().scenes().load("Map");
        host.step();
        host.step();
        return p;
    };
    struct Ghost {
        const char* name;
        const rd::RunFile* run;
        std::vector<Play> plays;
    };
    Ghost ghosts[] = {{"own", &*best, {}}, {"idle", &idle, {}}};
    for (auto _ : state)
        for (int round = 0; round < kPlays; ++round)
            for (Ghost& g : ghosts) g.plays.push_back(play(*g.run));
    if (ghostMissing) {
        state.SkipWithError("the best run did not race as a ghost");
        return;
    }
    double share = 0, cpuShare = 0;
    for (const Ghost& g : ghosts) {
        std::vector<double> shares, cpuShares, with, alone, step;
        int inStage = kFrames;
        for (const Play& p : g.plays) {
            shares.push_back(p.share());
            cpuShares.push_back(p.cpuShare());
            with.push_back(p.with);
            alone.push_back(p.without - p.ghost);
            step.push_back(p.ghost);
            inStage = std::min(inStage, p.ghostFrames);
        }
        const std::string n = g.name;
        state.counters["frame_ms_ghost_" + n] = median(with) * 1000.0;
        state.counters["frame_ms_alone_" + n] = median(alone) * 1000.0;
        state.counters["ghost_step_ms_" + n] = median(step) * 1000.0;
        state.counters["ghost_share_" + n] = median(shares);
        state.counters["ghost_frames_" + n] = inStage;
        share = std::max(share, median(shares));
        cpuShare = std::max(cpuShare, median(cpuShares));
    }
    state.counters["ghost_share"] = share;
    state.counters["cpu_ghost_share"] = cpuShare;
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
