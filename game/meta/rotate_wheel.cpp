/*
 * Takes a finger flick through a spin to a payout. The trigger callbacks record which segment is
 * at the needle, flickInput starts the spin, and onUpdate turns the wheel, slows it and calls
 * payout once it stands still on a known segment. StopOn runs beside this as a sequence: it
 * permits the payout and later halts a wheel that still turns. NoJarum carries the segment to be
 * paid, and kNone there means nothing is owed.
 */
#include "game/meta/rotate_wheel.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "game/frontend/ring_marker.hpp"
#include "game/progress/keys.hpp"
#include "game/progress/saturating.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

// The position in kPrizes is the segment number held in NoJarum, so reordering the rows renumbers
// the segments. reward is an unsigned amount, while bankChange is what the ring bank really gains
// or loses: red has reward 10 but bankChange -10. Gold has bankChange 0 because payout adds its
// reward to the gold total instead.
struct Prize {
    std::string_view tag;
    std::string_view colour;
    std::string_view amount;
    int32_t reward;
    bool gold; ///< paid into the gold total and shown with the gold ring
    int32_t bankChange;
};

// By NoJarum: the whole set of prizes, with the texts shown letter for letter.
constexpr std::array<Prize, 5> kPrizes = {{
    {"Red", "RED", "-10", 10, false, -10},
    {"Green", "GREEN", "+50", 50, false, 50},
    {"Blue", "BLUE", "+10", 10, false, 10},
    {"Yelow", "YELOW", "+5", 5, false, 5},
    {"Gold", "Gold", "+10", 10, true, 0},
}};

// A flick speed of 200 takes 40 frames to reach zero.
constexpr float kRunDownPerFrame = 5;
// Counted from the start of a StopOn sequence, not from the flick.
constexpr double kStopAfterSeconds = 10;

/// The segment a volume's tag names, or RotateWheel::kNone.
int32_t segmentOf(const Object& volume) {
    for (std::size_t n = 0; n < kPrizes.size(); ++n)
        if (volume.tag() == kPrizes[n].tag) return static_cast<int32_t>(n);
    return RotateWheel::kNone;
}

// kNone is 10, beyond the five rows, so it fails this test like any other bad index.
bool isSegment(int32_t n) { return n >= 0 && n < static_cast<int32_t>(kPrizes.size()); }

void show(const Ref<Object>& target, bool visible) {
    if (target) target->setActive(visible);
}

} // namespace

void RotateWheel::describe(ClassBuilder<RotateWheel>& c) {
    c.field("cube", &RotateWheel::cube)
        .field("JarumTriger", &RotateWheel::JarumTriger)
        .field("Speed", &RotateWheel::Speed)
        .field("SpeedOn", &RotateWheel::SpeedOn)
        .field("RingGreenUI", &RotateWheel::RingGreenUI)
        .field("RingGoldUI", &RotateWheel::RingGoldUI)
        .field("OnSwing", &RotateWheel::OnSwing)
        .field("OnStop", &RotateWheel::OnStop)
        .field("Tik", &RotateWheel::Tik)
        .field("RingGreen", &RotateWheel::RingGreen)
        .field("RingGold", &RotateWheel::RingGold)
        .field("Spin", &RotateWheel::Spin)
        .field("ObjPanelReward", &RotateWheel::ObjPanelReward)
        .field("NoJarum", &RotateWheel::NoJarum)
        .field("BtnBack", &RotateWheel::BtnBack)
        .field("Rewards", &RotateWheel::Rewards)
        .field("RewardIU", &RotateWheel::RewardIU)
        .field("ColorIU", &RotateWheel::ColorIU)
        .field("RingIMG", &RotateWheel::RingIMG)
        .field("RingGreen2D", &RotateWheel::RingGreen2D)
        .field("RingGold2D", &RotateWheel::RingGold2D)
        .field("RingGreen2DMarked", &RotateWheel::RingGreen2DMarked)
        .field("RingGold2DMarked", &RotateWheel::RingGold2DMarked)
        .action("RotateEND", &RotateWheel::RotateEND);
}

// The totals are read once here; afterwards these members are the working copies, and payout
// writes them back.
void RotateWheel::onStart() {
    RingGreen = store().ReadInt(keys::RingSaveOld);
    RingGold = store().ReadInt(keys::AllSaveGoldRings);
}

// The order matters: the flick is read first so that a release turns the wheel in the same frame,
// the wheel turns before it slows, and the texts come last so that they show a payout made this
// frame.
void RotateWheel::onUpdate() {
    flickInput();

    if (cube) cube->transform().rotate({Speed * static_cast<float>(time().deltaTime()), 0, 0});

    bool spinEnded = false;
    if (OnSwing) {
        // Per frame, not per second: a faster game runs the wheel down sooner.
        if (Speed > 0) Speed = Speed < kRunDownPerFrame ? 0 : Speed - kRunDownPerFrame;
        else if (Speed < 0) Speed = Speed > -kRunDownPerFrame ? 0 : Speed + kRunDownPerFrame;
        // An exact comparison works because the last step is cut to zero rather than passing it:
        // 12 goes to 7, 2, then 0.
        if (Speed == 0) {
            OnSwing = false;
            spinEnded = true;
            // A flick too weak to last until the needle was next checked still stops on a segment.
            if (NoJarum == kNone && isSegment(m_underNeedle)) {
                NoJarum = m_underNeedle;
                // payout waits for OnStop, which StopOn sets, so a spin that met no segment
                // callback must start the sequence here.
                if (!OnStop) startSequence(StopOn());
            }
        }
    }

    // A negative stored bank becomes 0 before payout adds to it.
    if (RingGreen <= 0) RingGreen = 0;

    // payout sets NoJarum back to kNone, which makes this false on the following frames although
    // OnStop stays set.
    const bool paid = OnStop && Speed == 0 && isSegment(NoJarum);
    if (paid) payout();
    // Whatever ended the spin, the player can always leave.
    if (spinEnded && !paid) show(BtnBack, true);

    if (RingGreenUI) RingGreenUI->setText(std::to_string(RingGreen));
    if (RingGoldUI) RingGoldUI->setText(std::to_string(RingGold));
}

void RotateWheel::flickInput() {
    const Input& in = input();
    // Touches are ignored during a spin, with no flicks left, or unless exactly one finger is
    // down.
    if (in.touchCount() != 1 || OnSwing || Spin < 1) return;
    const Touch& finger = in.touches.front();
    switch (finger.phase) {
    case TouchPhase::Began: m_flickMeasured = false; break;
    case TouchPhase::Moved:
        // Each moving frame overwrites the last, so the final movement before release decides the
        // speed. A move of 12 pixels gives 120, and the sign gives the direction.
        SpeedOn = finger.deltaPosition.x * 10;
        m_flickMeasured = true;
        break;
    case TouchPhase::Ended:
        // A tap (or a purely upright drag) measured no flick: it leaves the wheel and its flick alone.
        if (m_flickMeasured && SpeedOn != 0) {
            // Hidden for the length of the spin; payout or the end of the spin in onUpdate shows
            // it again.
            show(BtnBack, false);
            OnSwing = true;
            Speed = SpeedOn;
            Spin -= 1;
        }
        m_flickMeasured = false;
        break;
    case TouchPhase::Canceled: m_flickMeasured = false; break;
    case TouchPhase::Stationary: break;
    }
}

std::string RotateWheel::segmentLabel(std::string_view tag) {
    for (const Prize& p : kPrizes)
        if (p.tag == tag) return std::string(p.amount) + (p.gold ? "\nGOLD" : "");
    return {};
}

// NoJarum must be a valid segment, since it indexes the table unchecked; onUpdate tests that
// before calling.
void RotateWheel::payout() {
    const Prize& prize = kPrizes[static_cast<std::size_t>(NoJarum)];
    if (ColorIU) ColorIU->setText(prize.colour);
    if (RewardIU) RewardIU->setText(prize.amount);
    Rewards = prize.reward;
    if (RingIMG) {
        if (Image* picture = RingIMG->component<Image>()) {
            const SpriteAsset& plain = prize.gold ? RingGold2D : RingGreen2D;
            const SpriteAsset& marked = prize.gold ? RingGold2DMarked : RingGreen2DMarked;
            // The marked picture needs both the player's setting and an assigned asset; otherwise
            // the plain one is used.
            const bool useMark = playerSettings().isOn(RingMarker::kSetting) && !marked.empty();
            picture->setSprite(useMark ? marked.name : plain.name);
        }
    }
    show(ObjPanelReward, true);
    show(BtnBack, true);
    if (prize.gold) {
        RingGold = saturatingAdd(RingGold, Rewards);
        store().WriteInt(keys::AllSaveGoldRings, RingGold);
    } else {
        // The floor keeps a loss from making the bank negative: with 4 rings, red's -10 leaves 0.
        RingGreen = std::max(0, saturatingAdd(RingGreen, prize.bankChange));
        store().WriteInt(keys::RingSaveOld, RingGreen);
    }
    NoJarum = kNone; // each stop pays once
}

// Peg ticks do not depend on a spin. Volumes that are neither peg nor segment leave the last
// segment remembered.
void RotateWheel::onTriggerEnter(Object& other) {
    if (other.tag() == "Tik") {
        if (JarumTriger) {
            if (AudioSource* source = JarumTriger->component<AudioSource>()) source->playOneShot(Tik.name);
        }
        return;
    }
    const int32_t segment = segmentOf(other);
    if (isSegment(segment)) m_underNeedle = segment;
}

void RotateWheel::onTriggerStay(Object& other) {
    const int32_t segment = segmentOf(other);
    if (!isSegment(segment)) return;
    m_underNeedle = segment;
    // An idle wheel still updates m_underNeedle, but only a spin may set the segment to be paid.
    if (!OnSwing) return;
    NoJarum = segment;
    startSequence(StopOn());
}

void RotateWheel::RotateEND() { OnSwing = false; }

// OnStop is raised before the wait, so a wheel that runs down by itself can be paid without
// waiting for the delay to end.
Sequence RotateWheel::StopOn() {
    OnStop = true;
    co_await waitSeconds(kStopAfterSeconds);
    // A spin still turning is halted where it stands and pays what the needle shows; otherwise nothing is
    // left to pay.
    const bool stillTurning = OnSwing && Speed != 0;
    Speed = 0;
    // OnSwing is left true on purpose of the forced halt: the next onUpdate finds Speed at 0, ends
    // the spin and pays this segment, or only shows the back button if the needle never met one.
    NoJarum = stillTurning ? m_underNeedle : kNone;
}

} // namespace rd
