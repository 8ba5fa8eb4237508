// PlayerMove: what the character does when it touches the stage.

#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "game/stage/cam_folow.hpp"
#include "game/stage/player_move.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void PlayerMove::onCollisionStay(Object& other) {
    if (other.tag() == "Ground") inground = true;
}

// Leaving one "Ground" collider clears the flag even while another is touched; onCollisionStay for
// that other one sets it again.
void PlayerMove::onCollisionExit(Object& other) {
    if (other.tag() == "Ground") inground = false;
}

void PlayerMove::onCollisionEnter(Object& other) {
    if (other.tag() == "Besi") {
        playOneShot(Besi);
        movespeed = 0;
        jumpforce = 0;
        // Three is a full set of lives, so iron ends the stage from any count up to 3: onUpdate
        // tests for 0 or less, and 1 - 3 = -2 passes as well as 3 - 3 = 0.
        Playerlife = saturatingAdd(Playerlife, -3);
        buzz(kBuzzIronMs);
    }
    if (other.tag() == "Ground") {
        if (Splash) Splash->play();
        playOneShot(SDdive);
        if (AnimationPlayer* a = anim()) {
            a->play("Landing");
            a->playQueued("Move");
        }
    }
}

void PlayerMove::onTriggerEnter(Object& other) {
    const std::string& tag = other.tag();
    if (tag == "Hit") {
        Playerlife = saturatingAdd(Playerlife, -1);
        buzz(kBuzzHitMs);
        startSequence(GethitOn());
        playOneShot(SDgthit);
        if (AnimationPlayer* a = anim()) a->play("GetHit");
        startSequence(Blink());
    }
    if (tag == "Ringgold") {
        if (AnimationPlayer* a = anim()) a->play("GetSpecial");
        startSequence(GoldOn());
        GetGoldRing = saturatingAdd(GetGoldRing, 1);
        store().WriteInt(keys::AllSaveGoldRings, GetGoldRing);
    }
    // The fifth green ring makes this 5, and onUpdate then plays the combo and sets it back to 0.
    if (tag == "RingGreen") combo = saturatingAdd(combo, 1);
    // With no run going, a red ring skips the banner and leaves the stored total as it is.
    if (tag == "RingRed" && combo > 0) {
        combo = 0;
        startSequence(CombofAIL());
        RedGet = saturatingAdd(RedGet, 1);
        store().WriteInt(keys::AllRed, RedGet);
    }
    if (tag == "Health" && Playerlife < 3) Playerlife = Playerlife + 1;
    if (tag == "Finish") {
        playOneShot(SDjump);
        JumpSound();
        // The stars are judged from the count at this moment, so a bonus that GetCombo or GoldOn
        // adds later does not raise them.
        GetStaron();
        if (AnimationPlayer* a = anim()) a->play("Win");
        if (Rb) Rb->addImpulse(2000.0f * transform().up());
        sharedValue<CamFolow::Shared>().FinishOn = true;
        show(FinishUI, true);
        startSequence(FinishNow());
    }
}

} // namespace rd
