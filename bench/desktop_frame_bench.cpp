// One frame of stage 1 in the desktop game's 1280x720 window, everything included: the engine's frame
// (physics, behaviours, sequences), drawing the world and the interface, waiting for the renderer to
// finish (glFinish) and the swap. Judged against a 60 Hz frame: frame_budget_ratio is the mean frame
// over 16.7 ms; engine_ms and draw_ms split it. Needs a display: run it through bench/frame_time.sh,
// which gives it Xvfb's software renderer (Mesa llvmpipe) as the worst case the game must keep up on.

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "apps/sim_lib/game_data.hpp"
#include "game/art/game_art.hpp"
#include "platform/hosts/desktop/desktop_host.hpp"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_StageFrame(benchmark::State& state) {
    rd::GameData data;
    std::string error;
    if (!data.load(rd::GameData::builtInFolder(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    rd::DesktopOptions options;
    options.fixedStep = true;
    options.sound = false;
    options.date = rd::LocalDate{2026, 3, 15};
    options.window.size = {1280, 720};
    options.window.vsync = false;
    options.art = rd::makeGameArt();
    rd::DesktopHost host(options, data.scenes(), data.sceneList());
    if (!host.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    data.configure(host.engine());
    if (!host.start("Lv1")) {
        state.SkipWithError("stage 1 does not load");
        return;
    }
    // Past the start-of-stage blink, with the first art made.
    for (int i = 0; i < 120; ++i) host.step();

    double engine = 0, draw = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        host.step();
        engine += host.lastFrameTimes().engine;
        draw += host.lastFrameTimes().draw;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_budget_ratio"] = elapsed.count() / n / kFrameSeconds;
    state.counters["frame_ms"] = elapsed.count() / n * 1000.0;
    state.counters["engine_ms"] = engine / n * 1000.0;
    state.counters["draw_ms"] = draw / n * 1000.0;
    state.SetLabel(host.engine().scenes().activeName() + " at " + std::to_string(host.framebufferSize().x) + "x" +
                   std::to_string(host.framebufferSize().y));
}
// Ten seconds of the stage: long enough to meet rings, obstacles, effects and banners.
BENCHMARK(BM_StageFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
