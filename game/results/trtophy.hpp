#pragma once
// Trtophy: the trophies screen. A button per trophy (silver, bronze, gold), usable once that trophy is
// awarded, puts the trophy on display with its name; the gold one brings an extra object with it.

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Trtophy : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Trtophy";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Trtophy>& c);

    Ref<Object> Trophy1;       ///< the silver trophy model
    Ref<Object> Trophy2;       ///< the bronze trophy model
    Ref<Object> Trophy3;       ///< the gold trophy model
    Ref<Object> Trophy3sAMPAH; ///< shown together with the gold trophy only
    int32_t Notrophy = 0;      ///< on display: 0 none, 1 silver, 2 bronze, 3 gold
    Ref<Text> TNameText;       ///< the name of the trophy on display
    /// The silver trophy's button, usable once the trophy is won (scene data).
    Ref<Button> TSilver;
    /// The bronze trophy's button, usable once the trophy is won (scene data).
    Ref<Button> TBronze;
    /// The gold trophy's button, usable once the trophy is won (scene data).
    Ref<Button> TGold;

    void onStart() override;
    /// Applies the display of the trophy in Notrophy; any other value leaves the display as it was.
    void onUpdate() override;

    void TrophyNO1();
    void TrophyNO2();
    void TrophyNO3();
};

} // namespace rd
