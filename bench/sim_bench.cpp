// The game in the headless host, judged against the limits it is held to. Every benchmark's
// budget_ratio is its figure over its limit: at or under 1 the goal is met.
//
// - BM_Stage/<stage> and BM_AllStagesInARow: the bot plays stages to the results screen;
//   x_real_time is simulated seconds per wall second, against a goal of 2000x real time
//   (budget_ratio = 2000 / x_real_time).
// - BM_Scene/<scene>: every screen and stage of the scene list, the bot playing the stages: the physics
//   layer's share of a step (layer_us: bringing the world up to date, writing back, delivering
//   contacts) against the world's own step (world_us, which places the shapes of the bodies moved
//   since the last step, as Bullet's does), limit 2x (budget_ratio = (layer + world) /
//   world / 2); and one frame's game logic (frame_ms_mean, frame_ms_worst, everything of
//   Engine::frame) against a 60 Hz frame (frame_budget_ratio = worst / 16.7 ms).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/game_data.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/physics/physics_components.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFps = 60.0;
constexpr double kFrameSeconds = 1.0 / kFps;
constexpr double kRealTimeGoal = 2000.0;
constexpr double kLayerLimit = 2.0;
constexpr long kStageFrameLimit = 120 * 60; // no stage lasts two minutes
constexpr long kScreenFrames = 600;        // ten seconds of a screen

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

rd::GameData& gameData() {
    static rd::GameData data = [] {
        rd::GameData d;
        std::string error;
        if (!d.load(rd::GameData::builtInFolder(), error)) std::fprintf(stderr, "%s\n", error.c_str());
        return d;
    }();
    return data;
}

bool isStage(const std::string& scene) { return scene.size() > 2 && scene.compare(0, 2, "Lv") == 0; }

/// Times the physics system's parts around the world's own step.
class TimedPhysics : public rd::FixedStepSystem {
public:
    explicit TimedPhysics(rd::PhysicsSystem& inner) : m_inner(inner) {}
    void fixedStep(double dt) override {
        const auto t0 = Clock::now();
        m_inner.beforeWorldStep();
        const auto t1 = Clock::now();
        m_inner.world().step(static_cast<float>(dt));
        const auto t2 = Clock::now();
        m_inner.afterWorldStep();
        const auto t3 = Clock::now();
        layer += seconds((t1 - t0) + (t3 - t2));
        world += seconds(t2 - t1);
        ++steps;
    }
    void componentAttached(rd::Object& o, rd::Component& c) override { m_inner.componentAttached(o, c); }
    void hierarchyChanged(rd::Object& root) override { m_inner.hierarchyChanged(root); }
    void objectMoved(rd::Object& o) override { m_inner.objectMoved(o); }
    void objectRemoved(rd::Object& o) override { m_inner.objectRemoved(o); }

    double layer = 0, world = 0;
    long steps = 0;

private:
    rd::PhysicsSystem& m_inner;
};

struct Host {
    Host() : host(options(), gameData().scenes(), gameData().sceneList()) { gameData().configure(host.core().engine()); }
    static rd::HeadlessOptions options() {
        rd::HeadlessOptions o;
        o.fps = kFps;
        o.date = rd::LocalDate{2026, 3, 15};
        return o;
    }
    /// Plays a stage with the bot until the results screen has run a frame; frames run.
    long playStage(const std::string& stage) {
        if (!host.core().start(stage)) return 0;
        rd::Bot bot;
        for (long f = 0; f < kStageFrameLimit; ++f) {
            bot.beforeFrame(host);
            host.step();
            if (host.core().engine().scenes().activeName() == "Score") return f + 1;
        }
        return kStageFrameLimit;
    }
    rd::HeadlessHost host;
};

/// Plays what `play` plays on a fresh host each iteration (it returns the frames it ran) and reports
/// the game time simulated per wall second, against the real-time goal.
template <class Play>
void measureAgainstRealTime(benchmark::State& state, Play play) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Host h;
        const auto start = Clock::now();
        const long frames = play(h);
        const double spent = seconds(Clock::now() - start);
        state.SetIterationTime(spent);
        simulated += static_cast<double>(frames) * kFrameSeconds;
        wall += spent;
    }
    const double x = simulated / wall;
    state.counters["x_real_time"] = x;
    state.counters["budget_ratio"] = kRealTimeGoal / x;
}

void BM_Stage(benchmark::State& state, const std::string& stage) {
    measureAgainstRealTime(state, [&](Host& h) { return h.playStage(stage); });
}

void BM_AllStagesInARow(benchmark::State& state) {
    measureAgainstRealTime(state, [](Host& h) {
        long frames = 0;
        for (const std::string& scene : gameData().sceneList())
            if (isStage(scene)) frames += h.playStage(scene);
        return frames;
    });
}

void BM_Scene(benchmark::State& state, const std::string& scene) {
    double layer = 0, world = 0, frameSum = 0, worst = 0;
    long steps = 0, frames = 0;
    bool colliders = false;
    for (auto _ : state) {
        Host h;
        TimedPhysics timed(h.host.core().physics());
        rd::Engine& engine = h.host.core().engine();
        engine.setFixedStepSystem(&timed);
        const auto start = Clock::now();
        if (h.host.core().start(scene)) {
            for (const auto& o : engine.objects()) colliders |= o->component<rd::Collider>() != nullptr;
            rd::Bot bot;
            const bool stage = isStage(scene);
            for (long f = 0; f < (stage ? kStageFrameLimit : kScreenFrames); ++f) {
                if (stage) bot.beforeFrame(h.host);
                const auto t0 = Clock::now();
                h.host.step();
                const double spent = seconds(Clock::now() - t0);
                frameSum += spent;
                worst = std::max(worst, spent);
                ++frames;
                if (stage && engine.scenes().activeName() != scene) break;
            }
        }
        state.SetIterationTime(seconds(Clock::now() - start));
        engine.setFixedStepSystem(&h.host.core().physics());
        layer += timed.layer;
        world += timed.world;
        steps += timed.steps;
    }
    if (steps == 0 || frames == 0) {
        state.SkipWithError("the scene did not run");
        return;
    }
    const double perStep = 1e6 / static_cast<double>(steps);
    state.counters["layer_us"] = layer * perStep;
    state.counters["world_us"] = world * perStep;
    // A scene without colliders has nothing on either side (layer_us is then the clock's own cost): there
    // the goal is that the layer does nothing, not a ratio.
    if (colliders) state.counters["budget_ratio"] = (layer + world) / world / kLayerLimit;
    state.counters["frame_ms_mean"] = frameSum / static_cast<double>(frames) * 1e3;
    state.counters["frame_ms_worst"] = worst * 1e3;
    state.counters["frame_budget_ratio"] = worst / kFrameSeconds;
}

const bool kRegistered = [] {
    for (const char* stage : {"Lv1", "Lv10", "Lv19"})
        benchmark::RegisterBenchmark((std::string("BM_Stage/") + stage).c_str(), BM_Stage, std::string(stage))
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AllStagesInARow", BM_AllStagesInARow)
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    for (const std::string& scene : gameData().sceneList())
        benchmark::RegisterBenchmark(("BM_Scene/" + scene).c_str(), BM_Scene, scene)
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
