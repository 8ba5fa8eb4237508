/*
 * Loads the saved totals into fields at the start, then on every update awards notices, draws the
 * pending ones into one shared panel and refreshes the labels. One table drives the notices:
 * award, showPending and close each take a row number and keep that row's state in the store, so a
 * pending notice outlasts the screen. The star and streak conditions test fields filled by
 * onStart, so it has to run before the first update. The add methods raise a field and its key
 * together, and the next update acts on the result.
 */
#include "game/results/ring_saved.hpp"

#include <array>
#include <string>

#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

enum class Condition {
    StarsExactly,     ///< the star total taken when the screen started (or raised by addStar)
    GreenAtLeast,     ///< lifetime banked rings, read afresh
    GoldAtLeast,      ///< lifetime gold rings, read afresh
    StreakExactly,    ///< the day streak taken when the screen started (or raised by addStar)
};

// One row of the notice table. The picture is a pointer to member, so a single constant table can
// name a field that each screen object fills with its own sprite.
struct Notice {
    std::string_view flag;
    Condition condition;
    int32_t threshold;
    SpriteAsset RingSaved::*picture;
    std::string_view title;
    std::string_view body;
};

// In the order the notices are awarded, shown and closed: when several are pending, the latest one in
// this order is the one on screen.
const std::array<Notice, 12> kNotices = {{
    {keys::Tsilver, Condition::StarsExactly, 27, &RingSaved::ImSilver, "YOU HAD UNLOCK", "SILVER TROPHY"},
    {keys::TBronze, Condition::StarsExactly, 48, &RingSaved::ImBronze, "YOU HAD UNLOCK", "BRONZE TROPHY"},
    {keys::TGold, Condition::StarsExactly, 57, &RingSaved::ImGold, "YOU HAD UNLOCK", "GOLD TROPHY"},
    {keys::GRings1000, Condition::GreenAtLeast, 1000, &RingSaved::Im1000Ring, "YOU HAVE REACHED", "1000 Green Rings"},
    {keys::GRings5000, Condition::GreenAtLeast, 5000, &RingSaved::Im5000Ring, "YOU HAVE REACHED", "5000 Green Rings"},
    {keys::GRings10000, Condition::GreenAtLeast, 10000, &RingSaved::Im10000Ring, "YOU HAVE REACHED", "10000 Green Rings"},
    {keys::GLDr100, Condition::GoldAtLeast, 100, &RingSaved::Im100GRing, "YOU HAVE REACHED", "100 Gold Rings"},
    {keys::GLDr500, Condition::GoldAtLeast, 500, &RingSaved::Im500GRing, "YOU HAVE REACHED", "500 Gold Rings"},
    {keys::GLDr1000, Condition::GoldAtLeast, 1000, &RingSaved::Im1000GRing, "YOU HAVE REACHED", "1000 Gold Rings"},
    {keys::OneWeak, Condition::StreakExactly, 7, &RingSaved::Im1Week, "YOU HAVE REACHED", "OneWeak in row "},
    {keys::TwoWeak, Condition::StreakExactly, 14, &RingSaved::Im2Week, "YOU HAVE REACHED", "TwoWeak in row"},
    {keys::OneMonth, Condition::StreakExactly, 30, &RingSaved::ImMonth, "YOU HAVE REACHED", "OneMonth in row"},
}};

// Positions in kNotices of each group.
constexpr std::array<std::size_t, 3> kTrophies = {0, 1, 2};
constexpr std::array<std::size_t, 3> kGreenRings = {3, 4, 5};
constexpr std::array<std::size_t, 3> kGoldRings = {6, 7, 8};
constexpr std::array<std::size_t, 3> kStreaks = {9, 10, 11};

// States of a notice under its flag: 0 is not earned, 1 is waiting to be closed, 2 is closed. They
// are kept in the store, and the trophies screen takes 1 or more as awarded, so both values must
// stay above 0 and keep their meaning for existing saves.
constexpr int32_t kPending = 1;
constexpr int32_t kClosed = 2;

void showNumber(const Ref<Text>& label, int32_t value) {
    if (label) label->setText(std::to_string(value));
}

} // namespace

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

// Takes the figures that stay fixed while the screen is open, apart from what the add methods
// change. Only the gold and green totals are read into their fields again by onUpdate.
void RingSaved::onStart() {
    AllRing = store().ReadInt(keys::RingSaveOld);
    AllAkumRing = store().ReadInt(keys::AllSaveGreenRings);
    AllDay = store().ReadInt(keys::Daycount);
    REDAkum = store().ReadInt(keys::AllRed);
    Failsum = store().ReadInt(keys::AllFail);
    AllDaySave = store().ReadInt(keys::DaySUM);
    AllJumpSum = store().ReadInt(keys::JumpSUM);

    // The star total is derived anew from the stars saved under each key in the list, and the sum
    // replaces whatever StarAll held before. Adding with saturation keeps a huge saved value from
    // overflowing the sum.
    int32_t stars = 0;
    for (std::string_view key : keys::Star) stars = saturatingAdd(stars, store().ReadInt(key));
    AllStar = stars;
    store().WriteInt(keys::StarAll, AllStar);

    AllGLDRing = store().ReadInt(keys::AllSaveGoldRings);
}

// Awards come before the showing of the same group, so a notice earned now appears in this very
// frame. All notices share one panel, and each pending one overwrites the last: with the 27-star
// and the 1000-ring notices both pending, the silver trophy is written first and the green rings
// replace it. The streaks are awarded early but shown last, which puts them on top of all the
// others.
void RingSaved::onUpdate() {
    AllGLDRing = store().ReadInt(keys::AllSaveGoldRings);
    AllAkumRing = store().ReadInt(keys::AllSaveGreenRings);

    for (std::size_t n : kTrophies) award(n);
    for (std::size_t n : kStreaks) award(n);
    for (std::size_t n : kTrophies) showPending(n);

    for (std::size_t n : kGreenRings) award(n);
    for (std::size_t n : kGreenRings) showPending(n);

    for (std::size_t n : kGoldRings) award(n);
    for (std::size_t n : kGoldRings) showPending(n);

    for (std::size_t n : kStreaks) showPending(n);

    // The bank label reads the store directly, so it follows changes to the key, while AllRing
    // keeps the value from the start.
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

// Totals of rings need only reach the threshold, while stars and streak must equal it: 1200 green
// rings satisfy the 1000 row, but 28 stars do not satisfy the 27 row. The flag written by award is
// what keeps a notice earned after its figure has moved on.
bool RingSaved::holds(std::size_t notice) const {
    const Notice& n = kNotices[notice];
    switch (n.condition) {
    case Condition::StarsExactly: return AllStar == n.threshold;
    case Condition::GreenAtLeast: return store().ReadInt(keys::AllSaveGreenRings) >= n.threshold;
    case Condition::GoldAtLeast: return store().ReadInt(keys::AllSaveGoldRings) >= n.threshold;
    case Condition::StreakExactly: return AllDay == n.threshold;
    }
    // Reached only if the condition holds a value outside the enum; such a row counts as not
    // earned.
    return false;
}

// Only a flag still at 0 is raised. Without that test a closed notice would return to pending on
// the next update for as long as its condition held.
void RingSaved::award(std::size_t notice) {
    const std::string_view flag = kNotices[notice].flag;
    if (holds(notice) && store().ReadInt(flag) == 0) store().WriteInt(flag, kPending);
}

void RingSaved::showPending(std::size_t notice) {
    const Notice& n = kNotices[notice];
    if (store().ReadInt(n.flag) != kPending) return;
    // Applies the member pointer to this object to get its own sprite for the row. Each widget is
    // tested separately, so a scene that leaves one out still gets the rest of the notice.
    if (AcivIMAGE) AcivIMAGE->setSprite((this->*n.picture).name);
    if (NotivJUDL) NotivJUDL->setText(n.title);
    if (NotivISI) NotivISI->setText(n.body);
    if (NotivPANEL) NotivPANEL->setActive(true);
}

// Marks the notice closed before hiding the panel. If another notice is still pending, the next
// update fills the panel with it and shows it again, so closing one notice uncovers the next.
void RingSaved::close(std::size_t notice) {
    store().WriteInt(kNotices[notice].flag, kClosed);
    if (NotivPANEL) NotivPANEL->setActive(false);
}

void RingSaved::LoadLEVEL() { scenes().load("Menu"); }

// With every pending flag moved to 2, the next update finds nothing to reopen the panel for unless
// a new notice is earned. When none is pending, the panel is left as it is.
void RingSaved::CLOSEnotiv() {
    for (std::size_t n = 0; n < kNotices.size(); ++n)
        if (store().ReadInt(kNotices[n].flag) == kPending) close(n);
}

// These numbers are rows of kNotices, as are the group lists above. Inserting or moving a row
// means changing both, or a button would close a different notice from the one it belongs to.
void RingSaved::CloseTsilver() { close(0); }
void RingSaved::CloseTBronze() { close(1); }
void RingSaved::CloseTGold() { close(2); }
void RingSaved::Close1000Grings() { close(3); }
void RingSaved::Close5000Grings() { close(4); }
void RingSaved::Close10000Grings() { close(5); }
void RingSaved::Close100GldR() { close(6); }
void RingSaved::Close500GldR() { close(7); }
void RingSaved::Close1000GldR() { close(8); }
void RingSaved::CloseTOneWeak() { close(9); }
void RingSaved::CloseTTwoWeak() { close(10); }
void RingSaved::CloseTMonth() { close(11); }

// Raises the fields as well as the keys because the exact conditions test the fields. From 6 days
// and 26 stars, one call gives 7 and 27; if neither flag was set, the next update awards both the
// week and the silver trophy, with the week on screen.
void RingSaved::addStar() {
    AllDay = saturatingAdd(AllDay, 1);
    store().WriteInt(keys::Daycount, AllDay);
    AllStar = saturatingAdd(AllStar, 1);
    store().WriteInt(keys::StarAll, AllStar);
    AllDaySave = store().ReadInt(keys::DaySUM);
}

// Starts from the field, which onUpdate last refreshed from the store, and writes the sum back at
// once so that the next refresh reads the raised total.
void RingSaved::addRings() {
    AllAkumRing = saturatingAdd(AllAkumRing, 1000);
    store().WriteInt(keys::AllSaveGreenRings, AllAkumRing);
}

void RingSaved::addGRings() {
    AllGLDRing = saturatingAdd(AllGLDRing, 50);
    store().WriteInt(keys::AllSaveGoldRings, AllGLDRing);
}

} // namespace rd
