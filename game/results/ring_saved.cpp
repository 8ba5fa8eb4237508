/*
 * Runs the ring bank screen as a small state machine kept in the store. onStart loads the counters
 * and sums the stars; each onUpdate then moves the flags of newly met achievements from not earned
 * to pending, fills the one notice panel from the pending flags and refreshes the labels. The
 * close actions move a flag on to closed and hide the panel. As the flags live in the store, a
 * pending notice comes up again on a later visit until it is closed. Ring totals are read from the
 * store at every update, while stars and the day streak are judged by the members loaded at start.
 */
#include "game/results/ring_saved.hpp"

#include <array>
#include <string>

#include "game/progress/achievements.hpp"
#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

using achievements::Measure;

// Each achievement's notice picture, by achievements::Id.
const std::array<SpriteAsset RingSaved::*, achievements::kCount> kPictures = {
    &RingSaved::ImSilver,   &RingSaved::ImBronze,   &RingSaved::ImGold,      &RingSaved::Im1000Ring,
    &RingSaved::Im5000Ring, &RingSaved::Im10000Ring, &RingSaved::Im100GRing, &RingSaved::Im500GRing,
    &RingSaved::Im1000GRing, &RingSaved::Im1Week,    &RingSaved::Im2Week,    &RingSaved::ImMonth,
};

/// Calls fn(id) for each achievement of one measure, in table order.
template <class Fn>
void forEachOf(Measure measure, Fn&& fn) {
    // The index is cast straight to an Id, so achievements::kAll must stay in the order of the Id
    // values, as must kPictures above.
    for (std::size_t n = 0; n < achievements::kAll.size(); ++n)
        if (achievements::kAll[n].measure == measure) fn(static_cast<achievements::Id>(n));
}

// A label the scene does not supply is skipped.
void showNumber(const Ref<Text>& label, int32_t value) {
    if (label) label->setText(std::to_string(value));
}

} // namespace

// The counters are registered as fields too, but onStart replaces the bank, ring, star, day, fail
// and jump totals it reads, so values bound to those do not last.
void RingSaved::describe(ClassBuilder<RingSaved>& c) {
    c.field("AllRing", &RingSaved::AllRing)
        .field("AllAkumRing", &RingSaved::AllAkumRing)
        .field("AllStar", &RingSaved::AllStar)
        .field("AllGLDRing", &RingSaved::AllGLDRing)
        .field("AllDay", &RingSaved::AllDay)
        .field("AllRingUI", &RingSaved::AllRingUI)
        .field("StarUI", &RingSaved::StarUI)
        .field("AllGLDRingUI", &RingSaved::AllGLDRingUI)
        .field("AllAkumRingUI", &RingSaved::AllAkumRingUI)
        .field("NotivPANEL", &RingSaved::NotivPANEL)
        .field("NotivISI", &RingSaved::NotivISI)
        .field("NotivJUDL", &RingSaved::NotivJUDL)
        .field("AcivIMAGE", &RingSaved::AcivIMAGE)
        .field("ImSilver", &RingSaved::ImSilver)
        .field("ImBronze", &RingSaved::ImBronze)
        .field("ImGold", &RingSaved::ImGold)
        .field("Im1000Ring", &RingSaved::Im1000Ring)
        .field("Im5000Ring", &RingSaved::Im5000Ring)
        .field("Im10000Ring", &RingSaved::Im10000Ring)
        .field("Im100GRing", &RingSaved::Im100GRing)
        .field("Im500GRing", &RingSaved::Im500GRing)
        .field("Im1000GRing", &RingSaved::Im1000GRing)
        .field("Im1Week", &RingSaved::Im1Week)
        .field("Im2Week", &RingSaved::Im2Week)
        .field("ImMonth", &RingSaved::ImMonth)
        .field("REDAkum", &RingSaved::REDAkum)
        .field("REDsumUI", &RingSaved::REDsumUI)
        .field("JUMPsum", &RingSaved::JUMPsum)
        .field("JUMPsumUI", &RingSaved::JUMPsumUI)
        .field("GoldsumUI", &RingSaved::GoldsumUI)
        .field("STARsumUI", &RingSaved::STARsumUI)
        .field("Failsum", &RingSaved::Failsum)
        .field("FailsumUI", &RingSaved::FailsumUI)
        .field("AllDaySave", &RingSaved::AllDaySave)
        .field("AllDaysumUI", &RingSaved::AllDaysumUI)
        .field("AllJumpSum", &RingSaved::AllJumpSum)
        .field("AllJumpSumUI", &RingSaved::AllJumpSumUI)
        .action("LoadLEVEL", &RingSaved::LoadLEVEL)
        .action("CLOSEnotiv", &RingSaved::CLOSEnotiv)
        .action("CloseTsilver", &RingSaved::CloseTsilver)
        .action("CloseTBronze", &RingSaved::CloseTBronze)
        .action("CloseTGold", &RingSaved::CloseTGold)
        .action("Close1000Grings", &RingSaved::Close1000Grings)
        .action("Close5000Grings", &RingSaved::Close5000Grings)
        .action("Close10000Grings", &RingSaved::Close10000Grings)
        .action("Close100GldR", &RingSaved::Close100GldR)
        .action("Close500GldR", &RingSaved::Close500GldR)
        .action("Close1000GldR", &RingSaved::Close1000GldR)
        .action("CloseTOneWeak", &RingSaved::CloseTOneWeak)
        .action("CloseTTwoWeak", &RingSaved::CloseTTwoWeak)
        .action("CloseTMonth", &RingSaved::CloseTMonth)
        .action("addStar", &RingSaved::addStar)
        .action("addRings", &RingSaved::addRings)
        .action("addGRings", &RingSaved::addGRings);
}

void RingSaved::onStart() {
    AllRing = store().ReadInt(keys::RingSaveOld);
    AllAkumRing = store().ReadInt(keys::AllSaveGreenRings);
    AllDay = store().ReadInt(keys::Daycount);
    REDAkum = store().ReadInt(keys::AllRed);
    Failsum = store().ReadInt(keys::AllFail);
    AllDaySave = store().ReadInt(keys::DaySUM);
    AllJumpSum = store().ReadInt(keys::JumpSUM);

    // The total is rebuilt from the star keys of the stages, not taken from StarAll: three stars
    // in each of 9 stages give 27. The cache is then overwritten with the sum, so a stale StarAll
    // is corrected at each start.
    int32_t stars = 0;
    for (std::string_view key : keys::Star) stars = saturatingAdd(stars, store().ReadInt(key));
    AllStar = stars;
    store().WriteInt(keys::StarAll, AllStar);

    AllGLDRing = store().ReadInt(keys::AllSaveGoldRings);
}

void RingSaved::onUpdate() {
    // Refreshes the copies that the labels show and that addRings and addGRings add to.
    AllGLDRing = store().ReadInt(keys::AllSaveGoldRings);
    AllAkumRing = store().ReadInt(keys::AllSaveGreenRings);

    // The order of awarding and showing decides which notice is on screen when several are pending.
    auto awardIt = [this](achievements::Id id) { award(id); };
    auto showIt = [this](achievements::Id id) { showPending(id); };
    // Every showPending writes to the same panel, so the last pending notice shown wins: streaks
    // over gold rings, gold over green, green over stars, and later table entries over earlier
    // ones. With 5000 green rings reached at once, the 1000 and 5000 notices both become pending
    // and the 5000 one stays visible; once it is closed, the next update shows the other. Within a
    // measure awarding comes before showing, so a new notice appears in the same update.
    forEachOf(Measure::StarTotal, awardIt);
    forEachOf(Measure::DayStreak, awardIt);
    forEachOf(Measure::StarTotal, showIt);

    forEachOf(Measure::GreenRings, awardIt);
    forEachOf(Measure::GreenRings, showIt);

    forEachOf(Measure::GoldRings, awardIt);
    forEachOf(Measure::GoldRings, showIt);

    forEachOf(Measure::DayStreak, showIt);

    // The bank is read again here and does not use AllRing, which keeps its value from onStart.
    showNumber(AllRingUI, store().ReadInt(keys::RingSaveOld));
    showNumber(AllGLDRingUI, AllGLDRing);
    showNumber(StarUI, AllStar);
    showNumber(AllAkumRingUI, AllAkumRing);
    showNumber(GoldsumUI, AllGLDRing);
    showNumber(STARsumUI, AllStar);
    showNumber(REDsumUI, REDAkum);
    showNumber(FailsumUI, Failsum);
    showNumber(AllDaysumUI, AllDaySave);
    showNumber(AllJumpSumUI, AllJumpSum);
}

// Stars and streak are compared from the members, so a change made to their keys elsewhere counts
// only after the next onStart. Ring totals come from the store.
bool RingSaved::holds(achievements::Id id) const {
    const achievements::Achievement& a = achievements::of(id);
    switch (a.measure) {
    case Measure::StarTotal: return achievements::holds(a, AllStar);
    case Measure::GreenRings: return achievements::holds(a, store().ReadInt(keys::AllSaveGreenRings));
    case Measure::GoldRings: return achievements::holds(a, store().ReadInt(keys::AllSaveGoldRings));
    case Measure::DayStreak: return achievements::holds(a, AllDay);
    }
    // Reached only by a measure without a case above; such an achievement would never be awarded.
    return false;
}

void RingSaved::award(achievements::Id id) {
    const std::string_view flag = achievements::of(id).flag;
    // Only a flag still at not earned is raised. This runs at every update, and without the second
    // test a closed notice would become pending again while its condition holds.
    if (holds(id) && store().ReadInt(flag) == achievements::kNotEarned)
        store().WriteInt(flag, achievements::kNoticePending);
}

void RingSaved::showPending(achievements::Id id) {
    const achievements::Achievement& a = achievements::of(id);
    // Returns without hiding the panel, because another achievement's notice may be on it; only
    // close() hides it.
    if (store().ReadInt(a.flag) != achievements::kNoticePending) return;
    if (AcivIMAGE) AcivIMAGE->setSprite((this->*kPictures[id]).name);
    if (NotivJUDL) NotivJUDL->setText(a.noticeTitle);
    if (NotivISI) NotivISI->setText(a.noticeBody);
    if (NotivPANEL) NotivPANEL->setActive(true);
}

// Writes closed whatever the flag held before, so a caller going through several achievements must
// test for pending first. For the streaks this value is also what Acivment::earned() looks for.
void RingSaved::close(achievements::Id id) {
    store().WriteInt(achievements::of(id).flag, achievements::kNoticeClosed);
    // Hides the panel even if other notices wait; the next onUpdate raises it again for them.
    if (NotivPANEL) NotivPANEL->setActive(false);
}

void RingSaved::LoadLEVEL() { scenes().load("Menu"); }

// The pending test keeps achievements not yet earned from being marked closed, which would stop
// award() from ever announcing them. With nothing pending the panel is left as it is.
void RingSaved::CLOSEnotiv() {
    for (std::size_t n = 0; n < achievements::kAll.size(); ++n)
        if (store().ReadInt(achievements::kAll[n].flag) == achievements::kNoticePending)
            close(static_cast<achievements::Id>(n));
}

// Each of these closes its own achievement, whichever notice the panel shows. If another one is
// still pending, its notice returns at the next update.
void RingSaved::CloseTsilver() { close(achievements::SilverTrophy); }
void RingSaved::CloseTBronze() { close(achievements::BronzeTrophy); }
void RingSaved::CloseTGold() { close(achievements::GoldTrophy); }
void RingSaved::Close1000Grings() { close(achievements::GreenRings1000); }
void RingSaved::Close5000Grings() { close(achievements::GreenRings5000); }
void RingSaved::Close10000Grings() { close(achievements::GreenRings10000); }
void RingSaved::Close100GldR() { close(achievements::GoldRings100); }
void RingSaved::Close500GldR() { close(achievements::GoldRings500); }
void RingSaved::Close1000GldR() { close(achievements::GoldRings1000); }
void RingSaved::CloseTOneWeak() { close(achievements::OneWeekStreak); }
void RingSaved::CloseTTwoWeak() { close(achievements::TwoWeekStreak); }
void RingSaved::CloseTMonth() { close(achievements::OneMonthStreak); }

// Raising the members as well as the keys lets the next onUpdate judge the new figures: a streak
// going from 6 to 7 earns the one-week notice. The star goes into StarAll alone and no stage's
// star key changes, so the next onStart sums the stars again and drops it. DaySUM is only read
// again, not raised.
void RingSaved::addStar() {
    AllDay = saturatingAdd(AllDay, 1);
    store().WriteInt(keys::Daycount, AllDay);
    AllStar = saturatingAdd(AllStar, 1);
    store().WriteInt(keys::StarAll, AllStar);
    AllDaySave = store().ReadInt(keys::DaySUM);
}

void RingSaved::addRings() {
    // Clamped at the 32-bit limit: 2147483000 plus 1000 gives 2147483647, not a negative total.
    AllAkumRing = saturatingAdd(AllAkumRing, 1000);
    store().WriteInt(keys::AllSaveGreenRings, AllAkumRing);
}

void RingSaved::addGRings() {
    // From 60 gold rings this gives 110, so the next onUpdate finds the 100-ring achievement met.
    AllGLDRing = saturatingAdd(AllGLDRing, 50);
    store().WriteInt(keys::AllSaveGoldRings, AllGLDRing);
}

} // namespace rd
