#pragma once
// RotateWheel: the reward wheel of the bonus screen, on its needle. One finger flicks the wheel; it
// turns, runs down by a fixed step every frame and stops; the segment under the needle pays its prize
// into the ring bank or the gold total, and the prize panel and the back button come on. Pegs passing
// the needle tick, also while the wheel idles before any flick.
//
// Three ways a visit could strand the player are closed here: a release without a measured flick (a
// plain tap) leaves everything as it was, so the flick is not used up; a spin that a stop sequence
// forces to a halt pays the segment the needle stands on instead of nothing; and any spin that ends
// without a prize brings the back button back.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class RotateWheel : public Behaviour {
public:
    static constexpr std::string_view kClassName = "RotateWheel";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<RotateWheel>& c);

    /// No segment under the needle.
    static constexpr int32_t kNone = 10;
    /// What the segment of this tag pays, as its label on the wheel reads: the amount shown on the prize
    /// panel, with "GOLD" under it for a gold prize; empty for a tag that is no segment.
    static std::string segmentLabel(std::string_view tag);

    Ref<Object> cube;        ///< the wheel that turns
    Ref<Object> JarumTriger; ///< the needle object whose audio source plays the tick
    float Speed = 0;         ///< degrees per second about the wheel's own x axis
    float SpeedOn = 0;       ///< the flick speed measured from the finger: pixels per frame times 10
    Ref<Text> RingGreenUI;   ///< shows the ring bank
    Ref<Text> RingGoldUI;    ///< shows the gold ring total
    bool OnSwing = false;    ///< a spin is under way
    bool OnStop = false;     ///< a stop sequence has started; only then can a prize be paid
    SoundClip Tik;           ///< the tick
    int32_t RingGreen = 0;   ///< the ring bank
    int32_t RingGold = 0;    ///< the gold ring total
    int32_t Spin = 1;        ///< flicks left
    Ref<Object> ObjPanelReward; ///< the prize panel
    int32_t NoJarum = kNone; ///< the segment under the needle: 0 red, 1 green, 2 blue, 3 yellow, 4 gold, 10 none
    Ref<Object> BtnBack;     ///< the back button
    int32_t Rewards = 0;     ///< the amount of the prize being paid
    Ref<Text> RewardIU;      ///< the amount text of the prize panel
    Ref<Text> ColorIU;       ///< the colour text of the prize panel
    Ref<Object> RingIMG;     ///< the ring picture of the prize panel (an image)
    SpriteAsset RingGreen2D; ///< picture of a green ring
    SpriteAsset RingGold2D;  ///< picture of a gold ring
    /// The same pictures with the ring's mark, shown when the player has ring marks on; empty: the
    /// plain picture serves.
    SpriteAsset RingGreen2DMarked;
    SpriteAsset RingGold2DMarked;

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;

    /// Ends the spin flag; nothing in the game calls it.
    void RotateEND();

    Sequence StopOn();

private:
    void flickInput();
    void payout();

    /// The current touch has had a moving frame, so its release is a flick.
    bool m_flickMeasured = false;
    /// The segment the needle stood in at the last physics step, spin or not.
    int32_t m_underNeedle = kNone;
};

} // namespace rd
