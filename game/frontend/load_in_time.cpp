/*
 * A sequence begun at start waits out Time, then loads NamaLevel, which is read only after the
 * wait.
 */
#include "game/frontend/load_in_time.hpp"

#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void LoadInTime::describe(ClassBuilder<LoadInTime>& c) {
    c.field("NamaLevel", &LoadInTime::NamaLevel).field("Time", &LoadInTime::Time);
}

void LoadInTime::onStart() { startSequence(Tunggu()); }

Sequence LoadInTime::Tunggu() {
    co_await waitSeconds(Time);
    scenes().load(NamaLevel);
}

} // namespace rd
