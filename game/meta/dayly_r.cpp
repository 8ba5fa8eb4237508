/*
 * Waits Time seconds once at start, then swaps the opening text and the fade for the wheel.
 */
#include "game/meta/dayly_r.hpp"

#include "platform/core/class_registry.hpp"

namespace rd {

void DaylyR::describe(ClassBuilder<DaylyR>& c) {
    c.field("OpText", &DaylyR::OpText).field("Rulet", &DaylyR::Rulet).field("fADEIN", &DaylyR::fADEIN).field("Time", &DaylyR::Time);
}

void DaylyR::onStart() { startSequence(FinishNow()); }

Sequence DaylyR::FinishNow() {
    co_await waitSeconds(Time);
    // A reference left unset is skipped and the others still switch.
    if (OpText) OpText->setActive(false);
    if (Rulet) Rulet->setActive(true);
    if (fADEIN) fADEIN->setActive(false);
}

} // namespace rd
