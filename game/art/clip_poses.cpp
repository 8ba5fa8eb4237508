#include "game/art/clip_poses.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;
/// How far below its swimming line the body goes while diving, world units.
constexpr float kDiveDepth = 0.7f;
/// Share of a celebration clip by which its roll is done and the body is upright again.
constexpr float kRollShare = 0.5f;
/// How high the body hops during a celebration roll, world units.
constexpr float kRollHop = 0.45f;

/// Nose up by `degrees` (the mesh looks along +Z, so that is a turn about -X).
glm::mat4 pitch(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(-degrees), glm::vec3(1, 0, 0)); }
/// A turn about the body's own length.
glm::mat4 roll(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1)); }

/// Swimming unless a clip says otherwise: the tail waves and the body bobs.
ClipPose swimming(float now) {
    ClipPose pose;
    pose.waveAmplitude = 0.07f;
    pose.wavePhase = now * 7.0f;
    pose.transform = glm::translate(glm::mat4(1.0f), {0.0f, 0.03f * std::sin(now * 3.1f), 0.0f});
    return pose;
}

void diam(float, float now, ClipPose& pose) {
    pose.waveAmplitude = 0.04f;
    pose.wavePhase = now * 3.0f;
}

void move(float, float now, ClipPose& pose) {
    pose.waveAmplitude = 0.08f;
    pose.wavePhase = now * 8.0f;
}

void jump(float t, float now, ClipPose& pose) {
    pose.transform = pose.transform * pitch(32.0f * std::cos(kPi * t));
    pose.waveAmplitude = 0.12f;
    pose.wavePhase = now * 12.0f;
}

/// Going under to charge: the body sinks below the surface nose first and the tail beats hard, so a
/// held press reads as a dive from any distance. `in` runs from 0 (at the surface) to 1 (under).
void dive(float in, float now, ClipPose& pose) {
    pose.transform = glm::translate(glm::mat4(1.0f), {0.0f, -kDiveDepth * in, 0.0f}) * pose.transform * pitch(-34.0f * in) *
                     glm::scale(glm::mat4(1.0f), {1.0f, 1.0f - 0.1f * in, 1.0f});
    pose.waveAmplitude = 0.1f;
    pose.wavePhase = now * 14.0f;
}

void landing(float t, float, ClipPose& pose) {
    const float s = std::sin(kPi * t);
    pose.transform = pose.transform * glm::scale(glm::mat4(1.0f), {1.0f + 0.1f * s, 1.0f - 0.16f * s, 1.0f + 0.06f * s});
}

void getHit(float t, float, ClipPose& pose) { pose.transform = pose.transform * roll(28.0f * std::sin(t * 40.0f) * (1.0f - t)); }

/// A celebration: one barrel roll about the body's length with a hop, fast at first and easing out so
/// the body is upright again by `kRollShare` of the clip, then a happy tail wag. The roll is done early
/// because a landing replaces the clip and the slow motion that comes with a combo stretches it: a roll
/// spread over the whole clip would still be belly up, sinking, when the body meets the water.
void celebrate(float t, float now, ClipPose& pose) {
    const float u = std::min(t / kRollShare, 1.0f);
    const float eased = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
    const float hop = kRollHop * std::sin(kPi * u);
    pose.transform = glm::translate(glm::mat4(1.0f), {0.0f, hop, 0.0f}) * pose.transform * roll(360.0f * eased);
    pose.waveAmplitude = 0.12f;
    pose.wavePhase = now * 16.0f;
}

void win(float t, float, ClipPose& pose) { pose.transform = pose.transform * pitch(360.0f * t); }

void die(float t, float, ClipPose& pose) {
    pose.transform = glm::translate(glm::mat4(1.0f), {0.0f, -0.25f * t, 0.0f}) * roll(180.0f * std::min(t * 2.0f, 1.0f));
    pose.waveAmplitude = 0.0f;
}

} // namespace

void registerClipPoses(ArtBook& book) {
    book.restPose(swimming)
        .pose("Diam", diam)
        .pose("Move", move)
        .pose("Jump", jump)
        .pose("DiveStart", dive)
        .pose("Dive", [](float, float now, ClipPose& pose) { dive(1.0f, now, pose); })
        .pose("Landing", landing)
        .pose("GetHit", getHit)
        .pose("GetSpecial", celebrate)
        .pose("GetCombo", celebrate)
        .pose("Win", win)
        .pose("Die", die);
}

} // namespace rd::art
