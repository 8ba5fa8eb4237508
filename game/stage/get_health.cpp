/*
 * Adds one ring to the counter that PlayerMove shares, so the HUD and the finish see it without a
 * link to the character object. Lives are not changed here: PlayerMove gives those back itself, on
 * the tag "Health".
 */
#include "game/stage/get_health.hpp"

#include "game/progress/saturating.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/player_tag.hpp"
#include "platform/core/template.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void GetHealth::describe(ClassBuilder<GetHealth>& c) {
    c.field("Health", &GetHealth::Health).field("HealthRINGFx", &GetHealth::HealthRINGFx).field("Plus", &GetHealth::Plus);
}

void GetHealth::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    int32_t& RingCount = sharedValue<PlayerMove::Shared>().RingCount;
    RingCount = saturatingAdd(RingCount, 1);
    if (HealthRINGFx) instantiate(*HealthRINGFx, transform().position(), transform().rotation());
    if (Health) destroy(*Health);
}

} // namespace rd
