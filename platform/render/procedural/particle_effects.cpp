#include "platform/render/procedural/particle_effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/procedural/noise.hpp"

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Chance numbers of one particle: the same for every frame of a play.
struct Dice {
    uint32_t seed;
    int index;
    float operator()(int k) const { return hash01(index, k, seed); }
    float range(int k, float lo, float hi) const { return lo + (hi - lo) * (*this)(k); }
};

float fadeOut(float t, float from) { return t < from ? 1.0f : std::max(0.0f, 1.0f - (t - from) / (1.0f - from)); }

void splash(float age, uint32_t seed, std::vector<Particle>& out) {
    constexpr float kGravity = 16.0f;
    for (int i = 0; i < 36; ++i) {
        const Dice d{seed, i};
        const float start = d.range(0, 0.0f, 0.08f), life = d.range(1, 0.55f, 0.95f);
        const float t = age - start;
        if (t < 0 || t > life) continue;
        const float a = d.range(2, 0, 2 * kPi);
        const float out_ = d.range(3, 0.8f, 3.2f);
        const glm::vec3 v(std::cos(a) * out_, d.range(4, 3.5f, 7.5f), std::sin(a) * out_ * 0.6f);
        Particle p;
        p.offset = v * t + glm::vec3(0, -0.5f * kGravity * t * t, 0);
        p.size = d.range(5, 0.10f, 0.24f) * (1.0f - 0.4f * t / life);
        p.color = glm::vec4(0.85f, 0.96f, 1.0f, 0.9f * fadeOut(t / life, 0.6f));
        p.shape = ParticleShape::Drop;
        out.push_back(p);
    }
    // Foam spreading on the surface.
    for (int i = 0; i < 14; ++i) {
        const Dice d{seed ^ 0x51u, i};
        const float t = age;
        if (t > 0.9f) continue;
        const float a = 2 * kPi * i / 14 + d.range(0, -0.2f, 0.2f);
        const float r = 0.3f + 2.2f * std::sqrt(t);
        Particle p;
        p.offset = glm::vec3(std::cos(a) * r, -0.35f, std::sin(a) * r * 0.5f);
        p.size = 0.45f * (1.0f - t);
        p.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.7f * (1.0f - t / 0.9f));
        out.push_back(p);
    }
}

void sparkle(float age, uint32_t seed, glm::vec3 tint, std::vector<Particle>& out) {
    for (int i = 0; i < 30; ++i) {
        const Dice d{seed, i};
        const float life = d.range(0, 0.45f, 0.8f);
        if (age > life) continue;
        const float a = d.range(1, 0, 2 * kPi);
        const float speed = d.range(2, 1.5f, 5.0f);
        // Fast at first, slowing as if through thick air.
        const float travel = speed * (1.0f - std::exp(-4.0f * age)) / 4.0f * 3.0f;
        Particle p;
        p.offset = glm::vec3(std::cos(a) * travel, std::sin(a) * travel, d.range(3, -0.3f, 0.3f));
        p.size = d.range(4, 0.25f, 0.5f) * (1.0f - age / life);
        p.rotation = d.range(5, 0, kPi) + age * 3.0f;
        const glm::vec3 c = d(6) < 0.35f ? glm::vec3(1.0f) : tint;
        p.color = glm::vec4(c, 1.0f);
        p.shape = ParticleShape::Spark;
        p.additive = true;
        out.push_back(p);
    }
    if (age < 0.3f) {
        Particle flash;
        flash.size = 2.4f * (0.4f + age * 2.0f);
        flash.color = glm::vec4(tint, 0.6f * (1.0f - age / 0.3f));
        flash.additive = true;
        out.push_back(flash);
    }
}

void splinters(float age, uint32_t seed, std::vector<Particle>& out) {
    constexpr float kGravity = 12.0f;
    for (int i = 0; i < 22; ++i) {
        const Dice d{seed, i};
        const float life = d.range(0, 1.0f, 1.8f);
        if (age > life) continue;
        const float a = d.range(1, 0.15f * kPi, 0.85f * kPi);
        const float speed = d.range(2, 3.0f, 7.0f);
        const glm::vec3 v(std::cos(a) * speed, std::sin(a) * speed, d.range(3, -2.0f, 2.0f));
        Particle p;
        p.offset = v * age + glm::vec3(0, -0.5f * kGravity * age * age, 0);
        p.size = d.range(4, 0.2f, 0.45f);
        p.rotation = d.range(5, 0, 2 * kPi) + age * d.range(6, -9.0f, 9.0f);
        const float shade = d.range(7, 0.75f, 1.1f);
        p.color = glm::vec4(glm::vec3(0.72f, 0.47f, 0.24f) * shade, fadeOut(age / life, 0.7f));
        p.shape = ParticleShape::Shard;
        out.push_back(p);
    }
    for (int i = 0; i < 10; ++i) {
        const Dice d{seed ^ 0xa7u, i};
        if (age > 1.2f) continue;
        const float a = d.range(0, 0, 2 * kPi);
        Particle p;
        p.offset = glm::vec3(std::cos(a), std::sin(a) * 0.6f + 0.3f, 0) * (0.4f + 1.5f * std::sqrt(age));
        p.size = 0.6f + age;
        p.color = glm::vec4(0.86f, 0.76f, 0.6f, 0.45f * (1.0f - age / 1.2f));
        out.push_back(p);
    }
}

void health(float age, uint32_t seed, std::vector<Particle>& out) {
    for (int i = 0; i < 14; ++i) {
        const Dice d{seed, i};
        const float start = d.range(0, 0.0f, 0.35f), life = d.range(1, 0.7f, 1.1f);
        const float t = age - start;
        if (t < 0 || t > life) continue;
        const float a = d.range(2, 0, 2 * kPi);
        const float r = d.range(3, 0.2f, 1.0f);
        Particle p;
        p.offset = glm::vec3(std::cos(a) * r + 0.2f * std::sin(t * 6 + i), t * d.range(4, 1.8f, 3.2f), std::sin(a) * r * 0.4f);
        p.size = d.range(5, 0.3f, 0.55f) * (0.6f + 0.4f * std::sin(std::min(t / life, 1.0f) * kPi));
        p.color = glm::vec4(1.0f, 0.35f, 0.5f, fadeOut(t / life, 0.5f));
        p.shape = i % 3 ? ParticleShape::Heart : ParticleShape::Spark;
        p.additive = i % 3 == 0;
        out.push_back(p);
    }
}

bool has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

constexpr int kCell = 64;
constexpr int kCellsAcross = 4;

} // namespace

Image makeParticleAtlas() {
    Image img(kCell * kCellsAcross, kCell * 2);
    auto cellCentre = [](ParticleShape s) {
        const int i = static_cast<int>(s);
        return glm::vec2((i % kCellsAcross) * kCell + kCell / 2.0f, (i / kCellsAcross) * kCell + kCell / 2.0f);
    };
    glm::vec2 heart[48];
    for (int i = 0; i < 48; ++i) {
        const float t = 2 * kPi * i / 48;
        heart[i] = cellCentre(ParticleShape::Heart) +
                   glm::vec2(16 * std::pow(std::sin(t), 3.0f),
                             -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) - 2) *
                       (kCell / 38.0f);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const int cell = (y / kCell) * kCellsAcross + x / kCell;
            const glm::vec2 d = (p - cellCentre(static_cast<ParticleShape>(std::min(cell, 4)))) / (kCell / 2.0f);
            const float r = glm::length(d);
            float a = 0;
            switch (cell) {
            case 0: a = std::pow(std::max(0.0f, 1.0f - r), 1.6f); break; // soft
            case 1: { // a four-pointed glint with a bright core
                const float cross = std::max(0.0f, 1.0f - std::abs(d.x) * 9.0f) * std::max(0.0f, 1.0f - std::abs(d.y)) +
                                    std::max(0.0f, 1.0f - std::abs(d.y) * 9.0f) * std::max(0.0f, 1.0f - std::abs(d.x));
                a = std::min(1.0f, cross + std::pow(std::max(0.0f, 1.0f - r * 2.2f), 1.5f));
                break;
            }
            case 2: a = std::clamp((0.9f - r) * 16.0f, 0.0f, 1.0f); break; // drop
            case 3: a = (std::abs(d.x) < 0.85f && std::abs(d.y) < 0.28f) ? 1.0f : 0.0f; break; // shard
            case 4: a = std::clamp(0.5f - sdPolygon(p, heart, 48), 0.0f, 1.0f); break;
            default: break;
            }
            // Drops and shards get a little shading so they read as solid.
            float shade = 1.0f;
            if (cell == 2) shade = 0.8f + 0.2f * std::max(0.0f, -d.x - d.y);
            if (cell == 3) shade = 0.85f + 0.15f * (d.y < 0 ? 1.0f : 0.0f);
            img.set(x, y, glm::vec4(glm::vec3(shade), a));
        }
    return img;
}

glm::vec4 particleCell(ParticleShape shape) {
    const int i = static_cast<int>(shape);
    const float u0 = static_cast<float>(i % kCellsAcross) / kCellsAcross;
    // Rows are uploaded bottom-up: the atlas's top row of cells is the upper half in v.
    const float v1 = 1.0f - static_cast<float>(i / kCellsAcross) * 0.5f;
    return {u0, v1 - 0.5f, u0 + 1.0f / kCellsAcross, v1};
}

void effectParticles(std::string_view effect, float age, uint32_t seed, std::vector<Particle>& out) {
    if (age < 0) return;
    if (has(effect, "splash")) return splash(age, seed, out);
    if (has(effect, "splinter") || has(effect, "wood")) return splinters(age, seed, out);
    if (has(effect, "health") || has(effect, "heart")) return health(age, seed, out);
    glm::vec3 tint(1.0f, 0.86f, 0.35f);
    if (has(effect, "green")) tint = glm::vec3(0.45f, 1.0f, 0.5f);
    else if (has(effect, "red")) tint = glm::vec3(1.0f, 0.35f, 0.3f);
    sparkle(age, seed, tint, out);
}

} // namespace rd::art
