#include "game/art/sprite_recipes.hpp"

#include "game/art/ring_marks.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kIcon = 128;
// The centre of the square icons, (64, 64). Most coordinates below are plain pixels in that 128
// square, so changing kIcon alone would leave them off centre.
const glm::vec2 kMid(kIcon / 2.0f);

glm::vec4 col(uint32_t rgb, float a = 1.0f) { return glm::vec4(hexColor(rgb), a); }

// The same border goes on all four sides. It has to clear the rounded corner, or stretching would
// bend the curve: a panel's corner ends at 2 + 26 = 28 pixels, inside its border of 32. It also
// has to stay under half the height, as with the bar, where 23 + 23 leaves 2 of 48 rows to
// stretch.
SpriteImage sliced(Image img, float border) { return SpriteImage{std::move(img), glm::vec4(border), false}; }
SpriteImage icon(Image img) { return SpriteImage{std::move(img), glm::vec4(0.0f), true}; }

/// A rounded tile: soft shadow edge, white face lit from the top; the nine-slice family's base.
Image tile(int w, int h, float radius, float lip) {
    Image img(w, h);
    // The 2 pixel inset leaves room for the soft edge and for the shadow, which sits 1 pixel
    // lower.
    const glm::vec2 c(w / 2.0f, h / 2.0f), half(w / 2.0f - 2, h / 2.0f - 2);
    img.paint(col(0x000000, 0.18f), [&](glm::vec2 p) { return sdRoundRect(p, c + glm::vec2(0, 1), half, radius); });
    img.paint(col(0xc9d2dc), [&](glm::vec2 p) { return sdRoundRect(p, c, half - glm::vec2(0, 1), radius); });
    // The lip raises the white face's bottom edge while its top stays put, so more of the grey
    // shows below, like the side of a key. At height 96 the grey spans 3 to 93; a lip of 7 puts
    // the face at 4 to 85, and a lip of 0 at 4 to 92.
    img.paint(col(0xffffff), [&](glm::vec2 p) {
        return sdRoundRect(p, c - glm::vec2(0, lip / 2), half - glm::vec2(2, 2 + lip / 2), radius - 2);
    });
    // A light sheen on the upper half.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec4 px = img.get(x, y);
            if (px.a <= 0) continue;
            // The factor falls evenly from 1 in the top row to about 0.93 in the last. Only the
            // colour is scaled; alpha is kept, so the soft edges don't change.
            const float shade = 1.0f - 0.07f * static_cast<float>(y) / h;
            img.set(x, y, glm::vec4(glm::vec3(px) * shade, px.a));
        }
    return img;
}

Image star(uint32_t fill, uint32_t edge, uint32_t shine) {
    Image img(kIcon, kIcon);
    const glm::vec2 c = kMid + glm::vec2(0, 4);
    img.paint(col(0x000000, 0.2f), [&](glm::vec2 p) { return sdStar(p, c + glm::vec2(0, 4), 60, 27); });
    img.paint(col(edge), [&](glm::vec2 p) { return sdStar(p, c, 60, 27); });
    img.paint(col(fill), [&](glm::vec2 p) { return sdStar(p, c, 51, 22); });
    // The second distance cuts the shine off below y = 66, two pixels above the star's centre, so
    // only the upper part of the face is lit.
    img.paint(col(shine, 0.8f), [&](glm::vec2 p) { return std::max(sdStar(p, c, 51, 22), p.y - c.y + 2); });
    return img;
}

Image lock() {
    Image img(kIcon, kIcon);
    const glm::vec2 shackle(64, 52);
    // The shackle is a full ring reaching from 18 to 34 pixels around (64, 52). The body is
    // painted after it and starts at y = 53, which hides the lower half and leaves an arch.
    img.paint(col(0x6e7782), [&](glm::vec2 p) {
        const float ring = std::abs(sdCircle(p, shackle, 26)) - 8;
        return p.y > shackle.y ? std::max(ring, std::abs(p.x - 64) - 26 - 8) : ring;
    });
    img.paint(col(0x000000, 0.2f), [&](glm::vec2 p) { return sdRoundRect(p, {64, 88}, {42, 32}, 12); });
    img.paint(col(0xc98a12), [&](glm::vec2 p) { return sdRoundRect(p, {64, 85}, {42, 32}, 12); });
    img.paint(col(0xf7c23a), [&](glm::vec2 p) { return sdRoundRect(p, {64, 83}, {37, 27}, 9); });
    img.paint(col(0x4a3208), [&](glm::vec2 p) {
        return std::min(sdCircle(p, {64, 78}, 8), sdRoundRect(p, {64, 92}, {4, 10}, 2));
    });
    return img;
}

Image ringIcon(uint32_t fill, uint32_t shine) {
    Image img(kIcon, kIcon);
    img.paint(col(0x000000, 0.18f), [&](glm::vec2 p) { return std::abs(sdCircle(p, kMid + glm::vec2(0, 4), 44)) - 14; });
    // The band covers radii 30 to 58, leaving a hole of radius 30. markedRingIcon relies on that
    // hole when it passes 24 for the mark, so a thicker band needs a smaller mark.
    img.paint(col(fill), [&](glm::vec2 p) { return std::abs(sdCircle(p, kMid, 44)) - 14; });
    img.paint(col(shine, 0.85f), [&](glm::vec2 p) {
        return std::max(std::abs(sdCircle(p, kMid, 48)) - 4, p.y - 50);
    });
    return img;
}

/// The mark that turns on screens that wait: three quarters of a ring that fades from a round, bright
/// head to nothing at its tail, so that a turn of it reads as motion at any size (a whole ring turning
/// looks still). White, for the scene's colour to tint; the head is at the top, the tail runs clockwise.
Image loadingArc() {
    Image img(kIcon, kIcon);
    constexpr float kRadius = 44, kHalfWidth = 11, kSweep = 0.75f;
    const glm::vec2 head = kMid + glm::vec2(0, -kRadius);
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            // Sampling at the pixel's centre keeps the arc symmetric about kMid, which lies on a
            // corner between four pixels.
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const glm::vec2 d = p - kMid;
            // 0 at the head, growing clockwise on the screen (y grows downward) to 1 a whole turn on.
            float along = std::atan2(d.x, -d.y) / (2 * kPi);
            if (along < 0) along += 1.0f;
            along = 1.0f - along;
            // Straight up gives an angle of 0, which the flip above turns into 1; it is wrapped
            // back to 0 so the head gets full brightness instead of falling outside the sweep.
            if (along >= 1.0f) along -= 1.0f;
            // Coverage of the band with a one-pixel soft edge: 1 up to 10.5 pixels from the middle
            // line, 0 from 11.5 on.
            const float band = std::clamp(kHalfWidth + 0.5f - std::abs(glm::length(d) - kRadius), 0.0f, 1.0f);
            // Traced round the ring: the top has along = 0 and fade 1, the left 0.25 and 0.67, the
            // bottom 0.5 and 0.33, and the right 0.75 and 0. The quarter from the right back to
            // the top stays empty.
            const float fade = along < kSweep ? 1.0f - along / kSweep : 0.0f;
            const float cap = std::clamp(kHalfWidth + 0.5f - glm::length(p - head), 0.0f, 1.0f);
            // The cap is a disc over the head that rounds its blunt end. Taking the larger of the
            // two, not the sum, avoids a brighter patch where they overlap and keeps alpha at 1 or
            // less.
            const float a = std::max(band * fade, cap);
            if (a > 0) img.set(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a));
        }
    return img;
}

/// A ring icon with its kind's mark in the hole.
Image markedRingIcon(uint32_t fill, uint32_t shine, RingMark mark) {
    Image img = ringIcon(fill, shine);
    paintRingMark(img, mark, kMid, 24);
    return img;
}

/// The outline of a heart of an icon's size around `c`.
std::array<glm::vec2, 64> heartOutline(glm::vec2 c) {
    std::array<glm::vec2, 64> pts;
    for (int i = 0; i < 64; ++i) {
        const float t = 2 * kPi * i / 64;
        pts[static_cast<std::size_t>(i)] =
            c + glm::vec2(16 * std::pow(std::sin(t), 3.0f),
                          -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) - 2) * 3.3f;
    }
    return pts;
}

Image heart() {
    Image img(kIcon, kIcon);
    const std::array<glm::vec2, 64> pts = heartOutline(kMid);
    img.paint(col(0xc81d3a), [&](glm::vec2 p) { return sdPolygon(p, pts.data(), 64); });
    img.paint(col(0xff4d6a), [&](glm::vec2 p) { return sdPolygon(p, pts.data(), 64) + 6; });
    img.paint(col(0xffffff, 0.6f), [&](glm::vec2 p) { return sdCircle(p, {44, 44}, 9); });
    return img;
}

Image trophy() {
    Image img(kIcon, kIcon);
    const glm::vec2 cup[] = {{30, 22}, {98, 22}, {92, 58}, {74, 76}, {54, 76}, {36, 58}};
    // The handles are whole rings painted before the cup, which then covers their inner parts so
    // that they seem to be attached at its sides.
    img.paint(col(0xd9961a), [&](glm::vec2 p) {
        return std::min({std::abs(sdCircle(p, {30, 40}, 14)) - 5, std::abs(sdCircle(p, {98, 40}, 14)) - 5});
    });
    img.paint(col(0xf5c033), [&](glm::vec2 p) { return sdPolygon(p, cup, 6); });
    img.paint(col(0xd9961a), [&](glm::vec2 p) { return sdRoundRect(p, {64, 88}, {8, 12}, 2); });
    img.paint(col(0x8a5a2b), [&](glm::vec2 p) { return sdRoundRect(p, {64, 106}, {30, 9}, 3); });
    img.paint(col(0xffffff, 0.55f), [&](glm::vec2 p) { return sdRoundRect(p, {48, 40}, {5, 14}, 4); });
    return img;
}

/// The three trophies as the trophies screen's cards show them, each the shape of its model: the
/// classic cup with two handles (silver), a wide low bowl (bronze), a tall cup with a star on a stem
/// above it (gold); in its metal over a darker plinth, with a light streak of shine.
Image trophyPicture(int kind) {
    Image img(kIcon, kIcon);
    const uint32_t metal = kind == 0 ? 0xc9d2dc : kind == 1 ? 0xc77b30 : 0xf5c033;
    const uint32_t shade = kind == 0 ? 0x8a96a6 : kind == 1 ? 0x8c5220 : 0xc98a12;
    const uint32_t plinth = 0x1d2f55;
    img.paint(col(plinth), [&](glm::vec2 p) { return sdRoundRect(p, {64, 112}, {30, 9}, 3); });
    if (kind == 0) {
        const glm::vec2 cup[] = {{34, 30}, {94, 30}, {88, 62}, {72, 78}, {56, 78}, {40, 62}};
        img.paint(col(shade), [&](glm::vec2 p) {
            return std::min({std::abs(sdCircle(p, {34, 46}, 13)) - 4.5f, std::abs(sdCircle(p, {94, 46}, 13)) - 4.5f,
                             sdRoundRect(p, {64, 92}, {7, 14}, 2)});
        });
        img.paint(col(metal), [&](glm::vec2 p) { return sdPolygon(p, cup, 6); });
        img.paint(col(0xffffff, 0.55f), [&](glm::vec2 p) { return sdRoundRect(p, {50, 46}, {4, 12}, 3); });
    } else if (kind == 1) {
        const glm::vec2 bowl[] = {{16, 52}, {112, 52}, {100, 72}, {80, 84}, {48, 84}, {28, 72}};
        img.paint(col(shade), [&](glm::vec2 p) { return sdRoundRect(p, {64, 96}, {8, 10}, 2); });
        img.paint(col(metal), [&](glm::vec2 p) { return sdPolygon(p, bowl, 6); });
        img.paint(col(0xffffff, 0.5f), [&](glm::vec2 p) { return sdRoundRect(p, {40, 62}, {10, 3}, 3); });
    } else {
        const glm::vec2 cup[] = {{42, 44}, {86, 44}, {82, 76}, {70, 90}, {58, 90}, {46, 76}};
        img.paint(col(shade), [&](glm::vec2 p) {
            return std::min({sdRoundRect(p, {64, 100}, {6, 8}, 2), sdRoundRect(p, {64, 36}, {3, 10}, 1)});
        });
        img.paint(col(metal), [&](glm::vec2 p) { return std::min(sdPolygon(p, cup, 6), sdStar(p, {64, 20}, 18, 8)); });
        img.paint(col(0xffffff, 0.55f), [&](glm::vec2 p) { return sdRoundRect(p, {54, 60}, {3, 11}, 3); });
    }
    return img;
}

// The base for the coin, check, close, arrow, play and music icons, which paint their symbol over
// it. The shadow's lowest point is 68 + 58 = 126, just inside the image, so a larger radius or
// offset would be cut off.
Image badge(uint32_t disc, uint32_t rim) {
    Image img(kIcon, kIcon);
    img.paint(col(0x000000, 0.2f), [&](glm::vec2 p) { return sdCircle(p, kMid + glm::vec2(0, 4), 58); });
    img.paint(col(rim), [&](glm::vec2 p) { return sdCircle(p, kMid, 58); });
    img.paint(col(disc), [&](glm::vec2 p) { return sdCircle(p, kMid, 51); });
    return img;
}

Image coin() {
    Image img = badge(0xf5c033, 0xc98a12);
    img.paint(col(0xffe27a), [&](glm::vec2 p) { return std::abs(sdCircle(p, kMid, 38)) - 3; });
    img.paint(col(0xd9961a), [&](glm::vec2 p) { return sdStar(p, kMid, 26, 11); });
    return img;
}

Image check() {
    Image img = badge(0x3cc25a, 0x23913d);
    img.paint(col(0xffffff), [&](glm::vec2 p) {
        return std::min(sdSegment(p, {38, 66}, {56, 84}, 8), sdSegment(p, {56, 84}, {92, 44}, 8));
    });
    return img;
}

Image closeIcon() {
    Image img = badge(0xf04848, 0xb72a2a);
    img.paint(col(0xffffff), [&](glm::vec2 p) {
        return std::min(sdSegment(p, {42, 42}, {86, 86}, 8), sdSegment(p, {86, 42}, {42, 86}, 8));
    });
    return img;
}

Image arrow(bool left) {
    Image img = badge(0x3d8bff, 0x2763c4);
    // s mirrors every x about 64. For the left arrow the tip is at x = 34 and the triangle's base
    // at 66; for the right they are at 94 and 62. The shaft overlaps the base by 6 pixels, so no
    // gap shows between them.
    const float s = left ? 1.0f : -1.0f;
    const glm::vec2 tri[] = {{64 - s * 30, 64}, {64 + s * 2, 36}, {64 + s * 2, 92}};
    img.paint(col(0xffffff), [&](glm::vec2 p) {
        return std::min(sdPolygon(p, tri, 3), sdRoundRect(p, {64 + s * 14, 64}, {18, 9}, 3));
    });
    return img;
}

Image play() {
    Image img = badge(0x3cc25a, 0x23913d);
    const glm::vec2 tri[] = {{50, 38}, {92, 64}, {50, 90}};
    img.paint(col(0xffffff), [&](glm::vec2 p) { return sdPolygon(p, tri, 3); });
    return img;
}

Image music() {
    Image img = badge(0x9b5cff, 0x6c35c9);
    img.paint(col(0xffffff), [&](glm::vec2 p) {
        return std::min({sdCircle(p, {48, 84}, 11), sdCircle(p, {84, 76}, 11), sdRoundRect(p, {57, 58}, {3, 26}, 2),
                         sdRoundRect(p, {93, 50}, {3, 26}, 2), sdSegment(p, {57, 34}, {93, 26}, 5)});
    });
    return img;
}

Image gear() {
    Image img(kIcon, kIcon);
    img.paint(col(0x7d8896), [&](glm::vec2 p) {
        const glm::vec2 d = p - kMid;
        const float a = std::atan2(d.y, d.x);
        // Eight teeth, one for each period of the cosine. Multiplying by 3 and clamping flattens
        // the wave into broad tops and valleys with steep sides, at radii 54 and 34. A whole
        // number of teeth is needed for the outline to meet itself where atan2 jumps from pi to
        // -pi.
        const float r = 44 + 10 * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
        return std::max(glm::length(d) - r, 16 - glm::length(d));
    });
    return img;
}

Image medal() {
    Image img(kIcon, kIcon);
    const glm::vec2 left[] = {{38, 8}, {60, 8}, {72, 56}, {54, 62}};
    const glm::vec2 right[] = {{68, 8}, {90, 8}, {74, 62}, {56, 56}};
    img.paint(col(0x2f6fd8), [&](glm::vec2 p) { return sdPolygon(p, left, 4); });
    img.paint(col(0xe0403a), [&](glm::vec2 p) { return sdPolygon(p, right, 4); });
    // The disc comes after the ribbons to cover their lower ends. achievement paints its own discs
    // at this same centre with the same radii, 34 and 28, to hide this gold face and its star, so
    // the two functions have to change together.
    img.paint(col(0xc98a12), [&](glm::vec2 p) { return sdCircle(p, {64, 84}, 34); });
    img.paint(col(0xf5c033), [&](glm::vec2 p) { return sdCircle(p, {64, 84}, 28); });
    img.paint(col(0xffe27a), [&](glm::vec2 p) { return sdStar(p, {64, 86}, 18, 8); });
    return img;
}

Image wifi(bool off) {
    Image img(kIcon, kIcon);
    const glm::vec2 c(64, 100);
    img.paint(col(off ? 0x9aa3ad : 0x3d8bff), [&](glm::vec2 p) {
        const glm::vec2 d = p - c;
        const float a = std::atan2(-d.y, d.x);
        // Negative within 0.75 radians of straight up, which cuts the rings down to arcs. The
        // angle is multiplied by 40 below to bring it near a pixel distance, so that the cut ends
        // are softened much like the curved sides.
        const float wedge = std::abs(a - kPi / 2) - 0.75f;
        float dist = sdCircle(p, c, 9);
        for (float r : {32.0f, 54.0f, 76.0f}) dist = std::min(dist, std::max(std::abs(glm::length(d) - r) - 7, wedge * 40));
        return dist;
    });
    if (off) img.paint(col(0xf04848), [&](glm::vec2 p) { return sdSegment(p, {28, 28}, {100, 104}, 7); });
    return img;
}

Image dot() {
    Image img(kIcon, kIcon);
    img.paint(col(0xffffff), [&](glm::vec2 p) { return sdCircle(p, kMid, 60); });
    return img;
}


Image starStrip() {
    // Three stars side by side, white so the image's colour tints them; each a third of the width, so a
    // horizontal fill of 1/3, 2/3 and 1 shows one, two and three.
    Image img(384, 128);
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x = 64, 192 and 320. With an outer radius of 58 each star stays within
        // its own 128 pixel cell, so a fill that stops at a third never slices a neighbour.
        const glm::vec2 c(64.0f + 128.0f * i, 68.0f);
        img.paint(col(0xb0b8c4), [&](glm::vec2 p) { return sdStar(p, c, 58, 26); });
        img.paint(col(0xffffff), [&](glm::vec2 p) { return sdStar(p, c, 50, 22); });
    }
    return img;
}

Image heartStrip() {
    // Three lives side by side, white so the image's colour tints them. The lives bar fills to 0.33,
    // 0.65 and 1 for one, two and three lives, so each heart lies wholly inside its own share of the
    // width: a horizontal fill uncovers whole hearts only.
    Image img(384, 128);
    for (const float x : {58.0f, 190.0f, 321.0f}) {
        const std::array<glm::vec2, 64> pts = heartOutline({x, 64.0f});
        img.paint(col(0xb0b8c4), [&](glm::vec2 p) { return sdPolygon(p, pts.data(), 64); });
        img.paint(col(0xffffff), [&](glm::vec2 p) { return sdPolygon(p, pts.data(), 64) + 6; });
    }
    return img;
}

Image backdrop() {
    // A full-screen background, light so the image's colour sets its tone: lighter at the top, with
    // soft rays and rising bubbles.
    Image img(256, 256);
    img.fill([](float u, float v) {
        float shade = 1.0f - 0.45f * v;
        const float ray = 0.5f + 0.5f * std::sin((u - 0.5f * v) * 18.0f);
        shade += 0.06f * ray * (1.0f - v);
        // The clamp is needed near the top, where the base shade is 1 and a ray can add up to
        // 0.06.
        return glm::vec4(glm::vec3(std::clamp(shade, 0.0f, 1.0f)), 1.0f);
    });
    for (int i = 0; i < 18; ++i) {
        // Remainders scatter the bubbles in a fixed pattern, so each run paints the same picture.
        // For i = 1 the centre is (97, 99) and the radius 3 + 4 = 7.
        const glm::vec2 c(static_cast<float>((i * 97) % 256), static_cast<float>((i * 59 + 40) % 256));
        const float r = 3.0f + static_cast<float>((i * 13) % 9);
        img.paint(glm::vec4(1, 1, 1, 0.25f), [&](glm::vec2 p) { return std::abs(sdCircle(p, c, r)) - 1.2f; });
    }
    return img;
}

Image flat() {
    Image img(8, 8);
    img.fill([](float, float) { return glm::vec4(1.0f); });
    return img;
}

Image glow() {
    Image img(kIcon, kIcon);
    img.fill([](float u, float v) {
        const float r = glm::length(glm::vec2(u, v) - glm::vec2(0.5f)) * 2.0f;
        // r passes 1 towards the corners, reaching about 1.41. Without the max, squaring the
        // negative rest would light the corners again, to about 0.17.
        return glm::vec4(1, 1, 1, std::pow(std::max(0.0f, 1.0f - r), 2.0f));
    });
    return img;
}

/// The logo, a gold ring with the swimmer leaping through it over the waves, drawn in a 256-unit square
/// placed at `origin` with `scale` pixels a unit, and kept inside `clip` (a distance in pixels).
template <class Clip>
void paintLogo(Image& img, glm::vec2 origin, float scale, Clip clip) {
    auto paint = [&](glm::vec4 colour, auto sdf) {
        // The shape is measured in logo units, then multiplied by scale to get pixels again, so
        // edges stay equally soft at any size. The max with clip keeps only what lies inside both.
        img.paint(colour, [&](glm::vec2 p) { return std::max(sdf((p - origin) / scale) * scale, clip(p)); });
    };
    const glm::vec2 c(128, 118);
    paint(col(0x000000, 0.2f), [&](glm::vec2 p) { return std::abs(sdCircle(p, c + glm::vec2(0, 5), 88)) - 18; });
    paint(col(0xe0a010), [&](glm::vec2 p) { return std::abs(sdCircle(p, c, 88)) - 18; });
    paint(col(0xffd24a), [&](glm::vec2 p) { return std::abs(sdCircle(p, c, 88)) - 12; });
    paint(col(0xfff2b0, 0.9f), [&](glm::vec2 p) { return std::max(std::abs(sdCircle(p, c, 94)) - 3, p.y - 80); });
    // The leaping body: a thick arc tapering to the tail, with a forked fin.
    glm::vec2 body[40];
    for (int i = 0; i < 20; ++i) {
        const float t = static_cast<float>(i) / 19;
        // The angle runs from 1.15 pi to 0.2 pi, carrying the arc from the lower left over the top
        // to the upper right, around a point 30 units below the ring's centre.
        const float a = kPi * (1.15f - 0.95f * t);
        // Half the body's thickness: about 5 at the start, 18 at its widest near t = 0.4, and 3 at
        // the end. The min holds the sine at zero for the last stretch; past pi it would turn
        // negative, and the two edges would cross.
        const float w = 15.0f * std::sin(kPi * std::min(1.0f, t * 1.1f + 0.05f)) + 3.0f;
        const glm::vec2 dir(std::cos(a), -std::sin(a));
        body[i] = c + glm::vec2(0, 30) + dir * (70.0f + w);
        // The inner edge is stored from the back of the array, so that the 40 points walk once
        // round the outline. Stored in the same direction as the outer edge, they would make a
        // polygon that crosses itself.
        body[39 - i] = c + glm::vec2(0, 30) + dir * (70.0f - w);
    }
    paint(col(0x2a6fd6), [&](glm::vec2 p) { return sdPolygon(p, body, 40); });
    // The fin hangs from the last point of the outer edge, so it follows the body if the arc is
    // reshaped.
    const glm::vec2 tail = body[19];
    const glm::vec2 fin[] = {tail, tail + glm::vec2(26, -4), tail + glm::vec2(10, 10), tail + glm::vec2(14, 28)};
    paint(col(0x2a6fd6), [&](glm::vec2 p) { return sdPolygon(p, fin, 4); });
    paint(col(0xffffff), [&](glm::vec2 p) { return sdCircle(p, body[3] + glm::vec2(6, 10), 5); });
    // Waves.
    paint(col(0x1e88e5), [&](glm::vec2 p) { return (236 + 8 * std::sin(p.x * 0.08f)) - p.y; });
    paint(col(0x64c8ff), [&](glm::vec2 p) { return std::abs(p.y - (222 + 8 * std::sin(p.x * 0.08f + 1.5f))) - 4; });
}

Image logo() {
    Image img(256, 256);
    // A clip distance this far below zero always loses the max in paintLogo, so nothing is cut
    // away.
    paintLogo(img, glm::vec2(0), 1.0f, [](glm::vec2) { return -1e9f; });
    return img;
}

/// An achievement's picture: a medal in the kind's colours with one to three tier marks.
Image achievement(uint32_t disc, uint32_t rim, int tier, int kind) {
    Image img = medal();
    img.paint(col(rim), [&](glm::vec2 p) { return sdCircle(p, {64, 84}, 34); });
    img.paint(col(disc), [&](glm::vec2 p) { return sdCircle(p, {64, 84}, 28); });
    const glm::vec2 mid(64, 80);
    if (kind == 0) { // rings
        img.paint(col(0xffffff, 0.95f), [&](glm::vec2 p) { return std::abs(sdCircle(p, mid, 13)) - 4.5f; });
    } else if (kind == 1) { // days: a little calendar
        img.paint(col(0xffffff), [&](glm::vec2 p) { return sdRoundRect(p, mid, {15, 13}, 3); });
        img.paint(col(rim), [&](glm::vec2 p) { return sdRoundRect(p, mid - glm::vec2(0, 9), {15, 4}, 2); });
    } else { // trophies
        const glm::vec2 cup[] = {{50, 66}, {78, 66}, {74, 84}, {68, 90}, {60, 90}, {54, 84}};
        img.paint(col(0xffffff), [&](glm::vec2 p) {
            return std::min(sdPolygon(p, cup, 6), sdRoundRect(p, {64, 97}, {10, 3}, 1));
        });
    }
    for (int i = 0; i < tier; ++i) {
        // Centres the row of stars on x = 64 with 16 pixels between them: one star at 64, two at
        // 56 and 72, three at 48, 64 and 80.
        const glm::vec2 c(64.0f + (i - (tier - 1) * 0.5f) * 16.0f, 110.0f);
        img.paint(col(0xfff3b0), [&](glm::vec2 p) { return sdStar(p, c, 7, 3); });
    }
    return img;
}

bool has(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

/// Achievements: ach_<kind>_<tier name>, tiers ordered by how hard they are.
SpriteImage achievementSprite(const std::string& name) {
    struct Tier {
        std::string_view suffix;
        int tier;
    };
    // The thousands need the colour in their suffix, because "_1000" is the third tier for gold
    // but the first for green. "trophy_gold" is spelled out in the same way.
    static constexpr Tier kTiers[] = {{"_100", 1},   {"_500", 2},       {"gold_1000", 3}, {"green_1000", 1},
                                      {"_5000", 2},  {"_10000", 3},     {"_week", 1},     {"_two_weeks", 2},
                                      {"_month", 3}, {"_bronze", 1},    {"_silver", 2},   {"trophy_gold", 3}};
    // Names that match no suffix stay at the first tier. The length test in the loop must come
    // first: for a shorter name the unsigned subtraction would wrap and compare would throw.
    int tier = 1;
    for (const Tier& t : kTiers)
        if (name.size() >= t.suffix.size() && name.compare(name.size() - t.suffix.size(), t.suffix.size(), t.suffix) == 0)
            tier = t.tier;
    // Trophies are tested before gold because "ach_trophy_gold" contains both words and would
    // otherwise be drawn as a ring achievement.
    if (has(name, "trophy")) {
        const uint32_t metal = has(name, "bronze") ? 0xc77b30 : has(name, "silver") ? 0xb8c2cc : 0xf5c033;
        return icon(achievement(metal, 0x7a5a2b, tier, 2));
    }
    if (has(name, "streak")) return icon(achievement(0x3d8bff, 0x2763c4, tier, 1));
    if (has(name, "gold")) return icon(achievement(0xf5b81c, 0xc98a12, tier, 0));
    return icon(achievement(0x2fc84a, 0x23913d, tier, 0));
}

/// A sprite name without a recipe of its own, already in lower case: a picture by the words in it.
SpriteImage guessSprite(const std::string& name) {
    // The first match wins from here down, so the order of the tests is part of the result.
    // "back_button" becomes a left arrow because the arrow words come before "button", and
    // "back_arrow" points left because "back" is tested before "arrow". A new word has to be
    // placed with the later tests in mind.
    if (name.rfind("ach_", 0) == 0) return achievementSprite(name);

    // Not listed yet: a picture by the words of the name.
    if (has(name, "star"))
        return icon(has(name, "off") || has(name, "empty") || has(name, "grey") ? star(0xb7c0ca, 0x7c8692, 0xcfd6de)
                                                                                : star(0xffcc22, 0xe08a00, 0xffe680));
    if (has(name, "lock")) return icon(lock());
    if (has(name, "ring")) {
        if (has(name, "gold")) return icon(ringIcon(0xf5b81c, 0xfff0a0));
        if (has(name, "red")) return icon(ringIcon(0xe8313c, 0xffb0b0));
        return icon(ringIcon(0x2fc84a, 0xb8ffb8));
    }
    if (has(name, "heart") || has(name, "health") || has(name, "life")) return icon(heart());
    if (has(name, "trophy") || has(name, "cup")) return icon(trophy());
    if (has(name, "coin")) return icon(coin());
    if (has(name, "check") || has(name, "tick") || has(name, "ok")) return icon(check());
    if (has(name, "close") || has(name, "cross") || has(name, "exit")) return icon(closeIcon());
    if (has(name, "back") || has(name, "left") || has(name, "prev")) return icon(arrow(true));
    if (has(name, "next") || has(name, "right") || has(name, "arrow")) return icon(arrow(false));
    if (has(name, "play") || has(name, "start")) return icon(play());
    if (has(name, "music") || has(name, "sound") || has(name, "audio") || has(name, "volume")) return icon(music());
    if (has(name, "gear") || has(name, "setting") || has(name, "option")) return icon(gear());
    if (has(name, "medal") || has(name, "achiev") || has(name, "badge")) return icon(medal());
    if (has(name, "wifi") || has(name, "net") || has(name, "signal") || has(name, "offline") || has(name, "connect"))
        return icon(wifi(has(name, "off") || has(name, "no")));
    if (has(name, "dot") || has(name, "circle") || has(name, "round")) return icon(dot());
    if (has(name, "bar") || has(name, "fill") || has(name, "slider") || has(name, "progress"))
        return sliced(tile(96, 48, 22, 0), 23);
    if (has(name, "button") || has(name, "btn")) return sliced(tile(96, 96, 28, 7), 34);
    // The last resort is the same tile as the registered "panel", so any name yields a picture.
    return sliced(tile(96, 96, 26, 0), 32);
}

} // namespace

void registerSprites(ArtBook& book) {
    book.sprite("star_on", [] { return icon(star(0xffcc22, 0xe08a00, 0xffe680)); })
        .sprite("star_off", [] { return icon(star(0xb7c0ca, 0x7c8692, 0xcfd6de)); })
        .sprite("lock", [] { return icon(lock()); })
        .sprite("panel", [] { return sliced(tile(96, 96, 26, 0), 32); })
        .sprite("button", [] { return sliced(tile(96, 96, 28, 7), 34); })
        .sprite("bar", [] { return sliced(tile(96, 48, 22, 0), 23); })
        .sprite("ring_icon", [] { return icon(ringIcon(0x2fc84a, 0xb8ffb8)); })
        .sprite("gold_icon", [] { return icon(ringIcon(0xf5b81c, 0xfff0a0)); })
        .sprite("loading_arc", [] { return icon(loadingArc()); })
        .sprite("ring_icon_marked", [] { return icon(markedRingIcon(0x2fc84a, 0xb8ffb8, RingMark::Dot)); })
        .sprite("gold_icon_marked", [] { return icon(markedRingIcon(0xf5b81c, 0xfff0a0, RingMark::Star)); })
        .sprite("star_strip", [] { return icon(starStrip()); })
        .sprite("heart_strip", [] { return icon(heartStrip()); })
        .sprite("backdrop", [] { return SpriteImage{backdrop(), glm::vec4(0.0f), false}; })
        .sprite("fade", [] { return SpriteImage{flat(), glm::vec4(0.0f), false}; })
        .sprite("count_glow", [] { return SpriteImage{glow(), glm::vec4(0.0f), false}; })
        .sprite("logo", [] { return icon(logo()); })
        .sprite("cup_silver", [] { return icon(trophyPicture(0)); })
        .sprite("cup_bronze", [] { return icon(trophyPicture(1)); })
        .sprite("cup_gold", [] { return icon(trophyPicture(2)); });
    for (const char* name : {"ach_gold_100", "ach_gold_500", "ach_gold_1000", "ach_green_1000", "ach_green_5000",
                             "ach_green_10000", "ach_streak_week", "ach_streak_two_weeks", "ach_streak_month",
                             "ach_trophy_bronze", "ach_trophy_silver", "ach_trophy_gold"})
        book.sprite(name, [n = std::string(name)] { return achievementSprite(n); });
    // Names are matched without regard to case; a name still unknown gets a picture by its words.
    book.spriteFallback([&book](std::string_view rawName) {
        std::string name(rawName);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return book.hasSprite(name) ? book.makeSprite(name) : guessSprite(name);
    });
}

Image appIcon(int size) {
    Image img(size, size);
    // A rounded tile of sunlit sea, the logo filling it; a small margin as desktops and launchers expect.
    const float s = static_cast<float>(size);
    // The tile takes 92% of the width, leaving a 4% margin on each side. All lengths derive from
    // size, so the proportions hold at any resolution.
    const glm::vec2 mid(s / 2), half(s * 0.46f);
    const float radius = s * 0.2f;
    auto tileShape = [&](glm::vec2 p) { return sdRoundRect(p, mid, half, radius); };
    img.paint(col(0x000000, 0.25f), [&](glm::vec2 p) { return sdRoundRect(p, mid + glm::vec2(0, s * 0.012f), half, radius); });
    const glm::vec3 top = hexColor(0xa6efff), bottom = hexColor(0x47b4ee);
    for (int y = 0; y < size; ++y) {
        const glm::vec4 sea(mixColor(top, bottom, (y + 0.5f) / s), 1.0f);
        for (int x = 0; x < size; ++x) {
            const float d = tileShape(glm::vec2(x + 0.5f, y + 0.5f));
            // One pixel of soft edge: full cover from half a pixel inside, none from half a pixel
            // outside, and 0.5 exactly on the outline.
            const float cover = d <= -0.5f ? 1.0f : (d >= 0.5f ? 0.0f : 0.5f - d);
            if (cover > 0) img.blend(x, y, sea, cover);
        }
    }
    const float scale = s * 0.9f / 256.0f;
    // Puts the logo's point (128, 124) at the icon's centre. At size 512 the scale is 1.8 and the
    // origin (25.6, 32.8). Passing tileShape as the clip stops the lower wave, which fills
    // everything beneath it, at the tile's rounded edge.
    paintLogo(img, mid - glm::vec2(128.0f * scale, 124.0f * scale), scale, tileShape);
    return img;
}

Image maskableAppIcon(int size) {
    Image img(size, size);
    // The launcher cuts its own shape out of the square, so the sea fills it to every edge, and only
    // the circle in the middle 80 % is sure to be seen: the logo's ring (radius 106 around its centre,
    // its shadow 5 lower) is scaled to sit inside it with a little room. The waves run under it to the
    // edges, as sea, wherever the cut leaves them.
    const float s = static_cast<float>(size);
    const glm::vec3 top = hexColor(0xa6efff), bottom = hexColor(0x47b4ee);
    for (int y = 0; y < size; ++y) {
        const glm::vec4 sea(mixColor(top, bottom, (y + 0.5f) / s), 1.0f);
        for (int x = 0; x < size; ++x) img.set(x, y, sea);
    }
    const glm::vec2 ringCentre(128.0f, 118.0f);
    const float scale = kMaskableSafeRadius * 0.95f * s / 111.0f;
    paintLogo(img, glm::vec2(s / 2) - ringCentre * scale, scale, [](glm::vec2) { return -1e9f; });
    return img;
}

} // namespace rd::art
