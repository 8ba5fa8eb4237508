/*
 * Makes repeatable, tiling noise from one integer hash. Lattice coordinates are wrapped to the
 * period before hashing, so opposite edges of the tile read the same values; fbm sums octaves of
 * valueNoise, while cellular uses the hash to scatter one point in each cell.
 */
#include "platform/render/procedural/noise.hpp"

#include <cmath>

namespace rd::art {

namespace {

int wrap(int i, int period) {
    // The remainder of a negative number is negative in C++: -1 with period 4 gives -1, moved up
    // to 3.
    const int m = i % period;
    return m < 0 ? m + period : m;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

} // namespace

float hash01(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

float valueNoise(glm::vec2 p, int period, uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = smooth(p.x - fx), ty = smooth(p.y - fy);
    const float a = hash01(wrap(x0, period), wrap(y0, period), seed);
    const float b = hash01(wrap(x0 + 1, period), wrap(y0, period), seed);
    const float c = hash01(wrap(x0, period), wrap(y0 + 1, period), seed);
    const float d = hash01(wrap(x0 + 1, period), wrap(y0 + 1, period), seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(glm::vec2 uv, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // Scaling and wrapping by the same period makes each octave repeat when uv moves by 1. At
        // least one octave is needed, or the final division has a zero total.
        sum += weight * valueNoise(uv * static_cast<float>(period), period, seed + o * 101u);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    return sum / total;
}

glm::vec2 cellular(glm::vec2 uv, int period, uint32_t seed) {
    const glm::vec2 p = uv * static_cast<float>(period);
    const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
    float f1 = 1e9f, f2 = 1e9f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = cx + dx, y = cy + dy;
            // The hash takes the wrapped cell but the position keeps the unwrapped one, so
            // distances stay right across the tile's edge.
            const glm::vec2 feature(x + hash01(wrap(x, period), wrap(y, period), seed),
                                    y + hash01(wrap(x, period), wrap(y, period), seed ^ 0x9e37u));
            const float d = glm::length(feature - p);
            if (d < f1) {
                // The old nearest becomes the second nearest before it is overwritten.
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    return {f1, f2};
}

} // namespace rd::art
