/*
 * Turns a button press into a displayed trophy through one number, Notrophy. The start clears it
 * and sets which buttons are usable from the stored award flags; the TrophyNO actions change it;
 * each update looks up its row in a table and applies the name and the visible objects.
 */
#include "game/results/trtophy.hpp"

#include <array>

#include "game/progress/achievements.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

// One state of the display: the name to print and which trophy objects are visible. A row's
// position in the table is its Notrophy value, so the order of rows must match the TrophyNO
// actions.
struct Display {
    std::string_view name;
    bool silver, bronze, gold;
};

// By Notrophy; the extra object goes with the gold trophy.
constexpr std::array<Display, 4> kDisplays = {{
    {"", false, false, false},
    {"SILVER Trophy", true, false, false},
    {"BRONZE Trophy", false, true, false},
    {"GOLD Trophy", false, false, true},
}};

void show(const Ref<Object>& target, bool visible) {
    if (target) target->setActive(visible);
}

void usable(const Ref<Button>& button, bool on) {
    if (button) button->setInteractable(on);
}

} // namespace

void Trtophy::describe(ClassBuilder<Trtophy>& c) {
    c.field("Trophy1", &Trtophy::Trophy1)
        .field("Trophy2", &Trtophy::Trophy2)
        .field("Trophy3", &Trtophy::Trophy3)
        .field("Trophy3sAMPAH", &Trtophy::Trophy3sAMPAH)
        .field("Notrophy", &Trtophy::Notrophy)
        .field("TNameText", &Trtophy::TNameText)
        .field("TSilver", &Trtophy::TSilver)
        .field("TBronze", &Trtophy::TBronze)
        .field("TGold", &Trtophy::TGold)
        .action("TrophyNO1", &Trtophy::TrophyNO1)
        .action("TrophyNO2", &Trtophy::TrophyNO2)
        .action("TrophyNO3", &Trtophy::TrophyNO3);
}

void Trtophy::onStart() {
    // Starts with row 0, so the first update blanks the name and hides all the trophy objects.
    Notrophy = 0;
    // Usable from the award on, whether or not its notice has been closed.
    auto awarded = [this](achievements::Id id) {
        // Read only at the start, so the buttons keep this state until the screen starts again.
        return store().ReadInt(achievements::of(id).flag) >= achievements::kNoticePending;
    };
    usable(TSilver, awarded(achievements::SilverTrophy));
    usable(TBronze, awarded(achievements::BronzeTrophy));
    usable(TGold, awarded(achievements::GoldTrophy));
}

void Trtophy::onUpdate() {
    // Guards the table lookup, as Notrophy is also a scene field and could hold a number outside 0
    // to 3.
    if (Notrophy < 0 || Notrophy >= static_cast<int32_t>(kDisplays.size())) return;
    const Display& d = kDisplays[static_cast<std::size_t>(Notrophy)];
    if (TNameText) TNameText->setText(d.name);
    show(Trophy1, d.silver);
    show(Trophy2, d.bronze);
    show(Trophy3, d.gold);
    show(Trophy3sAMPAH, d.gold);
}

// The actions only record the choice; the next `onUpdate` shows it. Pressing bronze sets 2, whose
// row shows Trophy2 and hides the others.
void Trtophy::TrophyNO1() { Notrophy = 1; }
void Trtophy::TrophyNO2() { Notrophy = 2; }
void Trtophy::TrophyNO3() { Notrophy = 3; }

} // namespace rd
