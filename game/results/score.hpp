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

    int32_t RingGet = 0;
    int32_t RingSaveOld = 0;
    int32_t RingTotal = 0;
    int32_t RingCount = 0;
    bool Count = false;
    std::string RingetNom;
    std::string RintotalNom;
    Ref<Text> RingetText;
    Ref<Text> RintotalText;
    Ref<Object> BtnMenu;
    std::string NameLv;
    Ref<Text> StageText;
    int32_t GetStar = 0;
    Ref<Object> GetStar1;
    Ref<Object> GetStar2;
    Ref<Object> GetStar3;
    Ref<Object> FxCOUNT;
    std::string StarSave;
    int32_t RingAkum = 0;
    /// Raised by the rewarded video when it closes; cleared once the bonus is banked.
    bool Doublit = false;
    int32_t Get100 = 0;
    int32_t OldRingAkum = 0;
    Ref<Object> btnGet100;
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
