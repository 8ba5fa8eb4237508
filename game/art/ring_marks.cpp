#include "game/art/ring_marks.hpp"

#include <cmath>

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;
/// The white shape's reach within the rim's.
constexpr float kInner = 0.8f;
constexpr uint32_t kMarkColor = 0xffffff;
constexpr uint32_t kRimColor = 0x0d1020;

glm::u8vec4 rgba(uint32_t rgb) { return glm::u8vec4(glm::vec3(hexColor(rgb)) * 255.0f + 0.5f, 255); }

std::vector<glm::vec2> scaled(std::vector<glm::vec2> points, float by) {
    for (glm::vec2& p : points) p *= by;
    return points;
}

} // namespace

std::vector<glm::vec2> ringMarkOutline(RingMark mark, float radius) {
    std::vector<glm::vec2> out;
    switch (mark) {
    case RingMark::Dot:
        for (int i = 0; i < 32; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 32;
            out.push_back(0.75f * radius * glm::vec2(std::cos(a), std::sin(a)));
        }
        break;
    case RingMark::Star:
        // Five points, one straight up.
        for (int i = 0; i < 10; ++i) {
            const float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 10;
            out.push_back((i % 2 ? 0.42f : 1.0f) * radius * glm::vec2(std::cos(a), std::sin(a)));
        }
        break;
    case RingMark::Cross: {
        // A plus of arms `reach` long and 2 `half` wide, turned an eighth of a turn into an X.
        const float reach = 0.68f * radius, half = 0.24f * radius;
        const glm::vec2 plus[] = {{reach, -half}, {reach, half},   {half, half},     {half, reach},
                                  {-half, reach}, {-half, half},   {-reach, half},   {-reach, -half},
                                  {-half, -half}, {-half, -reach}, {half, -reach},   {half, -half}};
        const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
        for (glm::vec2 p : plus) out.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
        break;
    }
    }
    return out;
}

MeshData ringMarkMesh(RingMark mark, float radius) {
    MeshBuilder b;
    const std::vector<glm::vec2> rim = ringMarkOutline(mark, radius);
    b.setColor(rgba(kRimColor));
    b.extrude(rim, 0.05f * radius);
    // Thicker than the rim, so the white stands out of it on both faces.
    b.setColor(rgba(kMarkColor));
    b.extrude(scaled(rim, kInner), 0.12f * radius);
    return b.take();
}

void paintRingMark(Image& img, RingMark mark, glm::vec2 centre, float radius) {
    // Pixels run down the image: the outline is flipped so the star still points up.
    std::vector<glm::vec2> rim = ringMarkOutline(mark, radius);
    for (glm::vec2& p : rim) p = centre + glm::vec2(p.x, -p.y);
    std::vector<glm::vec2> inner = rim;
    for (glm::vec2& p : inner) p = centre + (p - centre) * kInner;
    img.paint(glm::vec4(hexColor(kRimColor), 0.9f),
              [&](glm::vec2 p) { return sdPolygon(p, rim.data(), static_cast<int>(rim.size())); });
    img.paint(glm::vec4(hexColor(kMarkColor), 1.0f),
              [&](glm::vec2 p) { return sdPolygon(p, inner.data(), static_cast<int>(inner.size())); });
}

} // namespace rd::art
