#include "game/results/share_run.hpp"

#include "game/results/run_desk.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void ShareRun::describe(ClassBuilder<ShareRun>& c) {
    c.field("Button", &ShareRun::Button).field("With", &ShareRun::With).action("Share", &ShareRun::Share);
}

void ShareRun::onStart() { follow(); }

// After the frame's sequences, so the button comes in the frame the one it goes with does.
void ShareRun::onLateUpdate() { follow(); }

void ShareRun::follow() {
    if (!Button) return;
    const RunDesk* desk = sharedValue<RunDesk::Slot>().desk;
    Button->setActive(desk && desk->canShare() && (!With || With->activeInHierarchy()));
}

void ShareRun::Share() {
    if (RunDesk* desk = sharedValue<RunDesk::Slot>().desk; desk && desk->canShare()) desk->share();
}

} // namespace rd
