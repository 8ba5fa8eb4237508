/*
 * Reads, writes and blends single pixels, and measures signed distances to simple shapes. The two
 * halves meet in the header's paint, which turns a distance into coverage for blend; blend then
 * reads the old pixel with get, composites in floats and stores the result through set.
 */
#include "platform/render/procedural/image.hpp"

#include <algorithm>
#include <cmath>

namespace rd::art {

glm::vec4 Image::get(int x, int y) const {
    // There is no range check here or in set, so x and y must lie inside the picture; blend tests
    // them first.
    const std::size_t i = (std::size_t(y) * m_width + x) * 4;
    return glm::vec4(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]) / 255.0f;
}

void Image::set(int x, int y, glm::vec4 c) {
    const std::size_t i = (std::size_t(y) * m_width + x) * 4;
    for (int k = 0; k < 4; ++k)
        m_pixels[i + k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
}

void Image::blend(int x, int y, glm::vec4 c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const glm::vec4 d = get(x, y);
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Straight alpha needs the division below: a half-opaque colour over a half-opaque pixel gives
    // outA 0.75 and weights 0.5 and 0.25, so the colours mix 2/3 to 1/3.
    const float outA = a + d.a * (1 - a);
    glm::vec3 rgb = outA > 0 ? (glm::vec3(c) * a + glm::vec3(d) * d.a * (1 - a)) / outA : glm::vec3(c);
    set(x, y, glm::vec4(rgb, outA));
}

float sdCircle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float sdRoundRect(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // q is measured from the corner's arc centre: outside, its positive part gives the distance;
    // inside, the larger negative component does.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float sdPolygon(glm::vec2 p, const glm::vec2* pts, int count) {
    // Distance to the outline; the sign from an even-odd point-in-polygon test.
    float d = 1e9f;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const glm::vec2 a = pts[j], b = pts[i];
        const glm::vec2 e = b - a, w = p - a;
        // The floor on the divisor keeps a zero-length edge from dividing zero by zero; it then
        // counts as a point.
        const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, glm::length(w - e * t));
        // The strict comparison on both ends counts a shared corner once and rules out level
        // edges, so b.y - a.y is never zero here.
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside ? -d : d;
}

float sdStar(glm::vec2 p, glm::vec2 centre, float outer, float inner) {
    constexpr float kPi = 3.14159265358979f;
    glm::vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * i / 5; // image rows run down: -90 degrees is up
        const float r = (i % 2) ? inner : outer;
        pts[i] = centre + r * glm::vec2(std::cos(a), std::sin(a));
    }
    return sdPolygon(p, pts, 10);
}

float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 e = b - a, w = p - a;
    const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
    return glm::length(w - e * t) - halfWidth;
}

glm::vec3 hexColor(uint32_t rgb) {
    return glm::vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f;
}

glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

} // namespace rd::art
