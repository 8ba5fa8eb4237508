/*
 * Reacts to the character's touch in two steps: the plank stops being drawn at once, and the
 * WoodPar sequence then handles the splinters and the final removal.
 */
#include "game/stage/kayu.hpp"

#include "game/stage/player_tag.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void Kayu::describe(ClassBuilder<Kayu>& c) { c.field("WoodParticle", &Kayu::WoodParticle).field("Wood", &Kayu::Wood); }

void Kayu::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    if (Wood) {
        // Only the drawing stops here; Wood stays an active object until WoodPar has finished its
        // wait.
        if (Renderer* r = Wood->component<Renderer>()) r->setEnabled(false);
    }
    startSequence(WoodPar());
}

Sequence Kayu::WoodPar() {
    if (WoodParticle) WoodParticle->setActive(true);
    co_await waitSeconds(5);
    if (WoodParticle) WoodParticle->setActive(false);
    if (Wood) Wood->setActive(false);
}

} // namespace rd
