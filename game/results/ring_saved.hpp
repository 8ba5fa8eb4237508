#pragma once
// RingSaved: the ring bank screen. It shows the bank and the lifetime totals, recomputes the star total
// the map unlocks by, and awards the twelve achievements: each earned one is announced in the notice
// panel until the player closes it, and a closed notice never comes back.

#include <cstdint>
#include <string_view>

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
    Ref<Text> AllRingUI;
    Ref<Text> StarUI;
    Ref<Text> AllGLDRingUI;
    Ref<Text> AllAkumRingUI;
    Ref<Object> NotivPANEL;
    Ref<Text> NotivISI;
    Ref<Text> NotivJUDL;
    Ref<Image> AcivIMAGE;
    SpriteAsset ImSilver;
    SpriteAsset ImBronze;
    SpriteAsset ImGold;
    SpriteAsset Im1000Ring;
    SpriteAsset Im5000Ring;
    SpriteAsset Im10000Ring;
    SpriteAsset Im100GRing;
    SpriteAsset Im500GRing;
    SpriteAsset Im1000GRing;
    SpriteAsset Im1Week;
    SpriteAsset Im2Week;
    SpriteAsset ImMonth;
    int32_t REDAkum = 0;
    Ref<Text> REDsumUI;
    int32_t JUMPsum = 0;
    Ref<Text> JUMPsumUI;
    Ref<Text> GoldsumUI;
    Ref<Text> STARsumUI;
    int32_t Failsum = 0;
    Ref<Text> FailsumUI;
    int32_t AllDaySave = 0;
    Ref<Text> AllDaysumUI;
    int32_t AllJumpSum = 0;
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
    void award(std::size_t notice);
    /// Shows the notice when its flag says it is pending.
    void showPending(std::size_t notice);
    void close(std::size_t notice);
    bool holds(std::size_t notice) const;
};

} // namespace rd
