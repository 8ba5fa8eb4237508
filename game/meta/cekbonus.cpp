#include "game/meta/cekbonus.hpp"

#include "game/meta/day_streak.hpp"
#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void Cekbonus::describe(ClassBuilder<Cekbonus>& c) {
    c.field("DayNow", &Cekbonus::DayNow).field("DaySave", &Cekbonus::DaySave).field("AllDaySave", &Cekbonus::AllDaySave);
}

void Cekbonus::onStart() {
    DayNow = services().today().day;

    DaySave = store().ReadInt(keys::SaveLastTime);
    AllDaySave = store().ReadInt(keys::DaySUM);

    if (store().ReadInt(keys::SaveLastTime) < DayNow && store().ReadInt(keys::FristPlay) == 1) {
        m_next = "Bonus";
        startSequence(LoadBONUS());
    } else {
        m_next = "Menu";
        startSequence(LoadGame());
    }

    AllDaySave = saturatingAdd(AllDaySave, 1);
    store().WriteInt(keys::DaySUM, AllDaySave);
}

Sequence Cekbonus::LoadGame() {
    co_await waitSeconds(8);
    scenes().load("Menu");
}

Sequence Cekbonus::LoadBONUS() {
    // Writing today's day here hides the previous visit's day from the start button, which keeps the
    // streak against it: so the streak is kept here instead, and the start button then finds today's day
    // and leaves it alone.
    store().WriteInt(keys::Daycount, nextStreak(store().ReadInt(keys::Daycount), DaySave, DayNow));
    store().WriteInt(keys::SaveLastTime, DayNow);
    co_await waitSeconds(8);
    scenes().load("Bonus");
}

} // namespace rd
