// The engine's physics world against Bullet on the same shapes: those of stage 19 as the game puts them
// in the world, with the diver swimming through them. Steps of the two alternate in one loop so both see
// the same machine; ours_us and bullet_us are one step each and world_over_bullet their ratio (under 1:
// ours is faster). Built only where Bullet is installed (Debian's libbullet-dev, which bench/run.sh
// installs); the game never links it.
//
// What the figure compares is not the same work:
// - Bullet also solves rotation (inertia, angular velocity), friction and restitution with an iterative
//   constraint solver, keeps contact manifolds warm between steps and has a dynamic-tree broadphase;
//   contacts are read from its manifolds here.
// - Ours does no rotational dynamics, friction or bounce (it pushes dynamic bodies out of solid shapes),
//   but reports every solid contact and trigger overlap as begin / stay / end events in a fixed order,
//   which Bullet leaves to its user.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "apps/run_lib/game_data.hpp"
#include "platform/hosts/headless/headless_host.hpp"

namespace {

using namespace rd::physics;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 120.0f; // the game's fixed step
constexpr float kSwimSpeed = 20.0f;

struct Placed {
    WorldShape shape;
    bool trigger = false;
    bool dynamic = false;
};

/// The shapes of a stage as the game's own physics layer placed them, shortly after the start.
std::vector<Placed> stageShapes(const std::string& stage, std::string& error) {
    rd::GameData data;
    if (!data.load(rd::GameData::builtInFolder(), error)) return {};
    rd::HeadlessOptions options;
    options.date = rd::LocalDate{2026, 3, 15};
    rd::HeadlessHost host(options, data.scenes(), data.sceneList());
    data.configure(host.engine());
    if (!host.start(stage)) {
        error = stage + " does not load";
        return {};
    }
    host.steps(120);
    PhysicsWorld& world = host.physics().world();
    std::vector<Placed> out;
    for (ShapeId id : world.liveShapes())
        out.push_back({world.placedShape(id), world.isTrigger(id), world.type(world.body(id)) == BodyType::Dynamic});
    return out;
}

ShapeDef ourShape(const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Box: return boxShape(s.halfExtents);
    case ShapeKind::Sphere: return sphereShape(s.radius);
    case ShapeKind::Capsule: return capsuleShape(s.radius, s.halfHeight);
    }
    return sphereShape(s.radius);
}

std::unique_ptr<btCollisionShape> bulletShape(const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Box: return std::make_unique<btBoxShape>(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Capsule: return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfHeight);
    }
    return std::make_unique<btSphereShape>(s.radius);
}

btTransform bulletPlace(const glm::vec3& at, const glm::quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z));
}

struct Ours {
    PhysicsWorld world;
    BodyId diver;
};

struct Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btDefaultMotionState> motion;
    btRigidBody* diver = nullptr;
    ~Bullet() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

void BM_WorldAgainstBullet(benchmark::State& state) {
    std::string error;
    const std::vector<Placed> shapes = stageShapes("Lv19", error);
    if (shapes.empty()) {
        state.SkipWithError(error.empty() ? "no shapes" : error.c_str());
        return;
    }
    Ours ours;
    ours.world.setGravity({0, -9.81f * 2, 0});
    Bullet bullet;
    bullet.world.setGravity(btVector3(0, -9.81f * 2, 0));
    glm::vec3 start{0.0f};
    float minX = 1e30f, maxX = -1e30f;
    for (const Placed& p : shapes) {
        const glm::quat q = glm::quat_cast(p.shape.axes);
        minX = std::min(minX, p.shape.center.x);
        maxX = std::max(maxX, p.shape.center.x);
        BodyDef def;
        def.type = p.dynamic ? BodyType::Dynamic : BodyType::Static;
        def.position = p.shape.center;
        def.rotation = q;
        def.mass = 260;
        const BodyId body = ours.world.createBody(def);
        ShapeDef sd = ourShape(p.shape);
        sd.isTrigger = p.trigger;
        ours.world.createShape(body, sd);

        bullet.shapes.push_back(bulletShape(p.shape));
        btCollisionShape* bs = bullet.shapes.back().get();
        if (p.dynamic) {
            start = p.shape.center;
            ours.diver = body;
            btVector3 inertia(0, 0, 0);
            bs->calculateLocalInertia(260, inertia);
            bullet.motion = std::make_unique<btDefaultMotionState>(bulletPlace(p.shape.center, q));
            auto rb = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(260, bullet.motion.get(), bs, inertia));
            rb->setActivationState(DISABLE_DEACTIVATION);
            bullet.diver = rb.get();
            bullet.world.addRigidBody(rb.get());
            bullet.objects.push_back(std::move(rb));
        } else {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(bs);
            o->setWorldTransform(bulletPlace(p.shape.center, q));
            if (p.trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            bullet.world.addCollisionObject(o.get());
            bullet.objects.push_back(std::move(o));
        }
    }
    if (!bullet.diver) {
        state.SkipWithError("the stage has no dynamic body");
        return;
    }

    double oursSeconds = 0, bulletSeconds = 0;
    long contacts = 0, events = 0;
    float x = start.x;
    for (auto _ : state) {
        // swim along the stage the way the game moves the diver, by its transform; start over at the end
        x -= kSwimSpeed * kStep;
        if (x < minX) x = maxX;
        const auto t0 = Clock::now();
        glm::vec3 at = ours.world.position(ours.diver);
        ours.world.setTransform(ours.diver, {x, at.y, at.z}, glm::quat(1, 0, 0, 0));
        ours.world.step(kStep);
        events += static_cast<long>(ours.world.events().size());
        const auto t1 = Clock::now();
        btTransform t = bullet.diver->getWorldTransform();
        t.setOrigin(btVector3(x, t.getOrigin().y(), t.getOrigin().z()));
        bullet.diver->setWorldTransform(t);
        bullet.world.stepSimulation(kStep, 0, kStep);
        const int manifolds = bullet.dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) contacts += bullet.dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["shapes"] = static_cast<double>(shapes.size());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bullet_us"] = bulletSeconds / n * 1e6;
    state.counters["world_over_bullet_ratio"] = oursSeconds / bulletSeconds;
    state.counters["ours_events_per_step"] = static_cast<double>(events) / n;
    state.counters["bullet_contacts_per_step"] = static_cast<double>(contacts) / n;
}
BENCHMARK(BM_WorldAgainstBullet)->Iterations(20000);

} // namespace
