#include "game/frontend/chec_conrect.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"

namespace rd {

void ChecConrect::describe(ClassBuilder<ChecConrect>& c) {
    c.field("ceknetUIOBJ", &ChecConrect::ceknetUIOBJ).field("LoadObj", &ChecConrect::LoadObj).keepsAlive();
}

// An object that no longer exists is skipped; the other steps still run.
void ChecConrect::show(const Ref<Object>& target, bool visible) {
    if (target) target->setActive(visible);
}

void ChecConrect::onStart() {
    if (services().networkReachable()) {
        // The volume is left as it is until the first frame check.
        show(LoadObj, true);
        show(ceknetUIOBJ, false);
    } else {
        show(ceknetUIOBJ, true);
        mixer().setMasterVolume(0);
        show(LoadObj, false);
    }
}

void ChecConrect::onUpdate() {
    if (services().networkReachable()) {
        show(LoadObj, true);
        mixer().setMasterVolume(1);
        show(ceknetUIOBJ, false);
    } else {
        show(ceknetUIOBJ, true);
        mixer().setMasterVolume(0);
        show(LoadObj, false);
    }
}

Sequence ChecConrect::TimeOfon() {
    show(LoadObj, true);
    co_await waitSeconds(2);
    show(ceknetUIOBJ, false);
    co_await waitSeconds(2);
    show(ceknetUIOBJ, true);
    mixer().setMasterVolume(0);
    co_await waitSeconds(0.2);
    show(LoadObj, false);
}

} // namespace rd
