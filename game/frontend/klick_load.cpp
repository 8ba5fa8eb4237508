/*
 * Pressing the button passes NamaLv to the scene manager exactly as the scene data set it.
 */
#include "game/frontend/klick_load.hpp"

#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void KlickLoad::describe(ClassBuilder<KlickLoad>& c) {
    c.field("NamaLv", &KlickLoad::NamaLv).action("LoadMyScene", &KlickLoad::LoadMyScene);
}

void KlickLoad::LoadMyScene() { scenes().load(NamaLv); }

} // namespace rd
