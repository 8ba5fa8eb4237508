/*
 * Moves the ring counter that PlayerMove shares up or down by one, then puts an effect in the
 * ring's place. Runs of green rings are not tracked here: PlayerMove counts them from the tags it
 * touches.
 */
#include "game/stage/get_ring.hpp"

#include "game/progress/saturating.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/player_tag.hpp"
#include "platform/core/template.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void GetRing::describe(ClassBuilder<GetRing>& c) {
    c.field("RING", &GetRing::RING)
        .field("greenRINGFx", &GetRing::greenRINGFx)
        .field("RedRINGFx", &GetRing::RedRINGFx)
        .field("Plus", &GetRing::Plus)
        .field("green", &GetRing::green);
}

void GetRing::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    int32_t& RingCount = sharedValue<PlayerMove::Shared>().RingCount;
    const Template* effect;
    if (green) {
        RingCount = saturatingAdd(RingCount, 1);
        effect = greenRINGFx;
    } else {
        // With a count of 0 this leaves -1, which PlayerMove::onUpdate raises back to 0.
        RingCount = saturatingAdd(RingCount, -1);
        effect = RedRINGFx;
    }
    if (effect) instantiate(*effect, transform().position(), transform().rotation());
    if (RING) destroy(*RING);
}

} // namespace rd
