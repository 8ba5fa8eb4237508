#pragma once
// PlayerMove: the swimming character of every stage. It swims forward by itself; holding the pointer
// dives and charges a jump, releasing leaps with the charge's strength. It keeps the lives and the
// stage's ring counter, meets what the stage throws at it, and ends the stage as a win or a failure.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

class Engine;

template <class T>
class ClassBuilder;

class PlayerMove : public Behaviour {
public:
    static constexpr std::string_view kClassName = "PlayerMove";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<PlayerMove>& c);

    float movespeed = 25;
    float jumpforce = 5000;
    float Crouchpeed = 25;
    float jumpPower = 0;
    float MoveSpeedOn = 0;
    Ref<Object> PlayerAnim;
    Ref<Transform> PlayerTransform;
    Ref<Transform> PlayerCapsule;
    Ref<Object> PlayerCapsuleOBj;
    bool inground = false;
    Ref<ParticleSystem> Splash;
    int32_t Playerlife = 3;
    Ref<Text> PlayerlifeText;
    bool CanGetHit = true;
    Ref<Object> PlayerMesh;
    Ref<Object> HitTriger;
    Ref<Object> HitTrigerBawah;
    bool OnDive = false;
    Ref<Text> RingCountText;
    Ref<FilledImage> HealthNomUI;
    Ref<Object> PanelGameOver;
    std::string animMove;
    std::string animDiam;
    float JumpanimSpeed = 2;
    Ref<ScrollBar> JumpMeter;
    SoundClip SDdive;
    SoundClip SDjump;
    SoundClip SDgthit;
    int32_t Jsond = 0;
    SoundClip Doljm1;
    SoundClip Doljm2;
    SoundClip Doljm3;
    SoundClip COMboyeah;
    int32_t combo = 0;
    Ref<Object> Getcombo;
    Ref<Object> cOMBOfILED;
    Ref<Object> GetHiiUi;
    Ref<Object> GetGold;
    Ref<Object> FinishUI;
    Ref<Object> FailUI;
    Ref<Animator> Camanim;
    Ref<Object> CamOBJ;
    std::string NameLv;
    Ref<Text> StageText;
    int32_t GetRing1 = 0;
    int32_t GetRing2 = 0;
    int32_t GetRing3 = 0;
    int32_t GetGoldRing = 0;
    std::vector<TextureAsset> Texture;
    Ref<Object> rend;
    SoundClip Besi;
    int32_t RedGet = 0;
    int32_t Failsum = 0;
    int32_t AllJumpSum = 0;
    Ref<Object> Ads;

    /// What every PlayerMove of one engine shares; it lasts across scene loads.
    struct Shared {
        /// Rings of the stage being played: zeroed when a stage's controller is made, changed by the ring
        /// and health pickups and by the gold sequences, read by the finish.
        int32_t RingCount = 0;
    };
    static Shared& shared(Engine& engine);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(Object& other) override;
    void onCollisionStay(Object& other) override;
    void onCollisionExit(Object& other) override;
    void onTriggerEnter(Object& other) override;

    /// Finger down: dive when in the water.
    void Dive();
    /// Finger up: the jump, when in the water.
    void Loncat();
    /// The voice of the last charge.
    void JumpSound();
    /// Records the stars the ring counter earns against the stage's thresholds.
    void GetStaron();

    Sequence Blink();
    Sequence GetCombo();
    Sequence Slowmo();
    Sequence CombofAIL();
    Sequence GoldOn();
    Sequence Slowmo2();
    Sequence GethitOn();
    Sequence FinishNow();
    Sequence LoadWin();
    Sequence LoadFail();

    /// Takes one life; nothing in the game calls it (clip events may).
    void GetHitOn();

private:
    void playOneShot(const SoundClip& clip);
    AnimationPlayer* anim() const;
    void show(const Ref<Object>& target, bool visible);

    Ref<RigidBody> Rb;
    bool m_failStarted = false; ///< the fail sequence runs once per stage
};

} // namespace rd
