#include "platform/render/procedural/clip_pose.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/animation_player.hpp"

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kLayers = 6;

/// Nose up by `degrees` (the mesh looks along +Z, so that is a turn about -X).
glm::mat4 pitch(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(-degrees), glm::vec3(1, 0, 0)); }
/// A turn about the body's own length.
glm::mat4 roll(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1)); }

} // namespace

ClipPose clipPose(const AnimationPlayer& player, double time) {
    ClipPose pose;
    const float now = static_cast<float>(time);
    // Swimming unless something else says otherwise.
    pose.waveAmplitude = 0.07f;
    pose.wavePhase = now * 7.0f;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, 0.03f * std::sin(now * 3.1f), 0.0f});
    for (int layer = 0; layer < kLayers; ++layer) {
        const std::string_view name = player.playing(layer);
        if (name.empty()) continue;
        float length = 1.0f;
        for (const AnimationClip& c : player.clips())
            if (c.name == name && c.length > 0) length = c.length;
        const float t = std::clamp(player.clipTime(layer) / length, 0.0f, 1.0f);
        if (name == "Diam") {
            pose.waveAmplitude = 0.04f;
            pose.wavePhase = now * 3.0f;
        } else if (name == "Move") {
            pose.waveAmplitude = 0.08f;
            pose.wavePhase = now * 8.0f;
        } else if (name == "Jump") {
            m = m * pitch(32.0f * std::cos(kPi * t));
            pose.waveAmplitude = 0.12f;
            pose.wavePhase = now * 12.0f;
        } else if (name == "DiveStart" || name == "Dive") {
            const float in = name == "DiveStart" ? t : 1.0f;
            m = m * pitch(-22.0f * in) * glm::scale(glm::mat4(1.0f), {1.0f, 1.0f - 0.08f * in, 1.0f});
            pose.waveAmplitude = 0.1f;
            pose.wavePhase = now * 14.0f;
        } else if (name == "Landing") {
            const float s = std::sin(kPi * t);
            m = m * glm::scale(glm::mat4(1.0f), {1.0f + 0.1f * s, 1.0f - 0.16f * s, 1.0f + 0.06f * s});
        } else if (name == "GetHit") {
            m = m * roll(28.0f * std::sin(t * 40.0f) * (1.0f - t));
        } else if (name == "GetSpecial" || name == "GetCombo") {
            m = m * roll(360.0f * t);
        } else if (name == "Win") {
            m = m * pitch(360.0f * t);
        } else if (name == "Die") {
            m = glm::translate(glm::mat4(1.0f), {0.0f, -0.25f * t, 0.0f}) * roll(180.0f * std::min(t * 2.0f, 1.0f));
            pose.waveAmplitude = 0.0f;
        }
    }
    pose.transform = m;
    return pose;
}

} // namespace rd::art
