#pragma once
// CameraView: the view the world is drawn from this frame. The first active object with a Camera
// component gives it; without one, an active object named "Camera" or "Main Camera" is used with a
// Camera's defaults; without that either, a scene that has renderers is seen from the stage camera's
// usual place (0, 0, -10) facing +Z. The Animator trigger a Camera names as its `zoomTrigger` narrows
// the view for a moment and widens it back, unless the player asked for reduced motion.
//
// Right-handed, looking along the object's forward (+Z) with its up (+Y): +X is on the left of the
// picture, so a character swimming toward -X crosses the screen from left to right.
//
// The field of view is vertical for windows as wide as 16:9 or wider. A narrower window (a phone held
// upright) keeps the width of view a 16:9 window has, up to a vertical angle of kTallestView, so the
// stage around the character stays in the picture instead of being cut to a slit.

#include <glm/glm.hpp>

namespace rd {
class Engine;

struct CameraView {
    bool found = false;          ///< false: the scene has nothing to see in 3D
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.55f, 0.80f, 0.97f, 1.0f};
    glm::vec4 sunColor{0.98f, 0.94f, 0.86f, 1.0f};
    float sunIntensity = 0.78f;
    float ambientIntensity = 0.55f;
    float fogDensity = 1.0f / 260.0f;
    glm::vec4 fogColor{0.0f}; ///< alpha 0: the horizon's colour
    float fieldOfView = 60.0f;   ///< degrees, after the zoom
};

inline constexpr float kWidestAspect = 16.0f / 9.0f;
inline constexpr float kTallestView = 110.0f; ///< degrees

/// Seconds a zoom kick lasts and how much it narrows the view at its deepest.
inline constexpr float kZoomSeconds = 1.2f;
inline constexpr float kZoomDepth = 0.18f;

/// The view for a window of this aspect (width / height).
CameraView cameraView(Engine& engine, float aspect);

} // namespace rd
