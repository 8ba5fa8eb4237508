/*
 * Paints the character's skins as square textures. A skin is a plain function from a body position
 * (u, v) to a colour; paintSkin runs it over the image and keeps one corner for the eyes, and
 * registerSkins gives the book a painting recipe per skin. All but lava and candy use backness to
 * lighten the belly. The v edges meet along the belly, so stripes and dots either fit a whole
 * number of times around v or fade out there.
 */
#include "game/art/skin_recipes.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/render/procedural/noise.hpp"

namespace rd::art {

namespace {

constexpr int kSize = 256;
constexpr float kPi = 3.14159265358979f;

/// Where a texture point lies on the body: 0 at the belly, 1 along the top of the back.
float backness(float v) { return 0.5f - 0.5f * std::cos(2 * kPi * v); }

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Back colour over a lighter belly, the line between them soft and a little below the side.
glm::vec3 countershade(glm::vec3 back, glm::vec3 belly, float v) {
    // On the side, at v = 0.25, backness is 0.5, so the back colour already weighs about 0.9;
    // below backness 0.30 the belly is pure.
    return mixColor(belly, back, smoothstep(0.30f, 0.55f, backness(v)));
}

// The hue wraps by floor, so the slightly negative hues rainbow can pass near u = 0 still work:
// -0.02 gives the same colour as 0.98.
glm::vec3 hsv(float h, float s, float v) {
    const glm::vec3 k = glm::clamp(glm::abs(glm::mod(glm::vec3(h * 6.0f) + glm::vec3(0, 4, 2), 6.0f) - 3.0f) - 1.0f,
                                   0.0f, 1.0f);
    return v * mixColor(glm::vec3(1.0f), k, s);
}

using SkinFn = glm::vec3 (*)(float u, float v);

glm::vec3 lagoon(float u, float v) {
    const float n = fbm({u, v}, 4, 3, 11);
    return countershade(hexColor(0x3a7cc4) * (0.92f + 0.16f * n), hexColor(0xf2f7fb), v);
}

glm::vec3 coral(float u, float v) {
    glm::vec3 c = countershade(hexColor(0xff6f9f), hexColor(0xfff1e6), v);
    const glm::vec2 cell = cellular({u, v}, 9, 21);
    if (backness(v) > 0.45f) c = mixColor(c, hexColor(0xffd0de), 1 - smoothstep(0.18f, 0.24f, cell.x));
    return c;
}

glm::vec3 clown(float u, float v) {
    glm::vec3 c = countershade(hexColor(0xff7b12), hexColor(0xffb45a), v);
    for (float centre : {0.22f, 0.50f, 0.76f}) {
        // The sine makes two whole waves around v, so each band closes on itself. At v = 0 the
        // middle band is white to u = 0.55, black to 0.565, then orange again.
        const float d = std::abs(u - centre - 0.015f * std::sin(2 * kPi * v * 2));
        if (d < 0.05f) c = hexColor(0xffffff);
        else if (d < 0.065f) c = hexColor(0x1b1b1b);
    }
    return c;
}

glm::vec3 turtle(float u, float v) {
    glm::vec3 c = countershade(hexColor(0x2f9e4e), hexColor(0xd9f2b0), v);
    const glm::vec2 cell = cellular({u, v}, 8, 31);
    if (backness(v) > 0.35f) c = mixColor(c, hexColor(0xf6e04a), 1 - smoothstep(0.22f, 0.3f, cell.x));
    return c;
}

glm::vec3 galaxy(float u, float v) {
    const float n = fbm({u, v}, 3, 4, 41);
    glm::vec3 c = mixColor(hexColor(0x241a5e), hexColor(0x7a3fc0), n);
    c = mixColor(c, hexColor(0x2f6fd8), smoothstep(0.55f, 0.8f, fbm({u + 0.3f, v}, 2, 3, 43)) * 0.6f);
    const int x = static_cast<int>(u * kSize), y = static_cast<int>(v * kSize);
    // Dividing by 3 gives a 3 by 3 block of texels one hash, so a star is a small square. The
    // belly mix comes after, so stars fade with it.
    if (hash01(x / 3, y / 3, 47) > 0.985f) c = hexColor(0xffffff);
    return mixColor(hexColor(0xcfc6ff), c, smoothstep(0.1f, 0.35f, backness(v)));
}

glm::vec3 bee(float u, float v) {
    glm::vec3 c = countershade(hexColor(0xffcf1f), hexColor(0xfff2a0), v);
    // A stripe starts where u * 7 + 0.3 passes a whole number; within the u limits the first
    // begins near 0.243 and the last ends near 0.874.
    const float stripe = std::fmod(u * 7.0f + 0.3f, 1.0f);
    if (u > 0.22f && u < 0.93f && stripe < 0.42f) c = mixColor(c, hexColor(0x2a2118), smoothstep(0.3f, 0.5f, backness(v)) + 0.25f);
    return c;
}

glm::vec3 strawberry(float u, float v) {
    glm::vec3 c = countershade(hexColor(0xe8313c), hexColor(0xffd4d4), v);
    const glm::vec2 g = glm::vec2(std::fmod(u * 14.0f, 1.0f), std::fmod(v * 14.0f + (static_cast<int>(u * 14) % 2) * 0.5f, 1.0f));
    if (glm::length(g - glm::vec2(0.5f)) < 0.17f) c = hexColor(0xfff6d8);
    return c;
}

glm::vec3 mint(float u, float v) {
    glm::vec3 c = countershade(hexColor(0x17a39a), hexColor(0xd8fff4), v);
    // A triangle wave, nine teeth from nose to tail, that shifts the bands by up to 0.06 in v,
    // about a third of their spacing.
    const float zig = std::abs(std::fmod(u * 18.0f, 2.0f) - 1.0f) * 0.06f;
    const float band = std::fmod(v * 6.0f + zig * 6.0f, 1.0f);
    if (backness(v) > 0.3f && band < 0.3f) c = mixColor(c, hexColor(0x7af0cc), 0.9f);
    return c;
}

glm::vec3 gold(float u, float v) {
    // One and a half waves around v do not meet where v wraps; the mix below hides that seam,
    // being pure belly colour under backness 0.1.
    const float sheen = 0.5f + 0.5f * std::sin(2 * kPi * (u * 3.0f + v * 1.5f));
    glm::vec3 c = mixColor(hexColor(0xb8860b), hexColor(0xffe27a), sheen);
    return mixColor(hexColor(0xfff3c4), c, smoothstep(0.1f, 0.4f, backness(v)));
}

glm::vec3 orca(float u, float v) {
    glm::vec3 c = countershade(hexColor(0x15171c), hexColor(0xffffff), v);
    // The white patch behind each eye.
    for (float side : {0.25f, 0.75f}) {
        // The offset changes sign between the sides, so the patches mirror each other, centred at
        // v = 0.21 and 0.79, a little toward the belly.
        const glm::vec2 d((u - 0.2f) / 0.07f, (v - side + (side < 0.5f ? 0.04f : -0.04f)) / 0.05f);
        if (glm::dot(d, d) < 1.0f) c = hexColor(0xffffff);
    }
    return c;
}

glm::vec3 rainbow(float u, float v) {
    const glm::vec3 c = hsv(std::fmod(u * 1.1f + 0.02f * std::sin(v * 2 * kPi * 3), 1.0f), 0.75f, 1.0f);
    return mixColor(hexColor(0xffffff), c, smoothstep(0.15f, 0.4f, backness(v)));
}

glm::vec3 camo(float u, float v) {
    const float a = fbm({u, v}, 4, 3, 61), b = fbm({u, v}, 5, 3, 67);
    glm::vec3 c = hexColor(0x6b7f3a);
    // Later tests win: a = 0.6 with b = 0.7 ends brown, a = 0.3 with b = 0.7 ends light green.
    if (a > 0.55f) c = hexColor(0x3c4d22);
    if (b > 0.6f) c = hexColor(0x8a6b3d);
    if (a < 0.38f) c = hexColor(0xa4b36a);
    return mixColor(hexColor(0xd9dcc0), c, smoothstep(0.2f, 0.45f, backness(v)));
}

glm::vec3 ice(float u, float v) {
    const glm::vec2 cell = cellular({u, v}, 7, 71);
    glm::vec3 c = mixColor(hexColor(0x8fd8ff), hexColor(0xe3f7ff), hash01(static_cast<int>(cell.x * 9), 0, 73) * 0.5f +
                                                                       (cell.y - cell.x) * 0.8f);
    if (cell.y - cell.x < 0.06f) c = hexColor(0xffffff);
    return mixColor(hexColor(0xf4fcff), c, smoothstep(0.15f, 0.4f, backness(v)));
}

glm::vec3 lava(float u, float v) {
    const glm::vec2 cell = cellular({u, v}, 8, 81);
    const float crack = 1 - smoothstep(0.02f, 0.09f, cell.y - cell.x);
    glm::vec3 c = mixColor(hexColor(0x2a0c08), hexColor(0x5a1a10), fbm({u, v}, 4, 3, 83));
    // crack counts twice, as the glow's shift from orange to yellow and as its weight over the
    // rock, so cracks are yellow at the core with orange edges.
    c = mixColor(c, mixColor(hexColor(0xff5a00), hexColor(0xffd040), crack), crack);
    return c;
}

glm::vec3 candy(float u, float v) {
    const float stripe = std::fmod(u * 10.0f + v * 4.0f, 1.0f);
    return stripe < 0.5f ? hexColor(0xff69b4) : hexColor(0xfff0f6);
}

glm::vec3 tiger(float u, float v) {
    glm::vec3 c = countershade(hexColor(0xff8c1a), hexColor(0xfff4e0), v);
    const float wave = std::sin(2 * kPi * (u * 9.0f + 0.15f * std::sin(2 * kPi * v * 3)));
    if (wave > 0.75f && backness(v) > 0.25f && u > 0.12f) c = hexColor(0x1e1410);
    return c;
}

/// The skin painted over the character's texture coordinates, with the eyes' corner every skin keeps.
Image paintSkin(SkinFn fn) {
    Image img(kSize, kSize);
    img.fill([&](float u, float vDown) {
        // Skins measure v upwards but the image runs down, so it is flipped before the corner
        // tests and the skin see it.
        const float v = 1 - vDown;
        // The eyes' corner: white and pupil black, whatever the skin.
        if (u > 0.97f) {
            if (v < 0.1f) return glm::vec4(1.0f);
            if (v < 0.2f) return glm::vec4(hexColor(0x141822), 1.0f);
        }
        return glm::vec4(fn(u, v), 1.0f);
    });
    return img;
}

} // namespace

void registerSkins(ArtBook& book) {
    // "skin1" .. "skin16", in the shop's order.
    constexpr SkinFn kSkins[] = {lagoon, coral, clown,  turtle, galaxy, bee,   strawberry, mint,
                                 gold,   orca,  rainbow, camo,  ice,    lava,  candy,      tiger};
    // A skin's number is its table position plus one, so moving an entry changes the look behind a
    // name; this check keeps the loop's index in range.
    static_assert(std::size(kSkins) == kSkinCount);
    for (int n = 1; n <= kSkinCount; ++n) {
        const SkinFn fn = kSkins[n - 1];
        book.texture("skin" + std::to_string(n), [fn] { return paintSkin(fn); }, kSkinShine);
    }
}

} // namespace rd::art
