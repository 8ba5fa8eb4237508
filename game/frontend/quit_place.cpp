/*
 * One check at start hides the object this behaviour sits on; canQuit() is not asked again.
 */
#include "game/frontend/quit_place.hpp"

#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"

namespace rd {

void QuitPlace::describe(ClassBuilder<QuitPlace>&) {}

void QuitPlace::onStart() {
    if (!services().canQuit()) object().setActive(false);
}

} // namespace rd
