#pragma once
// Tileable noise for the texture recipes: every function repeats with the given period in lattice
// cells, so a texture painted from u and v in 0..1 wraps without a seam.

#include <cstdint>

#include <glm/glm.hpp>

namespace rd::art {

/// Value noise in 0..1 at p (lattice units), repeating every `period` cells.
float valueNoise(glm::vec2 p, int period, uint32_t seed);
/// Sum of `octaves` value noises, each twice the frequency and half the weight of the last; 0..1.
float fbm(glm::vec2 uv, int basePeriod, int octaves, uint32_t seed);
/// Distances to the nearest and second-nearest feature point of a repeating cellular pattern (F1, F2),
/// in lattice units, at uv 0..1 with `period` cells across.
glm::vec2 cellular(glm::vec2 uv, int period, uint32_t seed);
/// A hash of integers to 0..1.
float hash01(int x, int y, uint32_t seed);

} // namespace rd::art
