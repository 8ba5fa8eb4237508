/*
 * Builds the view and projection for a frame from the scene's camera object, or from a fixed eye
 * point when there is something to draw but no camera. Settings come from the Camera component or,
 * failing that, from a default one. The field of view is settled in order: the zoom kick first,
 * then the widening for narrow screens, then the projection.
 */
#include "platform/render/camera_view.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/animation_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/player_settings.hpp"

namespace rd {

namespace {

constexpr float kPi = 3.14159265358979f;

// A Camera component on any receiving object wins over a name match. On a name match `settings`
// stays null, and the caller falls back to defaults.
Object* findCamera(Engine& engine, const Camera*& settings) {
    for (const auto& o : engine.objects()) {
        if (!engine.receives(*o)) continue;
        if (const Camera* c = o->component<Camera>()) {
            settings = c;
            return o.get();
        }
    }
    for (const auto& o : engine.objects())
        if (engine.receives(*o) && (o->name() == "Camera" || o->name() == "Main Camera")) return o.get();
    return nullptr;
}

bool hasWorld(Engine& engine) {
    for (const auto& o : engine.objects())
        if (engine.receives(*o) && (o->component<Renderer>() || o->component<ParticleSystem>())) return true;
    return false;
}

} // namespace

CameraView cameraView(Engine& engine, float aspect) {
    CameraView v;
    const Camera* settings = nullptr;
    Object* camera = findCamera(engine, settings);
    const Camera defaults;
    if (!settings) settings = &defaults;
    glm::vec3 up(0, 1, 0);
    if (camera) {
        v.eye = camera->transform().position();
        v.forward = camera->transform().forward();
        up = camera->transform().up();
    } else if (hasWorld(engine)) {
        v.eye = glm::vec3(0, 0, -10);
    } else {
        // Nothing to look at: returns before `found` is set.
        return v;
    }
    v.found = true;
    v.clearColor = settings->clearColor;
    v.sunColor = settings->sunColor;
    v.sunIntensity = settings->sunIntensity;
    v.ambientIntensity = settings->ambientIntensity;
    v.fogDensity = settings->fogDensity;
    v.fogColor = settings->fogColor;
    float fov = settings->fieldOfView;
    // Reduced motion keeps the trigger (the game's rules fire it) but not the kick it gives the view.
    if (camera && !settings->zoomTrigger.empty() && !engine.playerSettings().reducedMotion()) {
        if (const Animator* a = camera->component<Animator>()) {
            // Only the latest trigger counts. The sine narrows the view most, by kZoomDepth,
            // halfway through kZoomSeconds and returns to zero at the end, so there is no jump.
            if (!a->triggers().empty() && a->triggers().back() == settings->zoomTrigger && a->sinceTrigger() < kZoomSeconds)
                fov *= 1.0f - kZoomDepth * std::sin(kPi * a->sinceTrigger() / kZoomSeconds);
        }
    }
    // Keeps the division below away from zero.
    aspect = aspect > 0 ? aspect : 1.0f;
    if (aspect < kWidestAspect) {
        // Holds the horizontal width seen at kWidestAspect by growing the vertical angle: at half
        // that aspect, 60 degrees becomes about 98 before the cap. The max() keeps a camera
        // already taller than kTallestView from being narrowed.
        const float halfWidth = std::tan(glm::radians(fov) / 2) * kWidestAspect;
        fov = std::min(glm::degrees(2 * std::atan(halfWidth / aspect)), std::max(fov, kTallestView));
    }
    v.fieldOfView = fov;
    v.view = glm::lookAtRH(v.eye, v.eye + v.forward, up);
    v.projection = glm::perspectiveRH_NO(glm::radians(fov), aspect, settings->nearClip, settings->farClip);
    return v;
}

} // namespace rd
