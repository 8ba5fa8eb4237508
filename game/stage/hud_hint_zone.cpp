/*
 * Switches Hint on when the character enters the trigger and off when it leaves; other objects are
 * ignored, and an unset Hint makes both handlers do nothing.
 */
#include "game/stage/hud_hint_zone.hpp"

#include "game/stage/player_tag.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void HudHintZone::describe(ClassBuilder<HudHintZone>& c) { c.field("Hint", &HudHintZone::Hint); }

void HudHintZone::onTriggerEnter(Object& other) {
    if (Hint && isPlayer(other)) Hint->setActive(true);
}

void HudHintZone::onTriggerExit(Object& other) {
    if (Hint && isPlayer(other)) Hint->setActive(false);
}

} // namespace rd
