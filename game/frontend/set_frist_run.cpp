/*
 * The button action writes 1 under FristPlay; pressing it again stores the same value.
 */
#include "game/frontend/set_frist_run.hpp"

#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void SetFristRun::describe(ClassBuilder<SetFristRun>& c) { c.action("SetFrist", &SetFristRun::SetFrist); }

void SetFristRun::SetFrist() { store().WriteInt(keys::FristPlay, 1); }

} // namespace rd
