/*
 * Plays a fixed scene for 240 steps of 1/120 s and folds the diver's position and velocity after
 * each step, plus that step's contact events, into one 64-bit hash. Floats go in as raw bits,
 * unrounded, so even a last-bit difference changes what is hashed.
 */
#include "platform/physics/physics_fingerprint.hpp"

#include <cstring>

#include "platform/physics/physics_world.hpp"

namespace rd::physics {

namespace {

// The web toolchain's library has no std::bit_cast.
uint32_t bitsOf(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

struct Hash {
    uint64_t value = 0xcbf29ce484222325ull;
    void mix(uint64_t v) {
        // Takes bytes from the low end by shifting, so the host's byte order does not matter.
        for (int i = 0; i < 8; ++i) {
            value ^= (v >> (8 * i)) & 0xffu;
            value *= 0x100000001b3ull;
        }
    }
    void add(glm::vec3 v) {
        mix(bitsOf(v.x));
        mix(bitsOf(v.y));
        mix(bitsOf(v.z));
    }
};

} // namespace

uint64_t fingerprint() {
    PhysicsWorld world;
    world.setGravity({0, -9.81f, 0});
    BodyDef floorDef;
    floorDef.position = {0, -0.5f, 0};
    world.createShape(world.createBody(floorDef), boxShape({50, 0.5f, 5}));
    BodyDef ringDef;
    ringDef.position = {-6, 3, 0};
    ShapeDef ring = sphereShape(1.0f);
    ring.isTrigger = true;
    world.createShape(world.createBody(ringDef), ring);
    BodyDef wallDef;
    wallDef.position = {-12, 1, 0};
    world.createShape(world.createBody(wallDef), boxShape({0.3f, 2, 2}));
    BodyDef diverDef;
    diverDef.type = BodyType::Dynamic;
    diverDef.position = {0, 2, 0};
    diverDef.mass = 60;
    diverDef.linearDamping = 0.1f;
    const BodyId diver = world.createBody(diverDef);
    world.createShape(diver, capsuleShape(0.5f, 0.5f));

    Hash hash;
    constexpr float kDt = 1.0f / 120.0f;
    for (int i = 0; i < 240; ++i) {
        // Carries the diver 0.05 along -X per step, from x = 0 through the ring at -6 towards the
        // wall at -12; its velocity is kept.
        world.setTransform(diver, world.position(diver) + glm::vec3(-0.05f, 0, 0), world.rotation(diver));
        // 420 / 60 kg adds 7 units per second upwards.
        if (i == 60) world.applyImpulse(diver, {0, 420, 0});
        world.step(kDt);
        hash.add(world.position(diver));
        hash.add(world.velocity(diver));
        for (const ContactEvent& e : world.events()) {
            hash.mix(static_cast<uint64_t>(e.kind));
            // Slot indices are hashed, so creating the shapes in another order can change the
            // result.
            hash.mix((uint64_t{e.a.index} << 32) | e.b.index);
        }
    }
    return hash.value;
}

} // namespace rd::physics
