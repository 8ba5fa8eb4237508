/*
 * The button action clears the store in one call, not key by key.
 */
#include "game/frontend/reset.hpp"

#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void Reset::describe(ClassBuilder<Reset>& c) { c.action("ResetOn", &Reset::ResetOn); }

void Reset::ResetOn() { store().ClearAll(); }

} // namespace rd
