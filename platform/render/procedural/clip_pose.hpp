#pragma once
// ClipPose: how an animated object's body moves for the clips its animation player is playing, since
// the clips carry names and lengths but no keyframes. The poses themselves are the game's (registered
// by clip name in an ArtBook); this only walks the playing layers and applies them in layer order.

#include <glm/glm.hpp>

namespace rd {
class AnimationPlayer;
}

namespace rd::art {

class ArtBook;

struct ClipPose {
    glm::mat4 transform{1.0f};   ///< applied in the mesh's own space, before its object's placement
    float waveAmplitude = 0.0f;  ///< world units of the tail's swing (the mesh shader's wave)
    float wavePhase = 0.0f;      ///< radians
};

/// The pose at scaled time `time` (seconds since launch) for what `player` plays now: the book's rest
/// pose, then the pose of each playing clip from layer 0 up. Clips the book has no pose for change nothing.
ClipPose clipPose(const ArtBook& book, const AnimationPlayer& player, double time);

} // namespace rd::art
