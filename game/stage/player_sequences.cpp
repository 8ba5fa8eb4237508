// PlayerMove: the timed sequences that show feedback and end the stage.

#include <array>

#include "game/ads/iklan_full_screen.hpp"
#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "game/stage/cam_folow.hpp"
#include "game/stage/player_move.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {
// Eighteen slots of 0.1 s: hide, show, then hide, show, show five times, then hide.
constexpr std::array<bool, 18> kBlinkHidden = {true,  false, true, false, false, true, false, false, true,
                                               false, false, true, false, false, true, false, false, true};
} // namespace

// Eighteen slots of 0.1 s last 1.8 s. The last slot hides the model, so the show after the loop is
// what leaves it visible. onStart runs this too, so a stage opens with a blink.
Sequence PlayerMove::Blink() {
    for (bool hidden : kBlinkHidden) {
        show(PlayerMesh, !hidden);
        co_await waitSeconds(0.1);
    }
    show(PlayerMesh, true);
    CanGetHit = true;
}

// The bonus comes after the banner: five green rings have already given 5, and this makes it 10.
Sequence PlayerMove::GetCombo() {
    playOneShot(COMboyeah);
    show(Getcombo, true);
    co_await waitSeconds(1);
    show(Getcombo, false);
    int32_t& RingCount = sharedValue<Shared>().RingCount;
    RingCount = saturatingAdd(RingCount, 5);
}

Sequence PlayerMove::Slowmo() {
    setTimeScale(0.3f);
    co_await waitSeconds(0.5);
    setTimeScale(1);
}

Sequence PlayerMove::CombofAIL() {
    show(cOMBOfILED, true);
    co_await waitSeconds(2);
    show(cOMBOfILED, false);
}

// Slowmo2 runs alongside, so its half second overlaps the start of the two-second banner.
Sequence PlayerMove::GoldOn() {
    startSequence(Slowmo2());
    show(GetGold, true);
    co_await waitSeconds(2);
    show(GetGold, false);
    int32_t& RingCount = sharedValue<Shared>().RingCount;
    RingCount = saturatingAdd(RingCount, 5);
}

Sequence PlayerMove::Slowmo2() {
    setTimeScale(0.5f);
    co_await waitSeconds(0.5);
    setTimeScale(1);
}

Sequence PlayerMove::GethitOn() {
    show(GetHiiUi, true);
    co_await waitSeconds(0.5);
    show(GetHiiUi, false);
}

// Each write replaces the one before, so the highest threshold met wins, provided they rise. With
// 5, 10 and 15, a count of 12 writes 1, then 2. Below GetRing1 the 0 from onStart stays.
void PlayerMove::GetStaron() {
    const int32_t RingCount = sharedValue<Shared>().RingCount;
    if (RingCount >= GetRing1) store().WriteInt(keys::StarGet, 1);
    if (RingCount >= GetRing2) store().WriteInt(keys::StarGet, 2);
    if (RingCount >= GetRing3) store().WriteInt(keys::StarGet, 3);
}

// The count is saved before the wait, so rings added during it are not in the saved result. The
// swim goes on for those five seconds, and LoadWin adds one more before the score scene.
Sequence PlayerMove::FinishNow() {
    store().WriteInt(keys::RingGet, sharedValue<Shared>().RingCount);
    co_await waitSeconds(5);
    movespeed = 0;
    startSequence(LoadWin());
}

Sequence PlayerMove::LoadWin() {
    co_await waitSeconds(1);
    scenes().load("Score");
}

// onUpdate starts this once per stage. The ad is requested before the load, while the scene that
// holds Ads is still current, and the new total is stored before leaving for the map.
Sequence PlayerMove::LoadFail() {
    if (AnimationPlayer* a = anim()) a->play("Die");
    sharedValue<CamFolow::Shared>().FinishOn = true;
    show(FailUI, true);
    movespeed = 0;
    jumpforce = 0;
    co_await waitSeconds(4);
    Failsum = saturatingAdd(Failsum, 1);
    if (Ads) {
        if (auto* ad = Ads->component<IklanFullScreen>()) ad->ShowInterstitial();
    }
    store().WriteInt(keys::AllFail, Failsum);
    scenes().load("Map");
}

} // namespace rd
