#pragma once
// PlayerMove: the swimming character of every stage. It swims forward by itself; holding the pointer
// dives and charges a jump, releasing leaps with the charge's strength. It keeps the lives and the
// stage's ring counter, meets what the stage throws at it, and ends the stage as a win or a failure.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/stage/player_tuning.hpp"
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

    /// Buzz lengths, milliseconds (where the device vibrates): a life lost, three to an iron obstacle, a combo.
    static constexpr int kBuzzHitMs = 150;
    static constexpr int kBuzzIronMs = 350;
    static constexpr int kBuzzComboMs = 60;

    /// Swim speed, world units per scaled second toward -x; scene data may set it, the stage ends set it to 0.
    float movespeed = tuning::kSwimSpeed;
    /// Impulse of the next leap (charge units): the charge each frame, 0 once the stage has failed.
    float jumpforce = 5000;
    /// Scene data only: bound from the stage files, not read by the rules.
    float Crouchpeed = 25;
    /// The charge held so far (0 .. tuning::kFullCharge), grown while the pointer is held.
    float jumpPower = 0;
    /// Scene data only: bound from the stage files, not read by the rules.
    float MoveSpeedOn = 0;
    /// The model whose AnimationPlayer plays the clips (scene data).
    Ref<Object> PlayerAnim;
    /// Scene data only: the character's transform, not read by the rules.
    Ref<Transform> PlayerTransform;
    /// Scene data only: the capsule's transform, not read by the rules.
    Ref<Transform> PlayerCapsule;
    /// The capsule object whose AudioSource plays the one-shot sounds (scene data).
    Ref<Object> PlayerCapsuleOBj;
    /// Touching the water ("Ground"): set and cleared by the contacts; dives and leaps need it.
    bool inground = false;
    /// Splash played when the character lands in the water (scene data).
    Ref<ParticleSystem> Splash;
    /// Lives left, 3 at the start: a hit takes one, iron three, a health pickup gives one back up to 3;
    /// at 0 the stage fails.
    int32_t Playerlife = 3;
    /// Scene data only: bound from the stage files, not written by the rules.
    Ref<Text> PlayerlifeText;
    /// Set true again when the blink after a hit ends; no rule reads it (hits always count).
    bool CanGetHit = true;
    /// The visible model, hidden and shown by the blink (scene data).
    Ref<Object> PlayerMesh;
    /// Scene data only: the upper hit trigger, not read by the rules.
    Ref<Object> HitTriger;
    /// Scene data only: the lower hit trigger, not read by the rules.
    Ref<Object> HitTrigerBawah;
    /// Holding the pointer: set by a press, cleared by the release that leaps.
    bool OnDive = false;
    /// Shows the stage's ring count, every frame (scene data).
    Ref<Text> RingCountText;
    /// Life bar: filled 1, 0.65, 0.33 or 0 for 3, 2, 1 or 0 lives (scene data).
    Ref<FilledImage> HealthNomUI;
    /// Scene data only: bound from the stage files, not shown by the rules.
    Ref<Object> PanelGameOver;
    /// Scene data only: a clip name, not read by the rules.
    std::string animMove;
    /// Scene data only: a clip name, not read by the rules.
    std::string animDiam;
    /// Speed of the "Jump" clip for the charge band held: 2 (weak), 1.2 (strong).
    float JumpanimSpeed = 2;
    /// Scene data only: bound from the stage files, not moved by the rules.
    Ref<ScrollBar> JumpMeter;
    /// Sound of a dive (scene data).
    SoundClip SDdive;
    /// Sound of a leap (scene data).
    SoundClip SDjump;
    /// Sound of a hit (scene data).
    SoundClip SDgthit;
    /// Charge band of the held charge, which picks the leap's voice: 1 strong, 2 weak, 3 full.
    int32_t Jsond = 0;
    /// Voice of a strong leap (band 1; scene data).
    SoundClip Doljm1;
    /// Voice of a weak leap (band 2; scene data).
    SoundClip Doljm2;
    /// Voice of a full leap (band 3; scene data).
    SoundClip Doljm3;
    /// Cheer of a combo (scene data).
    SoundClip COMboyeah;
    /// Green rings in a row: a red ring ends the run; at five a combo plays and the count starts again.
    int32_t combo = 0;
    /// Banner shown for a second on a combo (scene data).
    Ref<Object> Getcombo;
    /// Banner shown for two seconds when a red ring ends a run (scene data).
    Ref<Object> cOMBOfILED;
    /// Flash shown for half a second on a hit (scene data).
    Ref<Object> GetHiiUi;
    /// Banner shown for two seconds on a gold ring (scene data).
    Ref<Object> GetGold;
    /// Shown when the stage is won (scene data).
    Ref<Object> FinishUI;
    /// Shown when the stage is failed (scene data).
    Ref<Object> FailUI;
    /// The camera rig's Animator ("Zoom" on a combo); found on CamOBJ when the stage starts.
    Ref<Animator> Camanim;
    /// The camera rig that carries Camanim's Animator (scene data).
    Ref<Object> CamOBJ;
    /// "Stage N" for the stage being played, set when it starts; StageText shows it.
    std::string NameLv;
    /// Shows NameLv (scene data).
    Ref<Text> StageText;
    /// Rings for one star at the finish (scene data, per stage).
    int32_t GetRing1 = 0;
    /// Rings for two stars at the finish (scene data, per stage).
    int32_t GetRing2 = 0;
    /// Rings for three stars at the finish (scene data, per stage).
    int32_t GetRing3 = 0;
    /// Gold rings of all time: read from the store when the stage starts, saved on each gold ring.
    int32_t GetGoldRing = 0;
    /// Skin textures by skin number (1 first); the worn skin goes on rend when the stage starts (scene data).
    std::vector<TextureAsset> Texture;
    /// The model whose Renderer wears the skin (scene data).
    Ref<Object> rend;
    /// Clang of hitting iron ("Besi"), which stops the swim and takes every life (scene data).
    SoundClip Besi;
    /// Red rings of all time: read from the store when the stage starts, saved on each red ring.
    int32_t RedGet = 0;
    /// Failed stages of all time: read from the store when the stage starts, saved on a failure.
    int32_t Failsum = 0;
    /// Leaps of all time: read from the store when the stage starts, saved on each leap.
    int32_t AllJumpSum = 0;
    /// The object whose IklanFullScreen shows the interstitial after a failure (scene data).
    Ref<Object> Ads;

    /// What every PlayerMove of one engine shares; it lasts across scene loads.
    struct Shared {
        /// Rings of the stage being played: zeroed when a stage's controller is made, changed by the ring
        /// and health pickups and by the gold sequences, read by the finish.
        int32_t RingCount = 0;
        /// GetRing1 to GetRing3 of the stage last made, the thresholds its finish judged the stars by, for
        /// the results screen that follows it; zeros before any stage.
        std::array<int32_t, 3> StarRings{};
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
    /// A buzz of `milliseconds` where the device vibrates and the player keeps vibration on.
    void buzz(int milliseconds);
    AnimationPlayer* anim() const;
    void show(const Ref<Object>& target, bool visible);

    Ref<RigidBody> Rb;
    bool m_failStarted = false; ///< the fail sequence runs once per stage
};

} // namespace rd
