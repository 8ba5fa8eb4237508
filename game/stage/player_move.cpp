/*
 * Runs the character frame by frame. onCreate resets the shared ring state, onStart loads the
 * stored totals and prepares body, clips, skin and lives, and onUpdate turns the held pointer into
 * a charge and its release into a leap. The contact handlers change lives, combo and rings;
 * onUpdate reads the results and starts the sequences for a combo or a failure. The order inside
 * onUpdate matters, because a release leaps with the jumpforce copied at the end of the frame
 * before.
 */
#include "game/stage/player_move.hpp"

#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "game/stage/player_tuning.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

// Camanim and Rb are not bound here because onStart looks them up on CamOBJ and on this object.
// Playerlife is bound, but onStart sets it to 3 whatever the scene says.
void PlayerMove::describe(ClassBuilder<PlayerMove>& c) {
    c.field("movespeed", &PlayerMove::movespeed)
        .field("jumpforce", &PlayerMove::jumpforce)
        .field("Crouchpeed", &PlayerMove::Crouchpeed)
        .field("jumpPower", &PlayerMove::jumpPower)
        .field("MoveSpeedOn", &PlayerMove::MoveSpeedOn)
        .field("PlayerAnim", &PlayerMove::PlayerAnim)
        .field("PlayerTransform", &PlayerMove::PlayerTransform)
        .field("PlayerCapsule", &PlayerMove::PlayerCapsule)
        .field("PlayerCapsuleOBj", &PlayerMove::PlayerCapsuleOBj)
        .field("inground", &PlayerMove::inground)
        .field("Splash", &PlayerMove::Splash)
        .field("Playerlife", &PlayerMove::Playerlife)
        .field("PlayerlifeText", &PlayerMove::PlayerlifeText)
        .field("CanGetHit", &PlayerMove::CanGetHit)
        .field("PlayerMesh", &PlayerMove::PlayerMesh)
        .field("HitTriger", &PlayerMove::HitTriger)
        .field("HitTrigerBawah", &PlayerMove::HitTrigerBawah)
        .field("OnDive", &PlayerMove::OnDive)
        .field("RingCountText", &PlayerMove::RingCountText)
        .field("HealthNomUI", &PlayerMove::HealthNomUI)
        .field("PanelGameOver", &PlayerMove::PanelGameOver)
        .field("animMove", &PlayerMove::animMove)
        .field("animDiam", &PlayerMove::animDiam)
        .field("JumpanimSpeed", &PlayerMove::JumpanimSpeed)
        .field("JumpMeter", &PlayerMove::JumpMeter)
        .field("SDdive", &PlayerMove::SDdive)
        .field("SDjump", &PlayerMove::SDjump)
        .field("SDgthit", &PlayerMove::SDgthit)
        .field("Jsond", &PlayerMove::Jsond)
        .field("Doljm1", &PlayerMove::Doljm1)
        .field("Doljm2", &PlayerMove::Doljm2)
        .field("Doljm3", &PlayerMove::Doljm3)
        .field("COMboyeah", &PlayerMove::COMboyeah)
        .field("combo", &PlayerMove::combo)
        .field("Getcombo", &PlayerMove::Getcombo)
        .field("cOMBOfILED", &PlayerMove::cOMBOfILED)
        .field("GetHiiUi", &PlayerMove::GetHiiUi)
        .field("GetGold", &PlayerMove::GetGold)
        .field("FinishUI", &PlayerMove::FinishUI)
        .field("FailUI", &PlayerMove::FailUI)
        .field("CamOBJ", &PlayerMove::CamOBJ)
        .field("NameLv", &PlayerMove::NameLv)
        .field("StageText", &PlayerMove::StageText)
        .field("GetRing1", &PlayerMove::GetRing1)
        .field("GetRing2", &PlayerMove::GetRing2)
        .field("GetRing3", &PlayerMove::GetRing3)
        .field("GetGoldRing", &PlayerMove::GetGoldRing)
        .field("Texture", &PlayerMove::Texture)
        .field("rend", &PlayerMove::rend)
        .field("Besi", &PlayerMove::Besi)
        .field("RedGet", &PlayerMove::RedGet)
        .field("Failsum", &PlayerMove::Failsum)
        .field("AllJumpSum", &PlayerMove::AllJumpSum)
        .field("Ads", &PlayerMove::Ads);
}

PlayerMove::Shared& PlayerMove::shared(Engine& engine) { return engine.shared<Shared>(); }

void PlayerMove::onCreate() {
    Shared& stage = sharedValue<Shared>();
    // Shared state outlives a scene load, so without this reset a stage would begin with the rings
    // of the last one.
    stage.RingCount = 0;
    stage.StarRings = {GetRing1, GetRing2, GetRing3};
}

void PlayerMove::onStart() {
    // The totals must be loaded before play, since each later save writes the whole total and
    // would otherwise replace the stored one with a count from 0.
    Failsum = store().ReadInt(keys::AllFail);
    AllJumpSum = store().ReadInt(keys::JumpSUM);
    RedGet = store().ReadInt(keys::AllRed);
    GetGoldRing = store().ReadInt(keys::AllSaveGoldRings);

    // Clears the last stage's result: GetStaron writes nothing below the first threshold, so old
    // stars would otherwise remain.
    store().WriteInt(keys::StarGet, 0);
    store().WriteInt(keys::RingGet, 0);

    if (CamOBJ) {
        Animator* a = CamOBJ->component<Animator>();
        Camanim = a ? CamOBJ->refTo(a) : Ref<Animator>();
    }
    // Restores normal speed in case the last scene ended during a slow motion.
    setTimeScale(1);
    RigidBody* body = object().component<RigidBody>();
    Rb = body ? object().refTo(body) : Ref<RigidBody>();

    if (AnimationPlayer* a = anim()) {
        a->setLayer("Diam", 0);
        a->setLayer("Move", 1);
        a->setLayer("Landing", 2);
        a->setLayer("Jump", 2);
        a->setSpeed("Jump", JumpanimSpeed);
        a->setLayer("DiveStart", 2);
        a->setSpeed("DiveStart", 1.9f);
        a->setLayer("Dive", 2);
        a->setSpeed("Dive", JumpanimSpeed);
        a->setLayer("GetHit", 3);
        a->setLayer("GetSpecial", 2);
        a->setLayer("GetCombo", 2);
        a->setLayer("Win", 2);
        a->setSpeed("Win", 1.5f);
        a->setLayer("Die", 5);
    }

    startSequence(Blink());

    const int32_t skin = store().ReadInt(keys::USESkin);
    // Skin numbers start at 1, so skin 3 wears Texture[2]. Zero, or a number beyond kSkinCount or
    // the list, leaves the model's texture alone.
    if (skin >= 1 && skin <= keys::kSkinCount && rend && static_cast<size_t>(skin) <= Texture.size()) {
        if (Renderer* r = rend->component<Renderer>()) r->setMainTexture(Texture[static_cast<size_t>(skin - 1)].name);
    }

    Playerlife = 3;

    const int32_t stage = store().ReadInt(keys::NoLv);
    // A stage number out of range keeps the NameLv that came from the scene.
    if (stage >= 1 && stage <= keys::kStageCount) NameLv = "Stage " + std::to_string(stage);
    if (StageText) StageText->setText(NameLv);
}

void PlayerMove::onUpdate() {
    const float dt = static_cast<float>(time().deltaTime());
    transform().translate({-movespeed * dt, 0, 0});

    // Out of the water Dive does nothing, but the charge still starts, so it can be built up
    // before landing.
    if (input().pointerDown) {
        Dive();
        OnDive = true;
        jumpPower = 0;
    }
    // The release frame adds no charge. Loncat runs before the bands below are worked out, so
    // force, voice and clip speed all come from the frame before.
    if (input().pointerUp) {
        Loncat();
        OnDive = false;
    } else if (OnDive) {
        // At 8000 a second, half a second of holding reaches the full 4000.
        jumpPower = jumpPower + dt * tuning::kChargeRate;
    }

    // The bands overlap on purpose: a later band overrides an earlier one.
    const float p = jumpPower;
    if (p > 3000 && p <= 4500) {
        Jsond = 1;
        JumpanimSpeed = 1.2f;
    }
    if (p > 0 && p <= 3000) {
        Jsond = 2;
        JumpanimSpeed = 2;
    }
    // Tests p, the value before the clamp. Holding at 4000 with a step of 0.02 s gives 4160: the
    // first band sets 1 and speed 1.2, then this one sets 3 and cuts the charge back to 4000. The
    // next held frame climbs past 4000 again, so the band stays 3.
    if (p > tuning::kFullCharge) {
        Jsond = 3;
        jumpPower = tuning::kFullCharge;
    }

    int32_t& RingCount = sharedValue<Shared>().RingCount;
    if (RingCount <= 0) RingCount = 0;

    if (combo > 4) {
        if (AnimationPlayer* a = anim()) a->play("GetCombo");
        // Reset at once, or the block would run again on the next frame.
        combo = 0;
        startSequence(GetCombo());
        startSequence(Slowmo());
        if (Camanim) Camanim->setTrigger("Zoom");
        buzz(kBuzzComboMs);
    }

    if (HealthNomUI) {
        switch (Playerlife) {
        case 3: HealthNomUI->setFillAmount(1.0f); break;
        case 2: HealthNomUI->setFillAmount(0.65f); break;
        case 1: HealthNomUI->setFillAmount(0.33f); break;
        case 0: HealthNomUI->setFillAmount(0.0f); break;
        default: break; // only these four set the bar
        }
    }

    // Lives stay at 0 or below while LoadFail waits, so the flag stops a second start.
    if (Playerlife <= 0 && !m_failStarted) {
        m_failStarted = true;
        startSequence(LoadFail());
    }

    // Copied last for the next frame's release. The charge stays after a leap until a new press
    // zeroes it.
    jumpforce = jumpPower;

    if (RingCountText) RingCountText->setText(std::to_string(RingCount));
}

void PlayerMove::Dive() {
    if (!inground) return;
    playOneShot(SDdive);
    if (AnimationPlayer* a = anim()) {
        a->play("DiveStart");
        a->playQueued("Dive");
    }
}

// A release out of the water makes no sound, gives no impulse and is not counted as a leap.
void PlayerMove::Loncat() {
    if (!inground) return;
    playOneShot(SDjump);
    JumpSound();
    if (AnimationPlayer* a = anim()) {
        // onStart set the speed before any charge was held, so the band's speed is applied here.
        a->setSpeed("Jump", JumpanimSpeed);
        a->play("Jump");
    }
    if (Rb) Rb->addImpulse(jumpforce * transform().up());
    AllJumpSum = saturatingAdd(AllJumpSum, 1);
    store().WriteInt(keys::JumpSUM, AllJumpSum);
}

// Jsond starts at 0, which is silent until a first charge picks a band.
void PlayerMove::JumpSound() {
    switch (Jsond) {
    case 1: playOneShot(Doljm1); break;
    case 2: playOneShot(Doljm2); break;
    case 3: playOneShot(Doljm3); break;
    default: break;
    }
}

void PlayerMove::buzz(int milliseconds) {
    // Only where the device can and the player wants it; the game's rules never depend on it.
    if (playerSettings().vibration() && services().canVibrate()) services().vibrate(milliseconds);
}

// Differs from the sequence GethitOn, which shows the flash and leaves the lives alone.
void PlayerMove::GetHitOn() { Playerlife = saturatingAdd(Playerlife, -1); }

void PlayerMove::playOneShot(const SoundClip& clip) {
    if (clip.empty() || !PlayerCapsuleOBj) return;
    if (AudioSource* s = PlayerCapsuleOBj->component<AudioSource>()) s->playOneShot(clip.name);
}

// Null when the model or its AnimationPlayer is absent, so callers test the result before use.
AnimationPlayer* PlayerMove::anim() const { return PlayerAnim ? PlayerAnim->component<AnimationPlayer>() : nullptr; }

void PlayerMove::show(const Ref<Object>& target, bool visible) {
    if (target) target->setActive(visible);
}

} // namespace rd
