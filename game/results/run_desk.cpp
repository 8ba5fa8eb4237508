/*
 * Reads and writes the one desk pointer in the engine's shared Slot; a later `install` replaces
 * the earlier desk.
 */
#include "game/results/run_desk.hpp"

#include "platform/core/engine.hpp"

namespace rd {

RunDesk* RunDesk::of(Engine& engine) { return engine.shared<Slot>().desk; }

void RunDesk::install(Engine& engine, RunDesk* desk) { engine.shared<Slot>().desk = desk; }

} // namespace rd
