/*
 * Two button actions switch one scene-configured object off and on; while OBJ is unset or gone, a
 * press does nothing.
 */
#include "game/frontend/klick_close.hpp"

#include "platform/core/class_registry.hpp"

namespace rd {

void KlickClose::describe(ClassBuilder<KlickClose>& c) {
    c.field("OBJ", &KlickClose::OBJ).action("CloseObj", &KlickClose::CloseObj).action("OpenObj", &KlickClose::OpenObj);
}

void KlickClose::CloseObj() {
    if (OBJ) OBJ->setActive(false);
}

void KlickClose::OpenObj() {
    if (OBJ) OBJ->setActive(true);
}

} // namespace rd
