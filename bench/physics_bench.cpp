// One physics step of a stage-sized world, judged against the frame it must fit in: the
// frame_budget_ratio counter is the time of one step over a 60 Hz frame (16.7 ms).

#include <chrono>

#include <benchmark/benchmark.h>

#include "platform/physics/physics_world.hpp"

namespace {

using namespace rd::physics;

constexpr float kStep = 1.0f / 60.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kStageLength = 2000.0f;

struct Stage {
    PhysicsWorld world;
    BodyId diver;
};

// The shape of a stage: a long water surface, rings strung along it, solid obstacles, and the
// swimming character as the only dynamic body.
void buildStage(Stage& stage) {
    PhysicsWorld& world = stage.world;
    BodyDef fixed;
    fixed.position = {kStageLength / 2, -0.5f, 0};
    world.createShape(world.createBody(fixed), boxShape({kStageLength / 2, 0.5f, 10}));

    for (int i = 0; i < 200; ++i) {
        fixed.position = {10.0f + 9.5f * static_cast<float>(i), 2.0f + static_cast<float>(i % 4), 0};
        ShapeDef ring = i % 3 == 0 ? sphereShape(0.8f) : boxShape({0.2f, 1.0f, 1.0f});
        ring.isTrigger = true;
        world.createShape(world.createBody(fixed), ring);
    }
    for (int i = 0; i < 30; ++i) {
        fixed.position = {40.0f + 64.0f * static_cast<float>(i), 0.75f, 0};
        world.createShape(world.createBody(fixed), boxShape({0.5f, 0.75f, 3}));
    }

    BodyDef diver;
    diver.type = BodyType::Dynamic;
    diver.position = {0, 1, 0};
    diver.mass = 60;
    stage.diver = world.createBody(diver);
    world.createShape(stage.diver, capsuleShape(0.5f, 0.5f));
}

void BM_StageStep(benchmark::State& state) {
    Stage stage;
    buildStage(stage);
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        glm::vec3 at = stage.world.position(stage.diver);
        // swim forward the way the game does, by moving the transform; start over at the end
        at.x = at.x > kStageLength - 10.0f ? 0.0f : at.x + 25.0f * kStep;
        stage.world.setTransform(stage.diver, at, glm::quat(1, 0, 0, 0));
        if (++frame % 120 == 0) stage.world.applyImpulse(stage.diver, glm::vec3(0, 60.0f * 8.0f, 0));
        stage.world.step(kStep);
        benchmark::DoNotOptimize(stage.world.events().data());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["frame_budget_ratio"] =
        elapsed.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
}
BENCHMARK(BM_StageStep);

} // namespace
