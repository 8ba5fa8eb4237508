/*
 * Follows the target's x each frame, with y held at 0 and z at -10, until the shared FinishOn flag
 * makes it drop the target.
 */
#include "game/stage/cam_folow.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void CamFolow::describe(ClassBuilder<CamFolow>& c) { c.field("Target", &CamFolow::Target); }

CamFolow::Shared& CamFolow::shared(Engine& engine) { return engine.shared<Shared>(); }

// The flag outlasts the scene; left raised, it would drop the new stage's target on the first late
// update.
void CamFolow::onStart() { sharedValue<Shared>().FinishOn = false; }

void CamFolow::onLateUpdate() {
    if (sharedValue<Shared>().FinishOn) {
        Target.reset();
        return;
    }
    if (!Target) return;
    transform().setPosition({Target->transform().position().x, 0.0f, -10.0f});
}

} // namespace rd
