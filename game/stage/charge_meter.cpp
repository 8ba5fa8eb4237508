/*
 * Polls the PlayerMove on Player in late update and turns its OnDive flag and jumpPower into the
 * gauge's visibility, fill and colour. A missing Player or controller counts as not charging,
 * which hides the gauge and its full mark.
 */
#include "game/stage/charge_meter.hpp"

#include <algorithm>

#include "game/stage/player_move.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void ChargeMeter::describe(ClassBuilder<ChargeMeter>& c) {
    c.field("Player", &ChargeMeter::Player)
        .field("Gauge", &ChargeMeter::Gauge)
        .field("Fill", &ChargeMeter::Fill)
        .field("FullMark", &ChargeMeter::FullMark)
        .field("FillColor", &ChargeMeter::FillColor)
        .field("FullColor", &ChargeMeter::FullColor);
}

// A charge of 1000 gives 0.25 and 4000 gives 1; the clamp keeps charges outside that range within
// 0 to 1.
float ChargeMeter::fillFor(float charge) { return std::clamp(charge / kFullCharge, 0.0f, 1.0f); }

void ChargeMeter::onStart() {
    if (Gauge) Gauge->setActive(false);
    if (FullMark) FullMark->setActive(false);
}

void ChargeMeter::onLateUpdate() {
    const PlayerMove* player = Player ? Player->component<PlayerMove>() : nullptr;
    const bool charging = player && player->OnDive;
    if (Gauge) Gauge->setActive(charging);
    if (!charging) {
        if (FullMark) FullMark->setActive(false);
        return;
    }
    const float fill = fillFor(player->jumpPower);
    // Equality has to count, because the controller cuts the charge back to its cap and does not
    // leave it above.
    const bool full = player->jumpPower >= kFullCharge;
    if (Fill) {
        Fill->setFillAmount(fill);
        Fill->color = full ? FullColor : FillColor;
    }
    if (FullMark) FullMark->setActive(full);
}

} // namespace rd
