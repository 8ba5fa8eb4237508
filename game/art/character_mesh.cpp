#include "game/art/character_mesh.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kNose = -1.15f;
constexpr float kTail = 0.90f;
constexpr float kRadius = 0.44f;
constexpr float kDepth = 0.86f; ///< the cross-section is narrower than it is tall

float bodyLengthFraction(float x) { return (x - kNose) / (kTail - kNose); }

/// The gentle arch of the back: the body's centre line rises a little behind the head.
float spineLift(float x) {
    const float t = std::clamp(bodyLengthFraction(x), 0.0f, 1.0f);
    return 0.05f * std::sin(kPi * t) - 0.04f * t;
}

void sphere(MeshBuilder& b, glm::vec3 centre, float r, glm::vec2 uv) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= 10; ++i) {
        const float a = kPi - kPi * static_cast<float>(i) / 10;
        profile.push_back({r * std::cos(a), r * std::sin(a)});
    }
    MeshBuilder s;
    s.lathe(profile, 16);
    for (Vertex& v : s.mesh().vertices) v.uv = uv;
    b.append(s.mesh(), glm::translate(glm::mat4(1.0f), centre));
}

void fin(MeshBuilder& b, const std::vector<glm::vec2>& outline, float thickness, float v, const glm::mat4& place) {
    MeshBuilder f;
    // u follows the fin's x along the body; v is fixed so the fin takes one band of the skin.
    f.extrude(outline, thickness, {1.0f / 2.4f, 0.0f}, {-kNose / 2.4f, v});
    for (Vertex& vert : f.mesh().vertices) vert.uv.x = std::clamp(vert.uv.x, 0.0f, 0.96f);
    b.append(f.mesh(), place);
}

} // namespace

float characterRadiusAt(float x) {
    const float t = bodyLengthFraction(x);
    if (t <= 0 || t >= 1) return 0;
    // Blunt round head, full chest, long taper to the tail; the peak is normalised to kRadius.
    auto shape = [](float s) { return std::pow(s, 0.5f) * std::pow(1 - s, 1.15f); };
    const float peakAt = 0.5f / (0.5f + 1.15f);
    return kRadius * shape(t) / shape(peakAt);
}

MeshData makeCharacterMesh() {
    MeshBuilder b;

    std::vector<glm::vec2> profile;
    constexpr int kRings = 44;
    for (int i = 0; i <= kRings; ++i) {
        // Rings crowd at both ends, where the outline bends most.
        const float s = static_cast<float>(i) / kRings;
        const float t = 0.5f - 0.5f * std::cos(kPi * s);
        const float x = kNose + t * (kTail - kNose);
        profile.push_back({x, characterRadiusAt(x)});
    }
    b.lathe(profile, 36, 1.0f, kDepth);
    for (Vertex& v : b.mesh().vertices) {
        v.uv.x *= 0.96f; // the last strip of the skin is the eyes' corner
        v.position.y += spineLift(v.position.x);
        // A flatter belly: the lower half of the cross-section is a little shallower.
        if (v.position.y < spineLift(v.position.x)) v.position.y -= 0.08f * (v.position.y - spineLift(v.position.x));
    }

    const float topAt = [] {
        const float x = 0.1f;
        return characterRadiusAt(x) + spineLift(x);
    }();
    // Dorsal fin, swept back.
    fin(b, {{-0.12f, -0.06f}, {0.42f, -0.06f}, {0.44f, 0.08f}, {0.47f, 0.26f}, {0.52f, 0.40f}, {0.30f, 0.30f}, {0.08f, 0.14f}},
        0.07f, 0.5f, glm::translate(glm::mat4(1.0f), {0.0f, topAt - 0.02f, 0.0f}));

    // Forked tail fin, upright so the side view shows it whole.
    const float tailY = spineLift(kTail);
    const glm::mat4 tail = glm::translate(glm::mat4(1.0f), {0.0f, tailY, 0.0f});
    fin(b, {{0.66f, -0.03f}, {1.12f, -0.01f}, {1.28f, 0.22f}, {1.36f, 0.50f}, {1.10f, 0.32f}, {0.70f, 0.10f}}, 0.06f, 0.5f,
        tail);
    fin(b, {{0.66f, 0.03f}, {0.70f, -0.10f}, {1.06f, -0.30f}, {1.32f, -0.44f}, {1.24f, -0.18f}, {1.12f, 0.01f}}, 0.06f, 0.5f,
        tail);

    // Side fins, angled out and down; the one at -Z faces the stage camera.
    const std::vector<glm::vec2> side = {{-0.14f, 0.0f}, {-0.04f, -0.20f}, {0.16f, -0.38f}, {0.22f, -0.24f}, {0.16f, 0.0f}};
    for (float s : {-1.0f, 1.0f}) {
        const float x = -0.38f;
        const float r = characterRadiusAt(x);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, spineLift(x) - 0.35f * r, s * r * kDepth * 0.8f});
        m = glm::rotate(m, glm::radians(-s * 55.0f), glm::vec3(1, 0, 0));
        fin(b, side, 0.05f, 0.42f, m);
    }

    // Eyes: white with a dark pupil looking forward, one on each side of the head.
    for (float s : {-1.0f, 1.0f}) {
        const float x = -0.80f;
        const float r = characterRadiusAt(x);
        const float a = 0.35f; // above the side line
        const glm::vec3 onSurface(x, spineLift(x) + std::sin(a) * r, s * std::cos(a) * r * kDepth);
        const glm::vec3 out = glm::normalize(glm::vec3(-0.25f, std::sin(a), s * std::cos(a)));
        sphere(b, onSurface - out * 0.03f, 0.095f, kEyeWhiteUv);
        sphere(b, onSurface + out * 0.045f + glm::vec3(-0.025f, 0.0f, 0.0f), 0.055f, kEyePupilUv);
    }
    // Modelled nose toward -X; turned to look along +Z, the way objects face.
    MeshBuilder turned;
    turned.append(b.mesh(), glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(0, 1, 0)));
    return turned.take();
}

} // namespace rd::art
