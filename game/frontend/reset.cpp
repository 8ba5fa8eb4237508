#include "game/frontend/reset.hpp"

#include "platform/scene_data/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void Reset::describe(ClassBuilder<Reset>& c) { c.action("ResetOn", &Reset::ResetOn); }

void Reset::ResetOn() { store().ClearAll(); }

} // namespace rd
