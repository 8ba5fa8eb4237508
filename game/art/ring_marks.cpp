#include "game/art/ring_marks.hpp"

#include <algorithm>
#include <cmath>

namespace rd::art {

namespace {

const glm::vec4 kMarkColor(1.0f, 1.0f, 1.0f, 1.0f);
const glm::vec4 kRimColor(0.05f, 0.06f, 0.10f, 0.9f);
/// The rim's width, a share of the mark's radius.
constexpr float kRim = 0.22f;

} // namespace

float sdRingMark(RingMark mark, glm::vec2 p, float size) {
    switch (mark) {
    case RingMark::Dot: return sdCircle(p, glm::vec2(0.0f), 0.6f * size);
    case RingMark::Cross: {
        const float arm = 0.62f * size, half = 0.17f * size;
        return std::min(sdSegment(p, {-arm, -arm}, {arm, arm}, half), sdSegment(p, {-arm, arm}, {arm, -arm}, half));
    }
    case RingMark::Star: return sdStar(p, glm::vec2(0.0f), 0.95f * size, 0.42f * size);
    }
    return 1.0f;
}

void paintRingMark(Image& img, RingMark mark, glm::vec2 centre, float size) {
    img.paint(kRimColor, [&](glm::vec2 p) { return sdRingMark(mark, p - centre, size) - kRim * size; });
    img.paint(kMarkColor, [&](glm::vec2 p) { return sdRingMark(mark, p - centre, size); });
}

void paintRingMarksRound(Image& img, RingMark mark, int count, float size, float aroundRing, float aroundTube) {
    // World units per pixel each way: the texture stretches far more round the ring than round the tube.
    const glm::vec2 unit(aroundRing / img.width(), aroundTube / img.height());
    const float pixel = std::min(unit.x, unit.y);
    const float tile = static_cast<float>(img.width()) / count;
    // The tube's front faces v = 0.25 from the top of the image, its back 0.75.
    auto local = [&](glm::vec2 p) {
        const float x = std::fmod(p.x, tile) - tile / 2;
        const float y = std::fmod(p.y, img.height() / 2.0f) - img.height() / 4.0f;
        return glm::vec2(x, y) * unit;
    };
    const float radius = size / 2;
    img.paint(kRimColor, [&](glm::vec2 p) { return (sdRingMark(mark, local(p), radius) - kRim * radius) / pixel; });
    img.paint(kMarkColor, [&](glm::vec2 p) { return sdRingMark(mark, local(p), radius) / pixel; });
}

} // namespace rd::art
