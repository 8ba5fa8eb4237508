/*
 * Compares the stored star total with a fixed table and hides the overlays whose threshold it has
 * reached, at start and again on every update. The table pairs a threshold with a pointer to the
 * member that holds the overlay, so one loop serves all the separately named fields. The must-have
 * panel takes no part in this and closes through its own action.
 */
#include "game/meta/level_unlock.hpp"

#include <array>
#include <cstdint>

#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

// The member pointer is resolved against the running instance, so the constant table itself refers
// to no scene object.
struct Lock {
    Ref<Object> LevelUnlock::*overlay;
    int32_t threshold; ///< the star total that opens the stage
};

// Not an even climb: by 3 up to 23, then 27, 29, 32, ... 48, 50, 54.
const std::array<Lock, 18> kLocks = {{
    {&LevelUnlock::Lock2, 2},   {&LevelUnlock::Lock3, 5},   {&LevelUnlock::Lock4, 8},   {&LevelUnlock::Lock5, 11},
    {&LevelUnlock::Lock6, 14},  {&LevelUnlock::Lock7, 17},  {&LevelUnlock::Lock8, 20},  {&LevelUnlock::Lock9, 23},
    {&LevelUnlock::Lock10, 27}, {&LevelUnlock::Lock11, 29}, {&LevelUnlock::Lock12, 32}, {&LevelUnlock::Lock13, 35},
    {&LevelUnlock::Lock14, 38}, {&LevelUnlock::Lock15, 41}, {&LevelUnlock::Lock16, 44}, {&LevelUnlock::Lock17, 48},
    {&LevelUnlock::Lock18, 50}, {&LevelUnlock::Lock19, 54},
}};

} // namespace

void LevelUnlock::describe(ClassBuilder<LevelUnlock>& c) {
    c.field("Lock2", &LevelUnlock::Lock2)
        .field("Lock3", &LevelUnlock::Lock3)
        .field("Lock4", &LevelUnlock::Lock4)
        .field("Lock5", &LevelUnlock::Lock5)
        .field("Lock6", &LevelUnlock::Lock6)
        .field("Lock7", &LevelUnlock::Lock7)
        .field("Lock8", &LevelUnlock::Lock8)
        .field("Lock9", &LevelUnlock::Lock9)
        .field("Lock10", &LevelUnlock::Lock10)
        .field("Lock11", &LevelUnlock::Lock11)
        .field("Lock12", &LevelUnlock::Lock12)
        .field("Lock13", &LevelUnlock::Lock13)
        .field("Lock14", &LevelUnlock::Lock14)
        .field("Lock15", &LevelUnlock::Lock15)
        .field("Lock16", &LevelUnlock::Lock16)
        .field("Lock17", &LevelUnlock::Lock17)
        .field("Lock18", &LevelUnlock::Lock18)
        .field("Lock19", &LevelUnlock::Lock19)
        .field("MustHave", &LevelUnlock::MustHave)
        .action("CloseMustH", &LevelUnlock::CloseMustH);
}

void LevelUnlock::onStart() { updateLocks(); }

// Repeated so that a star total that rises while the map is up opens its stages without a reload.
void LevelUnlock::onUpdate() { updateLocks(); }

void LevelUnlock::updateLocks() {
    for (const Lock& lock : kLocks) {
        const Ref<Object>& overlay = this->*lock.overlay;
        // A total of 28 hides Lock2 to Lock10, the last of which needs 27, and leaves Lock11,
        // which needs 29. An overlay the scene does not set is skipped.
        if (store().ReadInt(keys::StarAll) >= lock.threshold && overlay) overlay->setActive(false);
    }
}

void LevelUnlock::CloseMustH() {
    if (MustHave) MustHave->setActive(false);
}

} // namespace rd
