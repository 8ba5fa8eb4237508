/*
 * Paints the five particle shapes into one atlas of 256 by 128 pixels, four cells across and two
 * down, and tells where each shape lies in it. Both halves turn a ParticleShape into column and
 * row by the same division, so the enum's order, the switch in the painter and the lookup must
 * change together. The last three cells stay fully transparent. Thinning a particle list is
 * separate and uses none of this.
 */
#include "platform/render/procedural/particle_effects.hpp"

#include <algorithm>
#include <cmath>


namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;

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
        // The minus turns the curve upright, since y grows downward here, and the extra -2 centres
        // it: the tip at 17 moves to 15, the lobes near -12 to -14. Scaled by 64/38 the tip lies
        // about 25 pixels from the centre, inside the cell's 32.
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
            // d runs from -1 to 1 across a cell. The min keeps unused cells 5 to 7 on a valid
            // shape; their alpha stays 0.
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

// Heart is index 4, so column 0 and row 1: the result is 0, 0, 0.25, 0.5.
glm::vec4 particleCell(ParticleShape shape) {
    const int i = static_cast<int>(shape);
    const float u0 = static_cast<float>(i % kCellsAcross) / kCellsAcross;
    // Rows are uploaded bottom-up: the atlas's top row of cells is the upper half in v.
    const float v1 = 1.0f - static_cast<float>(i / kCellsAcross) * 0.5f;
    return {u0, v1 - 0.5f, u0 + 1.0f / kCellsAcross, v1};
}

void keepFewerParticles(std::vector<Particle>& particles) {
    std::size_t kept = 0;
    // The write position never passes the read position, so compacting in place is sound: seven
    // particles keep indices 0, 3 and 6.
    for (std::size_t i = 0; i < particles.size(); i += kFewerParticlesOneIn) particles[kept++] = particles[i];
    particles.resize(kept);
}

} // namespace rd::art
