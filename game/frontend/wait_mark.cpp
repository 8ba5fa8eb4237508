#include "game/frontend/wait_mark.hpp"

#include "platform/core/class_registry.hpp"

namespace rd {

void WaitMark::describe(ClassBuilder<WaitMark>& c) { c.field("Mark", &WaitMark::Mark).field("Until", &WaitMark::Until); }

void WaitMark::onStart() { follow(); }

// After everyone's frame step and the sequences, so the mark goes in the frame the awaited object shows.
void WaitMark::onLateUpdate() { follow(); }

void WaitMark::follow() {
    if (Mark) Mark->setActive(!(Until && Until->activeInHierarchy()));
}

} // namespace rd
