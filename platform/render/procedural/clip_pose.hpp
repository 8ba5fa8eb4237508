#pragma once
// ClipPose: how the character's body moves for the clips its animation player is playing, since the
// clips carry names and lengths but no keyframes. Swimming waves the tail; "Jump" arcs the nose up then
// down, "DiveStart" and "Dive" point it down, "Landing" squashes, "GetHit" shakes, "GetSpecial" and
// "GetCombo" roll, "Win" somersaults, "Die" turns belly up. Clips of other names change nothing.

#include <glm/glm.hpp>

namespace rd {
class AnimationPlayer;
}

namespace rd::art {

struct ClipPose {
    glm::mat4 transform{1.0f};   ///< applied in the mesh's own space, before its object's placement
    float waveAmplitude = 0.0f;  ///< world units of the tail's swing (the mesh shader's wave)
    float wavePhase = 0.0f;      ///< radians
};

/// The pose at scaled time `time` (seconds since launch) for what `player` plays now.
ClipPose clipPose(const AnimationPlayer& player, double time);

} // namespace rd::art
