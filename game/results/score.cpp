/*
 * Runs the results as a chain of timed sequences and per-frame counts. onStart computes the totals
 * and starts a two-second wait, after which onUpdate counts the rings; the end of the count calls
 * StarOn, which records the best and starts the star reveal, and that leads to Obtn. Obtn writes
 * the totals and sets m_banked, which lets onUpdate count a bonus.
 */
#include "game/results/score.hpp"

#include <limits>

#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

/// One step of an on-screen count. False, leaving the value as it is, at the 32-bit limit.
bool countUp(int32_t& value) {
    // The limit is tested before the increment because signed overflow is undefined in C++.
    if (value == std::numeric_limits<int32_t>::max()) return false;
    ++value;
    return true;
}

void showNumber(const Ref<Text>& label, int32_t value) {
    if (label) label->setText(std::to_string(value));
}

} // namespace

void Score::describe(ClassBuilder<Score>& c) {
    c.field("RingGet", &Score::RingGet)
        .field("RingSaveOld", &Score::RingSaveOld)
        .field("RingTotal", &Score::RingTotal)
        .field("RingCount", &Score::RingCount)
        .field("Count", &Score::Count)
        .field("RingetNom", &Score::RingetNom)
        .field("RintotalNom", &Score::RintotalNom)
        .field("RingetText", &Score::RingetText)
        .field("RintotalText", &Score::RintotalText)
        .field("BtnMenu", &Score::BtnMenu)
        .field("NameLv", &Score::NameLv)
        .field("StageText", &Score::StageText)
        .field("GetStar", &Score::GetStar)
        .field("GetStar1", &Score::GetStar1)
        .field("GetStar2", &Score::GetStar2)
        .field("GetStar3", &Score::GetStar3)
        .field("FxCOUNT", &Score::FxCOUNT)
        .field("StarSave", &Score::StarSave)
        .field("RingAkum", &Score::RingAkum)
        .field("Doublit", &Score::Doublit)
        .field("Get100", &Score::Get100)
        .field("OldRingAkum", &Score::OldRingAkum)
        .field("btnGet100", &Score::btnGet100)
        .field("ADD100", &Score::ADD100)
        .action("LoadLEVEL", &Score::LoadLEVEL);
}

void Score::onStart() {
    const int32_t stage = store().ReadInt(keys::NoLv);
    // A stage number outside the range leaves the name and the star key as they were, and StarOn
    // skips recording when that key is empty.
    if (stage >= 1 && stage <= keys::kStageCount) {
        NameLv = "Stage " + std::to_string(stage);
        StarSave = std::string(keys::starKey(stage));
    }

    GetStar = store().ReadInt(keys::StarGet);
    RingGet = store().ReadInt(keys::RingGet);
    RingSaveOld = store().ReadInt(keys::RingSaveOld);

    RingTotal = saturatingAdd(store().ReadInt(keys::RingGet), RingSaveOld);
    RingCount = RingSaveOld;

    RingAkum = saturatingAdd(store().ReadInt(keys::AllSaveGreenRings), RingGet);
    // The bank as it stands shows from the first frame; the count then runs on from it.
    showNumber(RintotalText, RingCount);

    startSequence(CombofAIL());
}

void Score::onUpdate() {
    // The value is shown before it is raised, so the last one shown is RingTotal and the frame that
    // passes it ends the count.
    if (Count) {
        // With 100 banked and 3 rings won, four frames show 100, 101, 102 and 103. The fourth
        // leaves RingCount at 104 and RingGet at -1, and the block below puts them right before
        // RingGet is shown.
        showNumber(RintotalText, RingCount);
        RingGet = saturatingAdd(RingGet, -1);
        m_countAtLimit = !countUp(RingCount);
        show(FxCOUNT, true);
    }

    if (RingCount > RingTotal || m_countAtLimit) {
        show(FxCOUNT, false);
        Count = false;
        m_countAtLimit = false;
        RingGet = 0;
        // Bringing the count back to RingTotal makes the end condition false again, so the star
        // sequence is not started anew on the next frame.
        RingCount = RingTotal;
        StarOn();
    }

    if (Doublit && m_banked) {
        show(btnGet100, false);
        show(ADD100, true);
        showNumber(RintotalText, OldRingAkum);
        m_bonusAtLimit = !countUp(OldRingAkum);
        show(FxCOUNT, true);
    }

    // From a bank of 103 the bonus shows 103 to 203 and ends when the count reaches 204. The store
    // is written only here, from fixed totals, so raising Doublit again on this screen writes the
    // same values rather than another 100.
    if ((OldRingAkum > Get100 || m_bonusAtLimit) && Doublit && m_banked) {
        show(ADD100, false);
        show(FxCOUNT, false);
        Doublit = false;
        m_bonusAtLimit = false;
        OldRingAkum = Get100;
        store().WriteInt(keys::RingSaveOld, Get100);
        store().WriteInt(keys::AllSaveGreenRings, saturatingAdd(RingAkum, 100));
    }

    if (StageText) StageText->setText(NameLv);
    showNumber(RingetText, RingGet);
}

void Score::StarOn() {
    switch (GetStar) {
    case 1: startSequence(Star1()); break;
    case 2: startSequence(Star2()); break;
    case 3: startSequence(Star3()); break;
    default: startSequence(Obtn()); break; // no star to reveal: bank at once
    }
    // Without a chosen stage the screen holds no star key, so there is no best to record.
    if (!StarSave.empty() && store().ReadInt(StarSave) < GetStar) store().WriteInt(StarSave, GetStar);
}

void Score::LoadLEVEL() { scenes().load("Map"); }

Sequence Score::CombofAIL() {
    Count = false;
    co_await waitSeconds(2);
    Count = true;
}

// Waits once more after its star, so banking comes a second after the count; with two stars it
// also comes at one second, with three at one and a half.
Sequence Score::Star1() {
    co_await waitSeconds(0.5);
    show(GetStar1, true);
    co_await waitSeconds(0.5);
    startSequence(Obtn());
}

Sequence Score::Star2() {
    co_await waitSeconds(0.5);
    show(GetStar1, true);
    co_await waitSeconds(0.5);
    show(GetStar2, true);
    startSequence(Obtn());
}

Sequence Score::Star3() {
    co_await waitSeconds(0.5);
    show(GetStar1, true);
    co_await waitSeconds(0.5);
    show(GetStar2, true);
    co_await waitSeconds(0.5);
    show(GetStar3, true);
    startSequence(Obtn());
}

// Both totals are stored before the wait, so the rings are already banked when the menu button
// appears. OldRingAkum and Get100 must be set before m_banked, since onUpdate counts the bonus
// from one to the other.
Sequence Score::Obtn() {
    store().WriteInt(keys::RingSaveOld, RingTotal);
    store().WriteInt(keys::AllSaveGreenRings, RingAkum);
    OldRingAkum = store().ReadInt(keys::RingSaveOld);
    Get100 = saturatingAdd(OldRingAkum, 100);
    m_banked = true;
    co_await waitSeconds(1);
    show(BtnMenu, true);
}

void Score::show(const Ref<Object>& target, bool visible) {
    if (target) target->setActive(visible);
}

} // namespace rd
