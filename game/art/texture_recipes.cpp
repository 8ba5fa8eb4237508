/*
 * Computes the surface textures pixel by pixel from noise, waves and distances, with u and v
 * running across the image from 0 to 1. Each painter starts from a base colour and mixes or
 * multiplies details over it, so later steps tint or cover earlier ones. registerTextures binds
 * the painters to their names, some with a shine value, and the three ring colours share one
 * painter.
 */
#include "game/art/texture_recipes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/procedural/noise.hpp"

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;

float smoothstep(float a, float b, float x) {
    // Needs a and b to differ, since their difference is the divisor. Results stay within 0 to 1,
    // with 0.5 halfway; falling edges are written as 1 minus a rising one.
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Image water() {
    Image img(256, 256);
    img.fill([](float u, float v) {
        const float n = fbm({u, v}, 4, 4, 5);
        glm::vec3 c = mixColor(glm::vec3(0.10f, 0.50f, 0.82f), glm::vec3(0.22f, 0.70f, 0.93f), n);
        // Caustic lines where two cells meet, softened by a second, offset pattern.
        const glm::vec2 a = cellular({u, v}, 6, 7);
        // The shifted point is wrapped back into 0 to 1 to stay in the range the noise is sampled
        // over elsewhere. A different cell count, 5 against 6, keeps the two line patterns from
        // coinciding.
        const glm::vec2 b = cellular({std::fmod(u + 0.37f, 1.0f), std::fmod(v + 0.21f, 1.0f)}, 5, 9);
        // The gap between the two cell distances is near zero on a border, so the lines are
        // brightest there. The weights add up to 0.9, so some base colour remains even where both
        // patterns cross.
        const float lines = (1 - smoothstep(0.0f, 0.12f, a.y - a.x)) * 0.55f + (1 - smoothstep(0.0f, 0.10f, b.y - b.x)) * 0.35f;
        c = mixColor(c, glm::vec3(0.80f, 0.97f, 1.0f), lines);
        return glm::vec4(c, 1.0f);
    });
    return img;
}

Image sky() {
    Image img(256, 256);
    img.fill([](float u, float vDown) {
        glm::vec3 c = mixColor(glm::vec3(0.30f, 0.62f, 0.95f), glm::vec3(0.82f, 0.94f, 1.0f), smoothstep(0.0f, 0.9f, vDown));
        // Soft clouds in a band above the horizon, tiling left to right.
        const float band = smoothstep(0.25f, 0.5f, vDown) * (1 - smoothstep(0.75f, 0.95f, vDown));
        const float cloud = smoothstep(0.52f, 0.72f, fbm({u, vDown}, 4, 5, 13)) * band;
        c = mixColor(c, glm::vec3(1.0f), cloud * 0.9f);
        return glm::vec4(c, 1.0f);
    });
    return img;
}

Image wood() {
    Image img(256, 256);
    img.fill([](float u, float vDown) {
        // Two boards across the texture, their grain along u, a dark seam between.
        const float board = std::fmod(vDown * 2.0f, 1.0f);
        const int which = static_cast<int>(vDown * 2.0f);
        // Adding the board's index to the seed gives the two boards different grain.
        const float warp = fbm({u, vDown}, 3, 3, 17 + which) * 0.35f;
        const float grain = 0.5f + 0.5f * std::sin((board * 9.0f + warp * 6.0f) * 2 * kPi);
        glm::vec3 c = mixColor(glm::vec3(0.78f, 0.52f, 0.28f), glm::vec3(0.60f, 0.37f, 0.18f), grain * 0.7f);
        c *= 0.9f + 0.2f * fbm({u, vDown}, 16, 2, 19);
        // A knot on each board.
        const glm::vec2 knot(which ? 0.7f : 0.25f, (which + 0.5f) / 2.0f);
        // Distance down the image counts 2.2 times, which makes the knot an oval lying along the
        // grain.
        const float k = glm::length((glm::vec2(u, vDown) - knot) * glm::vec2(1.0f, 2.2f));
        c = mixColor(c, glm::vec3(0.40f, 0.24f, 0.12f), 1 - smoothstep(0.02f, 0.05f, k));
        const float seam = std::min(board, 1 - board);
        // Both edges of each board darken to 0.55 and recover within 4% of its height, so the seam
        // also shows where the texture repeats.
        c *= 0.55f + 0.45f * smoothstep(0.0f, 0.04f, seam);
        return glm::vec4(c, 1.0f);
    });
    return img;
}

Image iron() {
    Image img(256, 256);
    img.fill([](float u, float vDown) {
        const float brushed = valueNoise({u * 4.0f, vDown * 96.0f}, 96, 23);
        glm::vec3 c = glm::vec3(0.55f, 0.59f, 0.64f) * (0.88f + 0.18f * brushed);
        c *= 0.9f + 0.15f * fbm({u, vDown}, 3, 3, 29);
        // Raised frame with rivets.
        const float edge = std::min(std::min(u, 1 - u), std::min(vDown, 1 - vDown));
        // The outermost 1.5% loses 0.1 as a dark outline, while the rest of the frame gains 0.05.
        if (edge < 0.07f) c = c * 0.8f + glm::vec3(0.05f) * (edge < 0.015f ? -2.0f : 1.0f);
        for (float rx : {0.035f, 0.5f, 0.965f})
            for (float ry : {0.035f, 0.5f, 0.965f}) {
                if (rx == 0.5f && ry == 0.5f) continue;
                const glm::vec2 d = glm::vec2(u, vDown) - glm::vec2(rx, ry);
                const float r = glm::length(d);
                // Brightness falls towards the lower right, from about 1.29 at the upper left rim
                // to 0.91 opposite, so rivets look domed.
                if (r < 0.022f) c = glm::vec3(0.80f, 0.83f, 0.86f) * (1.1f - 6.0f * (d.x + d.y));
            }
        return glm::vec4(c, 1.0f);
    });
    return img;
}

Image ring(glm::vec3 base, glm::vec3 light, bool sparkle) {
    Image img(256, 64);
    img.fill([&](float u, float vDown) {
        // Twelve whole periods along u let the stripes meet where the ring closes.
        const float stripe = 0.5f + 0.5f * std::cos(u * 2 * kPi * 12);
        glm::vec3 c = mixColor(base, light, stripe * 0.35f);
        // A glossy band round the tube.
        const float around = std::cos((vDown - 0.25f) * 2 * kPi);
        c = mixColor(c, glm::vec3(1.0f), smoothstep(0.75f, 1.0f, around) * 0.5f);
        // Truncating to a 64 by 16 grid makes each glint a block of 4 by 4 pixels.
        if (sparkle && hash01(static_cast<int>(u * 64), static_cast<int>(vDown * 16), 37) > 0.93f)
            c = mixColor(c, glm::vec3(1.0f, 0.98f, 0.85f), 0.8f);
        return glm::vec4(c, 1.0f);
    });
    return img;
}

/// Polished metal: near white, so the mesh's own colours show, with soft brushed streaks round it.
Image polish() {
    Image img(128, 128);
    img.fill([](float u, float vDown) {
        // Squeezing v to a tenth stretches the noise along that axis into streaks.
        const float streak = fbm({u, vDown * 0.1f}, 24, 2, 91);
        return glm::vec4(glm::vec3(0.9f + 0.1f * streak), 1.0f);
    });
    return img;
}

} // namespace

void registerTextures(ArtBook& book) {
    book.texture("water", water, /*shine=*/0.9f)
        .texture("sky", sky)
        .texture("wood", wood)
        .texture("iron", iron, /*shine=*/0.8f)
        .texture("ring_green", [] { return ring({0.16f, 0.78f, 0.28f}, {0.55f, 1.0f, 0.55f}, false); }, /*shine=*/0.9f)
        .texture("ring_red", [] { return ring({0.88f, 0.14f, 0.16f}, {1.0f, 0.5f, 0.45f}, false); }, /*shine=*/0.9f)
        .texture("ring_gold", [] { return ring({0.95f, 0.70f, 0.10f}, {1.0f, 0.93f, 0.5f}, true); }, /*shine=*/0.9f)
        .texture("polish", polish, /*shine=*/1.0f);
}

} // namespace rd::art
