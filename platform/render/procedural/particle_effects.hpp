#pragma once
// Particles as the drawing hosts draw them: what an effect recipe (ArtBook::effect) appends for one
// moment of a play, and the atlas of the shapes they are drawn with.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/procedural/image.hpp"

namespace rd::art {

enum class ParticleShape { Soft, Spark, Drop, Shard, Heart };

struct Particle {
    glm::vec3 offset{0.0f};  ///< world units from the system's position
    float size = 0.1f;       ///< world units across
    float rotation = 0.0f;   ///< radians, in the view plane
    glm::vec4 color{1.0f};   ///< straight alpha
    ParticleShape shape = ParticleShape::Soft;
    bool additive = false;   ///< glows: added to what is behind
};

/// Reduced motion: keeps one particle of every kFewerParticlesOneIn, in order, so an effect still
/// shows where and what it is with less flying about.
inline constexpr int kFewerParticlesOneIn = 3;
void keepFewerParticles(std::vector<Particle>& particles);

/// The picture of every shape side by side (straight alpha, white so a particle's colour tints it).
Image makeParticleAtlas();
/// Where a shape lies in the atlas: u0, v0, u1, v1 with v up.
glm::vec4 particleCell(ParticleShape shape);

} // namespace rd::art
