/*
 * Starts from the book's rest pose and hands that one pose to each playing layer's recipe in turn,
 * so a higher layer works on what the lower ones left.
 */
#include "platform/render/procedural/clip_pose.hpp"

#include <algorithm>
#include <string_view>

#include "platform/animation/animation_player.hpp"
#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

namespace {

constexpr int kLayers = 6;

} // namespace

ClipPose clipPose(const ArtBook& book, const AnimationPlayer& player, double time) {
    const float now = static_cast<float>(time);
    ClipPose pose = book.restPose(now);
    for (int layer = 0; layer < kLayers; ++layer) {
        const std::string_view name = player.playing(layer);
        if (name.empty()) continue;
        const ArtBook::PoseRecipe* recipe = book.pose(name);
        if (!recipe) continue;
        float length = 1.0f;
        for (const AnimationClip& c : player.clips())
            if (c.name == name && c.length > 0) length = c.length;
        // Clip time 0.5 in a clip 2 long gives t = 0.25; past the end t holds at 1.
        const float t = std::clamp(player.clipTime(layer) / length, 0.0f, 1.0f);
        (*recipe)(t, now, pose);
    }
    return pose;
}

} // namespace rd::art
