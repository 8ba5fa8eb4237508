/*
 * The day of the month is read once at start and saved on quitting, so midnight passing in between
 * does not change it.
 */
#include "game/frontend/quit.hpp"

#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void Quit::describe(ClassBuilder<Quit>& c) { c.field("DayNow", &Quit::DayNow).action("QuitOn", &Quit::QuitOn); }

void Quit::onStart() { DayNow = services().today().day; }

void Quit::QuitOn() {
    store().WriteInt(keys::SaveLastTime, DayNow);
    services().quit();
}

} // namespace rd
