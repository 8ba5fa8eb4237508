/*
 * Drives the achievements screen from one table, kSlots, whose row order is the slot order.
 * onStart walks the table and asks earned() for each slot, which reads the store afresh and picks
 * between the slot's own picture and the shared locked one. Ring slots are judged by the lifetime
 * total itself, streak slots by the notice flag that the ring bank screen sets to closed. The
 * button actions pass a fixed slot number to info(), which reads the text from the same table and
 * leaves the store alone.
 */
#include "game/results/acivment.hpp"

#include <array>

#include "game/progress/achievements.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

using achievements::Id;

/// How a slot tells that its achievement is earned.
enum class Test {
    Total,        ///< the lifetime total reaches the achievement's threshold
    NoticeClosed, ///< streaks count only once their notice on the ring bank screen is closed
};

// Holds pointers to members instead of objects or pictures, so one constant table serves any
// Acivment; onStart resolves them with this->*.
struct Slot {
    Ref<Object> Acivment::*object;
    SpriteAsset Acivment::*picture;
    Id achievement;
    Test test;
    std::string_view info; ///< shown letter for letter, the trailing space and the doubled "to" included
};

// Slot n is row n - 1, so slot 4 is kSlots[3], 100 gold rings. Reordering rows also changes which
// text each klickAciv button shows.
const std::array<Slot, 9> kSlots = {{
    {&Acivment::Aciv1, &Acivment::ONAciv1, achievements::GreenRings1000, Test::Total, "Get 1000 Green Rings to unlock this Achievment "},
    {&Acivment::Aciv2, &Acivment::ONAciv2, achievements::GreenRings5000, Test::Total, "Get 5000 Green Rings to unlock this Achievment "},
    {&Acivment::Aciv3, &Acivment::ONAciv3, achievements::GreenRings10000, Test::Total, "Get 10000 Green Rings to unlock this Achievment "},
    {&Acivment::Aciv4, &Acivment::ONAciv4, achievements::GoldRings100, Test::Total, "Get 100 Gold Rings to unlock this Achievment "},
    {&Acivment::Aciv5, &Acivment::ONAciv5, achievements::GoldRings500, Test::Total, "Get 500 Gold Rings to unlock this Achievment "},
    {&Acivment::Aciv6, &Acivment::ONAciv6, achievements::GoldRings1000, Test::Total, "Get 1000 Gold Rings to unlock this Achievment "},
    {&Acivment::Aciv7, &Acivment::ONAciv7, achievements::OneWeekStreak, Test::NoticeClosed, "PLAY ONE WEEK in a Row to to unlock this Achievment "},
    {&Acivment::Aciv8, &Acivment::ONAciv8, achievements::TwoWeekStreak, Test::NoticeClosed, "PLAY TWO WEEK in a Row to to unlock this Achievment "},
    {&Acivment::Aciv9, &Acivment::ONAciv9, achievements::OneMonthStreak, Test::NoticeClosed, "PLAY ONE MONTH in a Row to to unlock this Achievment "},
}};

/// The lifetime total an achievement of a total counts.
std::string_view totalKey(achievements::Measure m) {
    // Whatever is not GoldRings falls to the green total, so this may only be asked for the two
    // ring measures. The streak slots return from earned() before they get here.
    return m == achievements::Measure::GoldRings ? keys::AllSaveGoldRings : keys::AllSaveGreenRings;
}

} // namespace

void Acivment::describe(ClassBuilder<Acivment>& c) {
    c.field("Aciv1", &Acivment::Aciv1)
        .field("Aciv2", &Acivment::Aciv2)
        .field("Aciv3", &Acivment::Aciv3)
        .field("Aciv4", &Acivment::Aciv4)
        .field("Aciv5", &Acivment::Aciv5)
        .field("Aciv6", &Acivment::Aciv6)
        .field("Aciv7", &Acivment::Aciv7)
        .field("Aciv8", &Acivment::Aciv8)
        .field("Aciv9", &Acivment::Aciv9)
        .field("BtDisable", &Acivment::BtDisable)
        .field("ONAciv1", &Acivment::ONAciv1)
        .field("ONAciv2", &Acivment::ONAciv2)
        .field("ONAciv3", &Acivment::ONAciv3)
        .field("ONAciv4", &Acivment::ONAciv4)
        .field("ONAciv5", &Acivment::ONAciv5)
        .field("ONAciv6", &Acivment::ONAciv6)
        .field("ONAciv7", &Acivment::ONAciv7)
        .field("ONAciv8", &Acivment::ONAciv8)
        .field("ONAciv9", &Acivment::ONAciv9)
        .field("InfoText", &Acivment::InfoText)
        .action("klickAciv1", &Acivment::klickAciv1)
        .action("klickAciv2", &Acivment::klickAciv2)
        .action("klickAciv3", &Acivment::klickAciv3)
        .action("klickAciv4", &Acivment::klickAciv4)
        .action("klickAciv5", &Acivment::klickAciv5)
        .action("klickAciv6", &Acivment::klickAciv6)
        .action("klickAciv7", &Acivment::klickAciv7)
        .action("klickAciv8", &Acivment::klickAciv8)
        .action("klickAciv9", &Acivment::klickAciv9);
}

// A slot number outside 1..9 counts as not earned and never reaches the table.
bool Acivment::earned(int slot) const {
    if (slot < 1 || slot > static_cast<int>(kSlots.size())) return false;
    const Slot& s = kSlots[static_cast<std::size_t>(slot - 1)];
    const achievements::Achievement& a = achievements::of(s.achievement);
    // A streak can grow past the length that earned it or start over, so the flag is read instead
    // of Daycount. A notice still pending gives false here.
    if (s.test == Test::NoticeClosed) return store().ReadInt(a.flag) == achievements::kNoticeClosed;
    // Needs no notice at all: with 1200 lifetime green rings slot 1 is earned and slot 2 is not,
    // even if the ring bank screen has not been opened since.
    return achievements::holds(a, store().ReadInt(totalKey(a.measure)));
}

void Acivment::onStart() {
    for (int n = 1; n <= static_cast<int>(kSlots.size()); ++n) {
        const Slot& s = kSlots[static_cast<std::size_t>(n - 1)];
        const Ref<Object>& slot = this->*s.object;
        // A slot with no object or no Image is skipped and the remaining slots are still dressed.
        Image* picture = slot ? slot->component<Image>() : nullptr;
        if (picture) picture->setSprite(earned(n) ? (this->*s.picture).name : BtDisable.name);
    }
}

// The slot must be 1..9, since the index is used without a check; the nine actions below pass just
// those numbers.
void Acivment::info(int slot) {
    if (InfoText) InfoText->setText(kSlots[static_cast<std::size_t>(slot - 1)].info);
}

void Acivment::klickAciv1() { info(1); }
void Acivment::klickAciv2() { info(2); }
void Acivment::klickAciv3() { info(3); }
void Acivment::klickAciv4() { info(4); }
void Acivment::klickAciv5() { info(5); }
void Acivment::klickAciv6() { info(6); }
void Acivment::klickAciv7() { info(7); }
void Acivment::klickAciv8() { info(8); }
void Acivment::klickAciv9() { info(9); }

} // namespace rd
