#pragma once
// Score: the results screen after a won stage. It names the stage, counts the stage's rings into the
// ring bank one per frame, reveals the stars, records the stage's best, banks the rings and then offers
// the way back to the map. A rewarded video may raise Doublit, which counts a bonus of 100 rings into
// the bank once the stage's rings are banked.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Score : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Score";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Score>& c);

    /// The stage's rings still to count: read from the store at the start, one less each counted frame.
    int32_t RingGet = 0;
    /// The ring bank before this stage, read from the store at the start.
    int32_t RingSaveOld = 0;
    /// The bank once the stage's rings are in: RingSaveOld + the stage's rings (saturating).
    int32_t RingTotal = 0;
    /// The bank as counted up on screen, from RingSaveOld to RingTotal.
    int32_t RingCount = 0;
    /// Counting the rings: raised two seconds after the screen starts, lowered when done.
    bool Count = false;
    /// Scene data only: bound from the results scene, not read by the rules.
    std::string RingetNom;
    /// Scene data only: bound from the results scene, not read by the rules.
    std::string RintotalNom;
    /// Shows RingGet, every frame (scene data).
    Ref<Text> RingetText;
    /// Shows the bank while it is counted (scene data).
    Ref<Text> RintotalText;
    /// The way back to the map, shown a second after the rings are banked (scene data).
    Ref<Object> BtnMenu;
    /// "Stage N" for the stage just won, set at the start; StageText shows it.
    std::string NameLv;
    /// Shows NameLv (scene data).
    Ref<Text> StageText;
    /// Stars the stage just won earned (0 to 3), read from the store at the start.
    int32_t GetStar = 0;
    /// First star, revealed half a second after the count (scene data).
    Ref<Object> GetStar1;
    /// Second star, revealed half a second after the first (scene data).
    Ref<Object> GetStar2;
    /// Third star, revealed half a second after the second (scene data).
    Ref<Object> GetStar3;
    /// Effect shown while a count runs (scene data).
    Ref<Object> FxCOUNT;
    /// The store key of this stage's best stars ("Star<N>"), set at the start; empty without a stage.
    std::string StarSave;
    /// Green rings of all time once this stage's are in: the store's total + the stage's rings.
    int32_t RingAkum = 0;
    /// Raised by the rewarded video when it closes; cleared once the bonus is banked.
    bool Doublit = false;
    /// The bank with the bonus: the banked total + 100 (saturating), set when the rings are banked.
    int32_t Get100 = 0;
    /// The bank as counted up to Get100 while the bonus is counted.
    int32_t OldRingAkum = 0;
    /// The offer of the bonus video, hidden once the bonus counts (scene data).
    Ref<Object> btnGet100;
    /// Shown while the bonus counts (scene data).
    Ref<Object> ADD100;

    void onStart() override;
    void onUpdate() override;

    /// Back to the map; the screen's only way out.
    void LoadLEVEL();

    Sequence CombofAIL();
    Sequence Star1();
    Sequence Star2();
    Sequence Star3();
    Sequence Obtn();

private:
    void StarOn();
    void show(const Ref<Object>& target, bool visible);

    /// The banking step has run. A bonus earned before it waits for it, since the bonus counts on
    /// from the banked value.
    bool m_banked = false;
    /// A count reached the 32-bit limit, where a full bank stops: that ends it as passing its end would.
    bool m_countAtLimit = false;
    bool m_bonusAtLimit = false;
};

} // namespace rd
