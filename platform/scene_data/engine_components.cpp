// The engine's own components as scene files name them. Values that the components report when they
// change during play (a text, a fill, a sprite, a button's usability) are set through their init
// functions, so building a scene does not report them as changes.

#include "platform/animation/animation_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

namespace {

void describeRenderer(ClassBuilder<Renderer>& c) {
    c.custom("mesh", FieldKind::Mesh, [](Renderer& r, const FieldValue& v) { r.mesh = v.s; })
        .custom("texture", FieldKind::Texture,
                [](Renderer& r, const FieldValue& v) { r.material().mainTexture = v.s; })
        .custom("color", FieldKind::Color, [](Renderer& r, const FieldValue& v) { r.material().color = v.v; })
        .custom("textureOffset", FieldKind::Vec2,
                [](Renderer& r, const FieldValue& v) { r.material().textureOffset = glm::vec2(v.v); })
        .custom("textureScale", FieldKind::Vec2,
                [](Renderer& r, const FieldValue& v) { r.material().textureScale = glm::vec2(v.v); })
        .property<bool>("enabled", [](Renderer& r, const bool& on) { r.initEnabled(on); });
}

void describeCamera(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("sunColor", &Camera::sunColor)
        .field("sunIntensity", &Camera::sunIntensity)
        .field("ambientIntensity", &Camera::ambientIntensity)
        .field("fogDensity", &Camera::fogDensity)
        .field("fogColor", &Camera::fogColor)
        .field("zoomTrigger", &Camera::zoomTrigger);
}

void describeParticleSystem(ClassBuilder<ParticleSystem>& c) {
    c.field("effect", &ParticleSystem::effect)
        .field("duration", &ParticleSystem::duration)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
}

void describeAnimationPlayer(ClassBuilder<AnimationPlayer>& c) {
    c.custom("clips", FieldKind::ClipList, [](AnimationPlayer& p, const FieldValue& v) {
        for (const AnimationClip& clip : v.clips) p.addClip(clip);
    });
}

void describeAudioSource(ClassBuilder<AudioSource>& c) {
    c.custom("clip", FieldKind::Sound, [](AudioSource& a, const FieldValue& v) { a.clip = v.s; })
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute);
}

void describeUiRect(ClassBuilder<UiRect>& c) {
    c.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("offsetMin", &UiRect::offsetMin)
        .field("offsetMax", &UiRect::offsetMax)
        .field("sortOrder", &UiRect::sortOrder);
}

void describeText(ClassBuilder<Text>& c) {
    c.property<std::string>("text", [](Text& t, const std::string& text) { t.initText(text); })
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .choice<std::string>("align", &Text::align, {{"left", "left"}, {"center", "center"}, {"right", "right"}});
}

void describeFilledImage(ClassBuilder<FilledImage>& c) {
    c.property<float>("fill", [](FilledImage& i, const float& amount) { i.initFill(amount); })
        .choice("method", &FilledImage::method,
                {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial}})
        .custom("sprite", FieldKind::Sprite, [](FilledImage& i, const FieldValue& v) { i.sprite = v.s; })
        .field("color", &FilledImage::color);
}

void describeImage(ClassBuilder<Image>& c) {
    c.custom("sprite", FieldKind::Sprite, [](Image& i, const FieldValue& v) { i.initSprite(v.s); })
        .field("color", &Image::color);
}

void describeButton(ClassBuilder<Button>& c) {
    c.property<bool>("interactable", [](Button& b, const bool& usable) { b.initInteractable(usable); })
        .field("back", &Button::answersBack)
        .field("pause", &Button::answersPause)
        .field("focusOrder", &Button::focusOrder)
        .only("an integer from 1 (the first stop) up", [](const FieldValue& v) { return v.i >= 1; })
        .custom("onClick", FieldKind::Actions, [](Button& b, const FieldValue& v) { b.onClick = v.calls; });
}

void describeScrollBar(ClassBuilder<ScrollBar>& c) {
    c.field("value", &ScrollBar::value).field("size", &ScrollBar::size);
}

void describeRigidBody(ClassBuilder<RigidBody>& c) {
    c.choice("kind", &RigidBody::kind,
             {{"dynamic", BodyKind::Dynamic}, {"kinematic", BodyKind::Kinematic}, {"static", BodyKind::Static}})
        .field("mass", &RigidBody::mass)
        .field("useGravity", &RigidBody::useGravity)
        .field("gravityScale", &RigidBody::gravityScale)
        .field("linearDamping", &RigidBody::linearDamping);
}

void describeCollider(ClassBuilder<Collider>& c) {
    c.choice("shape", &Collider::shape,
             {{"box", ShapeKind::Box}, {"sphere", ShapeKind::Sphere}, {"capsule", ShapeKind::Capsule}})
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .choice<int>("direction", &Collider::direction, {{"x", 0}, {"y", 1}, {"z", 2}});
}

} // namespace

void registerEngineComponents(ClassRegistry& registry) {
    registry.add<Renderer>(describeRenderer);
    registry.add<ParticleSystem>(describeParticleSystem);
    registry.add<Camera>(describeCamera);
    registry.add<AnimationPlayer>(describeAnimationPlayer);
    registry.add<Animator>([](ClassBuilder<Animator>&) {});
    registry.add<AudioSource>(describeAudioSource);
    registry.add<UiRect>(describeUiRect);
    registry.add<Text>(describeText);
    registry.add<FilledImage>(describeFilledImage);
    registry.add<Image>(describeImage);
    registry.add<Button>(describeButton);
    registry.add<ScrollBar>(describeScrollBar);
    registry.add<RigidBody>(describeRigidBody);
    registry.add<Collider>(describeCollider);
}

} // namespace rd
