// Frames of the desktop game in a window, everything included: the engine's frame (physics, behaviours,
// sequences), drawing the world and the interface, waiting for the renderer to finish (glFinish) and
// the swap. Judged against a 60 Hz frame: frame_budget_ratio is the mean frame over 16.7 ms; engine_ms
// and draw_ms split it; cpu_ms is the CPU time of every thread of the process per frame (the
// renderer's threads too), the work of a frame however loaded the machine is; draw_calls counts the GL draw calls of a frame, uploads its vertex uploads. Needs a display: run it through
// bench/frame_time.sh or bench/run.sh, which give it Xvfb's software renderer (Mesa llvmpipe) as the
// worst case the game must keep up on.
//
// - BM_StageFrame: ten seconds of stage 1 at 1280x720.
// - BM_ScreenFrame/<scene>/<width>x<height>: two seconds of every scene of the scene list at 1280x720
//   and 1920x1080; .../1920x1080/dynamic: every stage with dynamic resolution on (scene_scale: the
//   mean share of the window's width and height the world was drawn at). goal_ratio holds a screen's draw time against its own goal where it has one: the
//   Map under 8 ms at 1280x720, a stage under 12 ms at 1920x1080.

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "apps/run_lib/game_data.hpp"
#include "bench/support/gl_call_counts.hpp"
#include "game/art/game_art.hpp"
#include "game/game_classes.hpp"
#include "platform/hosts/desktop/desktop_host.hpp"

using rd::gl_counts::drawCalls;
using rd::gl_counts::uploads;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

/// Seconds of CPU the whole process has used, every thread of it (llvmpipe's drawing threads too):
/// the work a frame takes, which other load on the machine stretches far less than the wall clock.
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

/// A fixed-step, silent window of `size` on a fixed date, with the game's art: repeatable frames.
rd::DesktopOptions frameOptions(glm::ivec2 size) {
    rd::DesktopOptions options;
    options.fixedStep = true;
    options.sound = false;
    options.date = rd::LocalDate{2026, 3, 15};
    options.window.size = size;
    options.window.vsync = false;
    options.art = rd::makeGameArt();
    options.texts = rd::gameHostTexts();
    return options;
}

void BM_StageFrame(benchmark::State& state) {
    rd::GameData data;
    std::string error;
    if (!data.load(rd::GameData::builtInFolder(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const rd::DesktopOptions options = frameOptions({1280, 720});
    rd::DesktopHost host(options, data.scenes(), data.sceneList());
    if (!host.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    data.configure(host.core().engine());
    if (!host.core().start("Lv1")) {
        state.SkipWithError("stage 1 does not load");
        return;
    }
    // Past the start-of-stage blink, with the first art made.
    for (int i = 0; i < 120; ++i) host.step();

    double engine = 0, draw = 0;
    const long callsBefore = drawCalls();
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
    state.counters["draw_calls"] = static_cast<double>(drawCalls() - callsBefore) / n;
    state.SetLabel(host.core().engine().scenes().activeName() + " at " + std::to_string(host.framebufferSize().x) + "x" +
                   std::to_string(host.framebufferSize().y));
}
// Ten seconds of the stage: long enough to meet rings, obstacles, effects and banners.
BENCHMARK(BM_StageFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_ScreenFrame(benchmark::State& state, const std::string& scene, glm::ivec2 size, bool dynamic) {
    rd::GameData data;
    std::string error;
    if (!data.load(rd::GameData::builtInFolder(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    rd::DesktopOptions options = frameOptions(size);
    if (dynamic) options.dynamicResolution = true;
    // Under a heavily loaded machine the virtual screen now and then turns a window away: try again.
    std::unique_ptr<rd::DesktopHost> opened;
    for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
        opened = std::make_unique<rd::DesktopHost>(options, data.scenes(), data.sceneList());
        if (!opened->open(error)) {
            opened.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    if (!opened) {
        state.SkipWithError(error.c_str());
        return;
    }
    rd::DesktopHost& host = *opened;
    data.configure(host.core().engine());
    if (!host.core().start(scene)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    // The first art made, opening fades under way; with dynamic resolution, its scale settled too.
    for (int i = 0; i < (dynamic ? 150 : 30); ++i) host.step();

    double engine = 0, draw = 0, worstDraw = 0, scale = 0;
    long mostCalls = 0, mostUploads = 0;
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const long before = drawCalls(), uploadsBefore = uploads();
        host.step();
        mostCalls = std::max(mostCalls, drawCalls() - before);
        mostUploads = std::max(mostUploads, uploads() - uploadsBefore);
        engine += host.lastFrameTimes().engine;
        draw += host.lastFrameTimes().draw;
        worstDraw = std::max(worstDraw, host.lastFrameTimes().draw);
        scale += host.sceneScale();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double n = static_cast<double>(state.iterations());
    const double drawMs = draw / n * 1000.0;
    state.counters["frame_budget_ratio"] = elapsed.count() / n / kFrameSeconds;
    state.counters["frame_ms"] = elapsed.count() / n * 1000.0;
    state.counters["cpu_ms"] = (processCpuSeconds() - cpuStart) / n * 1000.0;
    state.counters["engine_ms"] = engine / n * 1000.0;
    state.counters["draw_ms"] = drawMs;
    state.counters["draw_ms_worst"] = worstDraw * 1000.0;
    state.counters["draw_calls_most"] = static_cast<double>(mostCalls);
    state.counters["uploads_most"] = static_cast<double>(mostUploads);
    state.counters["scene_scale"] = scale / n;
    const bool stage = scene.size() > 2 && scene.compare(0, 2, "Lv") == 0;
    if (scene == "Map" && size == glm::ivec2(1280, 720)) state.counters["goal_ratio"] = drawMs / 8.0;
    if (stage && size == glm::ivec2(1920, 1080)) state.counters["goal_ratio"] = drawMs / 12.0;
    state.SetLabel(host.core().engine().scenes().activeName() + " at " + std::to_string(host.framebufferSize().x) + "x" +
                   std::to_string(host.framebufferSize().y));
}

const bool kScreensRegistered = [] {
    rd::GameData data;
    std::string error;
    if (!data.load(rd::GameData::builtInFolder(), error)) return false;
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)})
        for (const std::string& scene : data.sceneList())
            benchmark::RegisterBenchmark(("BM_ScreenFrame/" + scene + "/" + std::to_string(size.x) + "x" +
                                          std::to_string(size.y))
                                             .c_str(),
                                         BM_ScreenFrame, scene, size, false)
                ->Iterations(120)
                ->Unit(benchmark::kMillisecond);
    // The stages at 1920x1080 with the world's size following the frame time (scene_scale: its mean).
    for (const std::string& scene : data.sceneList())
        if (scene.compare(0, 2, "Lv") == 0)
            benchmark::RegisterBenchmark(("BM_ScreenFrame/" + scene + "/1920x1080/dynamic").c_str(), BM_ScreenFrame, scene,
                                         glm::ivec2(1920, 1080), true)
                ->Iterations(120)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
