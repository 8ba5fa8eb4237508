#pragma once
// RingSaved: the ring bank screen. It shows the bank and the lifetime totals, recomputes the star total
// the map unlocks by, and awards the twelve achievements of game/progress/achievements.hpp: each earned one is announced in the notice
// panel until the player closes it, and a closed notice never comes back.

#include <cstdint>
#include <string_view>

#include "game/progress/achievements.hpp"
#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class RingSaved : public Behaviour {
public:
    static constexpr std::string_view kClassName = "RingSaved";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<RingSaved>& c);

    int32_t AllRing = 0;
    int32_t AllAkumRing = 0;
    int32_t AllStar = 0;
    int32_t AllGLDRing = 0;
    int32_t AllDay = 0;
    /// Shows the ring bank (scene data).
    Ref<Text> AllRingUI;
    /// Shows the star total (scene data).
    Ref<Text> StarUI;
    /// Shows the gold rings of all time (scene data).
    Ref<Text> AllGLDRingUI;
    /// Shows the green rings of all time (scene data).
    Ref<Text> AllAkumRingUI;
    /// The notice panel, shown while an earned achievement waits to be closed (scene data).
    Ref<Object> NotivPANEL;
    /// The notice's body, naming the achievement (scene data).
    Ref<Text> NotivISI;
    /// The notice's title (scene data).
    Ref<Text> NotivJUDL;
    /// The notice's picture: the achievement's own (scene data).
    Ref<Image> AcivIMAGE;
    /// Notice picture of the silver trophy (27 stars; scene data).
    SpriteAsset ImSilver;
    /// Notice picture of the bronze trophy (48 stars; scene data).
    SpriteAsset ImBronze;
    /// Notice picture of the gold trophy (57 stars; scene data).
    SpriteAsset ImGold;
    /// Notice picture of 1000 green rings (scene data).
    SpriteAsset Im1000Ring;
    /// Notice picture of 5000 green rings (scene data).
    SpriteAsset Im5000Ring;
    /// Notice picture of 10000 green rings (scene data).
    SpriteAsset Im10000Ring;
    /// Notice picture of 100 gold rings (scene data).
    SpriteAsset Im100GRing;
    /// Notice picture of 500 gold rings (scene data).
    SpriteAsset Im500GRing;
    /// Notice picture of 1000 gold rings (scene data).
    SpriteAsset Im1000GRing;
    /// Notice picture of a week of days in a row (scene data).
    SpriteAsset Im1Week;
    /// Notice picture of two weeks of days in a row (scene data).
    SpriteAsset Im2Week;
    /// Notice picture of a month of days in a row (scene data).
    SpriteAsset ImMonth;
    int32_t REDAkum = 0;
    /// Shows the red rings of all time (scene data).
    Ref<Text> REDsumUI;
    int32_t JUMPsum = 0;
    /// Scene data only: bound from the bank scene, not written by the rules (AllJumpSumUI shows the leaps).
    Ref<Text> JUMPsumUI;
    /// Shows the gold rings of all time (scene data).
    Ref<Text> GoldsumUI;
    /// Shows the star total (scene data).
    Ref<Text> STARsumUI;
    int32_t Failsum = 0;
    /// Shows the failed stages of all time (scene data).
    Ref<Text> FailsumUI;
    int32_t AllDaySave = 0;
    /// Shows the days played (scene data).
    Ref<Text> AllDaysumUI;
    int32_t AllJumpSum = 0;
    /// Shows the leaps of all time (scene data).
    Ref<Text> AllJumpSumUI;

    void onStart() override;
    void onUpdate() override;

    /// Back to the menu.
    void LoadLEVEL();
    /// Closes every pending notice, in table order.
    void CLOSEnotiv();
    void CloseTsilver();
    void CloseTBronze();
    void CloseTGold();
    void Close1000Grings();
    void Close5000Grings();
    void Close10000Grings();
    void Close100GldR();
    void Close500GldR();
    void Close1000GldR();
    void CloseTOneWeak();
    void CloseTTwoWeak();
    void CloseTMonth();
    /// One more day of streak and one more star (the screen's own figures and their keys).
    void addStar();
    /// 1000 more lifetime banked rings.
    void addRings();
    /// 50 more lifetime gold rings.
    void addGRings();

private:
    /// Writes 1 under the notice's flag when its condition holds and it was never earned.
    void award(achievements::Id id);
    /// Shows the notice when its flag says it is pending.
    void showPending(achievements::Id id);
    void close(achievements::Id id);
    bool holds(achievements::Id id) const;
};

} // namespace rd
