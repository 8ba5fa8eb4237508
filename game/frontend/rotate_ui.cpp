/*
 * Each frame takes Speed times the frame time off the kept z angle and applies the result to the
 * object.
 */
#include "game/frontend/rotate_ui.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void RotateUi::describe(ClassBuilder<RotateUi>& c) { c.field("Speed", &RotateUi::Speed); }

void RotateUi::onUpdate() {
    const double turned = static_cast<double>(rotationEuler.z) - static_cast<double>(Speed) * time().deltaTime();
    // fmod keeps the sign, so -370 becomes -10, the same pose.
    rotationEuler.z = static_cast<float>(std::fmod(turned, 360.0));
    object().transform().setEulerAngles(rotationEuler);
}

} // namespace rd
