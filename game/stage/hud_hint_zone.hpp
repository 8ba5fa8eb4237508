#pragma once
// HudHintZone: a how-to line on the stage's HUD, shown while the character is inside this object's
// trigger and hidden again when it leaves. A sign standing in the stage scrolls past as the character
// swims by; the HUD line stays readable for as long as the zone is around the character.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class HudHintZone : public Behaviour {
public:
    static constexpr std::string_view kClassName = "HudHintZone";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<HudHintZone>& c);

    /// The HUD's hint (scene data, inactive there until the character enters the zone).
    Ref<Object> Hint;

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
};

} // namespace rd
