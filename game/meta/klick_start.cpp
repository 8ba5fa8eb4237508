/*
 * Brings the streak up to date when the screen starts, but leaves recording the visit's day to the
 * button press. If Cekbonus has already stored today's day, the streak is left alone.
 */
#include "game/meta/klick_start.hpp"

#include "game/meta/day_streak.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void KlickStart::describe(ClassBuilder<KlickStart>& c) {
    c.field("NamaLv", &KlickStart::NamaLv)
        .field("NamaLv2", &KlickStart::NamaLv2)
        .field("DayNow", &KlickStart::DayNow)
        .field("DaySave", &KlickStart::DaySave)
        .field("DayCount", &KlickStart::DayCount)
        .action("LoadMyScene", &KlickStart::LoadMyScene);
}

void KlickStart::onStart() { SaveDay(); }

void KlickStart::SaveDay() {
    DayNow = services().today().day;
    DaySave = store().ReadInt(keys::SaveLastTime);
    if (DaySave == DayNow) return;
    // A stored streak of 4 with visits on the 11th and 12th becomes 5; from the 31st to the 1st it
    // drops to 0.
    DayCount = nextStreak(store().ReadInt(keys::Daycount), DaySave, DayNow);
    store().WriteInt(keys::Daycount, DayCount);
}

void KlickStart::LoadMyScene() {
    const int32_t firstRunDone = store().ReadInt(keys::FristPlay);
    store().WriteInt(keys::SaveLastTime, DayNow);
    scenes().load(firstRunDone == 0 ? NamaLv : NamaLv2);
}

} // namespace rd
