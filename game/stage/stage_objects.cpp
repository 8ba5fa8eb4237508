/*
 * Lets stage objects react when the character enters or leaves their triggers, and spins others
 * frame by frame. The trigger handlers first drop any collider without the character's tag.
 * Pickups then change the ring count they share through PlayerMove, spawn an effect at their own
 * place and destroy the picked object. Wood is hidden at once, but its particles and final
 * switch-off run in a timed sequence. The describe functions tie field names to members, so a
 * renamed string no longer matches data that uses the old name.
 */
#include "game/stage/stage_objects.hpp"

#include "game/progress/saturating.hpp"
#include "game/stage/player_move.hpp"
#include "platform/core/template.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_data/class_registry.hpp"

namespace rd {

namespace {
bool isPlayer(const Object& o) { return o.tag() == "Player"; }
} // namespace

void GetRing::describe(ClassBuilder<GetRing>& c) {
    c.field("RING", &GetRing::RING)
        .field("greenRINGFx", &GetRing::greenRINGFx)
        .field("RedRINGFx", &GetRing::RedRINGFx)
        .field("Plus", &GetRing::Plus)
        .field("green", &GetRing::green);
}

// A green ring adds 1 to the count and any other takes 1 away. Both branches choose an effect,
// which may be null; then the count still changes and RING still goes, just without an effect.
void GetRing::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    const Template* effect;
    if (green) {
        PlayerMove::RingCount = saturatingAdd(PlayerMove::RingCount, 1);
        effect = greenRINGFx;
    } else {
        PlayerMove::RingCount = saturatingAdd(PlayerMove::RingCount, -1);
        effect = RedRINGFx;
    }
    if (effect) instantiate(*effect, transform().position(), transform().rotation());
    if (RING) destroy(*RING);
}

void GetHealth::describe(ClassBuilder<GetHealth>& c) {
    c.field("Health", &GetHealth::Health).field("HealthRINGFx", &GetHealth::HealthRINGFx).field("Plus", &GetHealth::Plus);
}

void GetHealth::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    // This pickup also pays in rings: it raises the same count that GetRing changes.
    PlayerMove::RingCount = saturatingAdd(PlayerMove::RingCount, 1);
    if (HealthRINGFx) instantiate(*HealthRINGFx, transform().position(), transform().rotation());
    if (Health) destroy(*Health);
}

void Kayu::describe(ClassBuilder<Kayu>& c) { c.field("WoodParticle", &Kayu::WoodParticle).field("Wood", &Kayu::Wood); }

void Kayu::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    if (Wood) {
        // Only the drawing stops here; the Wood object itself stays active until WoodPar switches
        // it off 5 s later.
        if (Renderer* r = Wood->component<Renderer>()) r->setEnabled(false);
    }
    startSequence(WoodPar());
}

Sequence Kayu::WoodPar() {
    if (WoodParticle) WoodParticle->setActive(true);
    co_await waitSeconds(5);
    // Both references are tested again after the wait instead of relying on the test made 5 s
    // earlier.
    if (WoodParticle) WoodParticle->setActive(false);
    if (Wood) Wood->setActive(false);
}

void TraningBOX::describe(ClassBuilder<TraningBOX>& c) {
    c.field("Box", &TraningBOX::Box).field("TextTraning", &TraningBOX::TextTraning);
}

// The box and the text are handled apart, so a zone with only one of them, or a box without a
// renderer, still works.
void TraningBOX::paint(glm::vec4 color) {
    if (Box) {
        if (Renderer* r = Box->component<Renderer>()) r->setColor(color);
    }
    if (TextTraning) TextTraning->color = color;
}

void TraningBOX::onTriggerEnter(Object& other) {
    if (isPlayer(other)) paint({0, 1, 0, 1});
}

void TraningBOX::onTriggerExit(Object& other) {
    // Leaving paints plain white, not whatever colours the box and text had before the character
    // came in.
    if (isPlayer(other)) paint({1, 1, 1, 1});
}

void AutoRotate::describe(ClassBuilder<AutoRotate>& c) { c.field("xspeed", &AutoRotate::xspeed); }

void AutoRotate::onUpdate() {
    // Scaling by the frame's time keeps the speed the same at any frame rate: an xspeed of 90 and
    // a frame of 0.02 s give a turn of 1.8 about x.
    transform().rotate({xspeed * static_cast<float>(time().deltaTime()), 0, 0});
}

} // namespace rd
