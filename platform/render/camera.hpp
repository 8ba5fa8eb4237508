#pragma once
// Camera: where the drawing hosts look from. It looks along its object's forward (+Z) with its object's
// up (+Y) and draws right-handed: +X lies to the left of the view, so a stage camera at z = -10 facing +Z
// sees a character that swims toward -X cross the screen from left to right. The headless host keeps it
// as state.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/object.hpp"

namespace rd {

class Camera : public Component {
public:
    static constexpr std::string_view kClassName = "Camera";
    std::string_view className() const override { return "Camera"; }

    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClip = 0.3f;     ///< world units
    float farClip = 1000.0f;   ///< world units
    glm::vec4 clearColor{0.55f, 0.80f, 0.97f, 1.0f}; ///< RGBA, 0..1: the sky behind everything drawn
    /// The light of the scene: the sun's colour (RGB, 0..1) and strength, and how strongly the sky lights
    /// what the sun does not reach.
    glm::vec4 sunColor{0.98f, 0.94f, 0.86f, 1.0f};
    float sunIntensity = 0.78f;
    float ambientIntensity = 0.55f;
    /// Fog: how thick (1 / world units; 0 for none) and its colour (alpha 0: the sky's horizon colour).
    float fogDensity = 1.0f / 260.0f;
    glm::vec4 fogColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The Animator trigger on this camera's object that narrows the view for a moment and widens it
    /// back (a zoom kick, kZoomSeconds long); empty: no trigger does.
    std::string zoomTrigger;
};

} // namespace rd
