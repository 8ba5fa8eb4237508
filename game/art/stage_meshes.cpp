#include "game/art/stage_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/art/mesh_shapes.hpp"

namespace rd::art {

namespace {

/// Stands a mesh made along +X (a lathe's axis) up along +Y.
const glm::mat4 kStandUp = glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(0, 0, 1));
/// Lays a mesh made along +Y (a cylinder's axis) along +X.
const glm::mat4 kLayAlongX = glm::rotate(glm::mat4(1.0f), -kPi / 2, glm::vec3(0, 0, 1));

/// Radius at height `y` of an outline given as (height, radius) points from the bottom up.
float radiusAt(const std::vector<glm::vec2>& outline, float y) {
    if (y <= outline.front().x) return outline.front().y;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        if (y <= outline[i].x) {
            const float t = (y - outline[i - 1].x) / (outline[i].x - outline[i - 1].x);
            return outline[i - 1].y + (outline[i].y - outline[i - 1].y) * t;
        }
    }
    return outline.back().y;
}

struct Band {
    float top; ///< height where the band ends (it starts where the one below ends)
    glm::u8vec4 colour;
};

/// A turned body standing on Y, painted in horizontal bands with sharp edges between them.
void bandedLathe(MeshBuilder& b, const std::vector<glm::vec2>& outline, const std::vector<Band>& bands, int sides) {
    float from = outline.front().x;
    for (const Band& band : bands) {
        std::vector<glm::vec2> profile;
        const int steps = std::max(2, static_cast<int>(std::ceil((band.top - from) / 0.06f)));
        for (int k = 0; k <= steps; ++k) {
            const float y = from + (band.top - from) * static_cast<float>(k) / steps;
            profile.push_back({y, radiusAt(outline, y)});
        }
        MeshBuilder part;
        part.setColor(band.colour);
        part.lathe(profile, sides);
        b.append(part.mesh(), kStandUp);
        from = band.top;
    }
}

/// Foam where something stands in the water: a flat, ragged band round an outline at height `y`, the
/// outline a circle (`squareness` 2) or, as it grows, a rounded rectangle of half sizes `half` (x, z).
void foamAround(MeshBuilder& b, glm::vec2 half, float squareness, float y, float width) {
    constexpr int kSteps = 48;
    b.setColor(rgba(0.86f, 0.96f, 1.0f));
    const uint32_t first = static_cast<uint32_t>(b.mesh().vertices.size());
    for (int k = 0; k <= kSteps; ++k) {
        const float a = 2 * kPi * (k % kSteps) / kSteps, c = std::cos(a), s = std::sin(a);
        const float e = 2.0f / squareness;
        const glm::vec2 in(std::copysign(std::pow(std::abs(c), e), c) * half.x,
                           std::copysign(std::pow(std::abs(s), e), s) * half.y);
        // Ragged: the band's width wanders from one step to the next, the same every time.
        const float ragged = 0.6f + 0.8f * std::fmod(std::abs(std::sin((k % kSteps) * 12.9898f)) * 43758.5453f, 1.0f);
        const glm::vec2 out = in + glm::vec2(c, s) * width * ragged;
        b.vertex({in.x, y, in.y}, {0, 1, 0}, {0, 0});
        b.vertex({out.x, y, out.y}, {0, 1, 0}, {1, 0});
    }
    for (int k = 0; k < kSteps; ++k) {
        const uint32_t i = first + 2 * k;
        b.triangle(i, i + 2, i + 3);
        b.triangle(i, i + 3, i + 1);
    }
}

const glm::u8vec4 kBuoyRed = rgba(0.90f, 0.13f, 0.11f), kBuoyWhite = rgba(0.97f, 0.97f, 0.95f);

MeshData buoyMesh() {
    MeshBuilder b;
    // (height, radius): a round-bellied float whose shoulders narrow to the mast's foot.
    const std::vector<glm::vec2> outline = {{-1.02f, 0.0f},  {-1.0f, 0.46f}, {-0.9f, 0.56f}, {-0.7f, 0.62f},
                                            {-0.4f, 0.63f},  {-0.1f, 0.60f}, {0.15f, 0.53f}, {0.35f, 0.42f},
                                            {0.48f, 0.28f},  {0.53f, 0.0f}};
    bandedLathe(b, outline, {{-0.42f, kBuoyRed}, {-0.06f, kBuoyWhite}, {0.28f, kBuoyRed}, {0.53f, kBuoyWhite}}, 20);
    // A dark rubber fender just above the water line.
    MeshBuilder fender;
    fender.setColor(rgba(0.16f, 0.17f, 0.20f));
    torusArc(fender, 0.62f, 0.075f, 0, 2 * kPi, 32, 8);
    b.append(fender.mesh(), glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, -0.76f, 0.0f}), kPi / 2, glm::vec3(1, 0, 0)));
    foamAround(b, {0.55f, 0.55f}, 2.0f, -0.89f, 0.2f);
    b.setColor(rgba(0.55f, 0.57f, 0.60f));
    b.cylinder({0, 0, 0}, 0.05f, 0.45f, 0.95f, 8);
    sphereAt(b, {0.0f, 1.02f, 0.0f}, 0.14f, kBuoyRed, 12);
    return b.take();
}

constexpr glm::vec3 kIronSize(1.5f, 3.0f, 3.0f);

MeshData ironBlockMesh() {
    MeshBuilder b;
    const glm::vec3 half = kIronSize * 0.5f;
    b.roundedBox(half, 0.1f, 2);
    // Two straps round it, a shade lighter, and rows of rivets along them and under the top edge.
    const float proud = 0.035f;
    b.setColor(rgba(0.80f, 0.82f, 0.86f));
    for (float y : {-0.75f, 0.75f})
        b.box({-half.x - proud, y - 0.12f, -half.z - proud}, {half.x + proud, y + 0.12f, half.z + proud});
    const glm::u8vec4 rivet = rgba(0.95f, 0.95f, 0.97f);
    for (float y : {-0.75f, 0.75f, 1.32f}) {
        const float out = y > 1.0f ? 0.0f : proud;
        for (int k = 0; k <= 8; ++k) {
            const float z = -1.3f + 2.6f * k / 8;
            for (float s : {-1.0f, 1.0f}) sphereAt(b, {s * (half.x + out), y, z}, 0.055f, rivet, 8);
        }
        for (int k = 0; k <= 4; ++k) {
            const float x = -0.58f + 1.16f * k / 4;
            for (float s : {-1.0f, 1.0f}) sphereAt(b, {x, y, s * (half.z + out)}, 0.055f, rivet, 8);
        }
    }
    foamAround(b, {half.x - 0.02f, half.z - 0.02f}, 8.0f, -half.y + 0.01f, 0.18f);
    return fitToUnitCube(b.mesh(), kIronSize);
}

MeshData woodBarrierMesh() {
    MeshBuilder b;
    // Three boards, each a little off true, so the barrier looks put together by hand.
    const float boards[3][4] = {{-1.50f, -0.56f, -1.97f, 2.00f}, {-0.48f, 0.47f, -2.00f, 1.94f}, {0.55f, 1.50f, -1.94f, 1.98f}};
    for (int k = 0; k < 3; ++k) {
        const auto& [y0, y1, z0, z1] = boards[k];
        b.setColor(k == 1 ? rgba(0.92f, 0.90f, 0.88f) : rgba(1, 1, 1));
        grainBox(b, {-0.11f, y0, z0}, {0.11f, y1, z1}, 0.5f, {0.31f * k, 0.37f * k});
    }
    // Upright battens on both faces, darker, nailed to every board.
    for (float side : {-1.0f, 1.0f}) {
        for (float zc : {-1.35f, 1.35f}) {
            b.setColor(rgba(0.72f, 0.66f, 0.60f));
            const float x0 = side > 0 ? 0.11f : -0.2f, x1 = side > 0 ? 0.2f : -0.11f;
            grainBox(b, {x0, -1.42f, zc - 0.17f}, {x1, 1.42f, zc + 0.17f}, 0.5f, {0.5f + zc, 0.2f});
            for (const auto& board : boards) {
                const float mid = (board[0] + board[1]) * 0.5f;
                for (float dy : {-0.2f, 0.2f}) {
                    MeshBuilder nail;
                    nail.setColor(rgba(0.22f, 0.22f, 0.24f));
                    nail.cylinder({0, 0, 0}, 0.035f, 0.0f, 0.025f, 6);
                    glm::mat4 m = glm::translate(glm::mat4(1.0f), {side > 0 ? x1 : x0, mid + dy, zc});
                    if (side < 0) m = glm::rotate(m, kPi, glm::vec3(0, 0, 1));
                    b.append(nail.mesh(), m * kLayAlongX);
                }
            }
        }
    }
    foamAround(b, {0.18f, 1.98f}, 8.0f, -1.49f, 0.24f);
    return b.take();
}

constexpr glm::vec3 kArmSize(0.3f, 6.0f, 0.6f);

MeshData spinnerArmMesh() {
    MeshBuilder b;
    // A beam painted in yellow and black bands from the hub out, red caps at both ends.
    const glm::u8vec4 yellow = rgba(0.98f, 0.80f, 0.10f), black = rgba(0.10f, 0.10f, 0.12f);
    b.setColor(rgba(0.35f, 0.38f, 0.42f));
    grainBox(b, {-0.12f, -0.6f, -0.24f}, {0.12f, 0.6f, 0.24f}, 0.5f);
    // Thin black bands on yellow, so from afar the arm reads yellow, never as brown as the wood.
    constexpr float kFrom = 0.6f, kTo = 2.62f, kBlack = 0.14f;
    constexpr int kYellows = 5;
    const float yellowLength = (kTo - kFrom - (kYellows - 1) * kBlack) / kYellows;
    for (float s : {-1.0f, 1.0f}) {
        float at = kFrom;
        for (int k = 0; k < 2 * kYellows - 1; ++k) {
            const float length = k % 2 ? kBlack : yellowLength;
            b.setColor(k % 2 ? black : yellow);
            const float a = at, c = at + length;
            grainBox(b, {-0.12f, s > 0 ? a : -c, -0.24f}, {0.12f, s > 0 ? c : -a, 0.24f}, 0.5f);
            at = c;
        }
        MeshBuilder cap;
        cap.setColor(rgba(0.88f, 0.16f, 0.12f));
        cap.roundedBox({0.15f, 0.19f, 0.3f}, 0.07f, 2);
        b.append(cap.mesh(), glm::translate(glm::mat4(1.0f), {0.0f, s * 2.81f, 0.0f}));
    }
    return fitToUnitCube(b.mesh(), kArmSize);
}

MeshData spinnerHubMesh() {
    MeshBuilder b;
    MeshBuilder drum;
    drum.setColor(rgba(0.98f, 0.78f, 0.10f));
    drum.cylinder({0, 0, 0}, 0.55f, -0.45f, 0.45f, 20);
    b.append(drum.mesh(), kLayAlongX);
    // The nose toward the coming character, and the bolts that turn with it.
    MeshBuilder nose;
    nose.setColor(rgba(0.30f, 0.33f, 0.38f));
    nose.lathe({{0.44f, 0.0f}, {0.45f, 0.5f}, {0.58f, 0.44f}, {0.68f, 0.28f}, {0.73f, 0.0f}}, 20);
    b.append(nose.mesh(), glm::mat4(1.0f));
    for (int k = 0; k < 6; ++k) {
        const float a = 2 * kPi * k / 6;
        sphereAt(b, {0.6f, 0.3f * std::cos(a), 0.3f * std::sin(a)}, 0.055f, rgba(0.88f, 0.88f, 0.90f), 8);
    }
    return b.take();
}

MeshData laneRopeMesh() {
    // One float, lathed along X; copies of it in three colours strung along both lines.
    auto floatOf = [](glm::u8vec4 colour) {
        MeshBuilder f;
        f.setColor(colour);
        f.lathe({{-0.17f, 0.0f}, {-0.12f, 0.11f}, {0.0f, 0.16f}, {0.12f, 0.11f}, {0.17f, 0.0f}}, 6);
        return f.take();
    };
    const MeshData white = floatOf(rgba(0.97f, 0.97f, 0.97f)), blue = floatOf(rgba(0.16f, 0.44f, 0.92f)),
                   yellow = floatOf(rgba(1.0f, 0.82f, 0.16f));
    constexpr float kFrom = -38.0f, kTo = 38.0f, kStep = 0.4f;
    const int count = static_cast<int>((kTo - kFrom) / kStep) + 1;
    MeshBuilder b;
    for (float z : {-1.7f, 1.7f}) {
        for (int k = 0; k < count; ++k) {
            const MeshData& f = k < 4 || k >= count - 4 ? yellow : ((k / 4) % 2 ? blue : white);
            b.append(f, glm::translate(glm::mat4(1.0f), {kFrom + kStep * k, 0.0f, z}));
        }
    }
    return b.take();
}

} // namespace

void registerStageMeshes(ArtBook& book) {
    book.mesh("buoy", buoyMesh)
        .mesh("iron_block", ironBlockMesh)
        .mesh("wood_barrier", woodBarrierMesh)
        .mesh("spinner_arm", spinnerArmMesh)
        .mesh("spinner_hub", spinnerHubMesh)
        .mesh("lane_rope", laneRopeMesh);
}

} // namespace rd::art
