/*
 * Adds a small turn to the object's rotation each frame, scaled by the frame time so the speed
 * does not depend on the frame rate.
 */
#include "game/stage/auto_rotate.hpp"

#include "platform/core/time.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void AutoRotate::describe(ClassBuilder<AutoRotate>& c) { c.field("xspeed", &AutoRotate::xspeed); }

void AutoRotate::onUpdate() {
    transform().rotate({xspeed * static_cast<float>(time().deltaTime()), 0, 0});
}

} // namespace rd
