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
        // Grain along u, bent by noise; boards are cut from it at different places, so it runs on
        // without a seam both ways and carries no board edges of its own.
        const float warp = fbm({u, vDown}, 2, 3, 17) * 0.9f + fbm({u, vDown}, 6, 2, 18) * 0.15f;
        const float rings = vDown * 7.0f + warp * 3.0f;
        const float grain = 0.5f + 0.5f * std::sin(rings * 2 * kPi);
        const float fine = valueNoise({u * 8.0f, vDown * 128.0f}, 8, 21);
        glm::vec3 c = mixColor(glm::vec3(0.72f, 0.46f, 0.25f), glm::vec3(0.46f, 0.27f, 0.13f), grain * grain * 0.8f);
        c *= 0.88f + 0.2f * fine;
        // Two knots, their rings pushed round them.
        for (const glm::vec2 knot : {glm::vec2(0.27f, 0.36f), glm::vec2(0.74f, 0.8f)}) {
            glm::vec2 d = glm::vec2(u, vDown) - knot;
            d.x = d.x - std::round(d.x);
            const float k = glm::length(d * glm::vec2(0.6f, 2.4f));
            c = mixColor(c, glm::vec3(0.36f, 0.20f, 0.10f), 1 - smoothstep(0.025f, 0.06f, k));
            c *= 0.9f + 0.1f * smoothstep(0.04f, 0.12f, k);
        }
        // Weathered: lighter, greyer patches where the sun and water have been at it.
        c = mixColor(c, glm::vec3(0.70f, 0.62f, 0.52f), smoothstep(0.55f, 0.8f, fbm({u, vDown}, 3, 3, 27)) * 0.35f);
        return glm::vec4(c, 1.0f);
    });
    return img;
}

Image iron() {
    Image img(256, 256);
    img.fill([](float u, float vDown) {
        // Dark blued steel, brushed, with scratches that catch the light and rust run down from the top.
        const float brushed = valueNoise({u * 4.0f, vDown * 96.0f}, 4, 23);
        glm::vec3 c = glm::vec3(0.27f, 0.30f, 0.35f) * (0.85f + 0.25f * brushed);
        c *= 0.85f + 0.3f * fbm({u, vDown}, 3, 3, 29);
        const float scratch = valueNoise({u * 64.0f, vDown * 3.0f}, 64, 31);
        c += glm::vec3(0.12f) * smoothstep(0.86f, 0.95f, scratch);
        const float run = fbm({u * 1.0f, vDown * 0.25f}, 12, 3, 33);
        const float rust = smoothstep(0.55f, 0.75f, run) * (0.35f + 0.65f * vDown);
        c = mixColor(c, glm::vec3(0.45f, 0.22f, 0.10f), rust * 0.6f);
        // A plate seam across the middle, darker.
        const float seam = std::abs(vDown - 0.5f);
        c *= 0.6f + 0.4f * smoothstep(0.004f, 0.012f, seam);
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
        .texture("sky", sky, /*shine=*/0.0f) // a backdrop far off: the sun never glints on it
        .texture("wood", wood)
        .texture("iron", iron, /*shine=*/0.8f)
        .texture("ring_green", [] { return ring({0.16f, 0.78f, 0.28f}, {0.55f, 1.0f, 0.55f}, false); }, /*shine=*/0.9f)
        .texture("ring_red", [] { return ring({0.88f, 0.14f, 0.16f}, {1.0f, 0.5f, 0.45f}, false); }, /*shine=*/0.9f)
        .texture("ring_gold", [] { return ring({0.95f, 0.70f, 0.10f}, {1.0f, 0.93f, 0.5f}, true); }, /*shine=*/0.9f)
        .texture("polish", polish, /*shine=*/1.0f);
}

} // namespace rd::art
