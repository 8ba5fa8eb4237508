#pragma once
// Particle effects by name, worked out from the age of a play alone: the same play, age and seed give
// the same particles, so the drawing hosts need to keep no particle state and a replay looks the same.
//
//   splash     droplets thrown up and out, and a ring of foam (landing in the water)
//   sparkle    a burst of stars (ring pickup); "red", "green" or "gold" in the name colour it
//   splinters  wooden shards and dust (broken plank)
//   health     hearts and glints rising (health pickup)
// Other names give a sparkle.

#include <cstdint>
#include <string_view>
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

/// The picture of every shape side by side (straight alpha, white so a particle's colour tints it).
Image makeParticleAtlas();
/// Where a shape lies in the atlas: u0, v0, u1, v1 with v up.
glm::vec4 particleCell(ParticleShape shape);

/// Appends the particles of `effect` at `age` seconds into a play; `seed` tells plays apart.
void effectParticles(std::string_view effect, float age, uint32_t seed, std::vector<Particle>& out);

} // namespace rd::art
