#pragma once
// SettingsMenu: the player's settings on the menu's settings panel. Stepper buttons raise and lower the
// music and sound levels, toggles switch vibration, ring marks and reduced motion; each change applies
// at once and is kept in the settings file (never in saved progress, so erasing progress keeps it).
// The vibration row shows only where the device can vibrate.

#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;
class PlayerSettings;

class SettingsMenu : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SettingsMenu";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<SettingsMenu>& c);

    /// Percent one press of a stepper moves a level.
    int VolumeStep = 10;
    /// Labels showing each setting ("70%", "ON", "OFF").
    Ref<Text> MusicText;
    Ref<Text> SoundText;
    Ref<Text> VibrationText;
    Ref<Text> RingMarksText;
    Ref<Text> ReducedMotionText;
    Ref<Text> GhostText;
    Ref<Text> DynamicResolutionText;
    /// The vibration toggle and its caption, hidden where the device has no vibrator.
    Ref<Object> VibrationRow;

    void onStart() override;

    void MusicDown();
    void MusicUp();
    void SoundDown();
    void SoundUp();
    void VibrationToggle();
    void RingMarksToggle();
    void ReducedMotionToggle();
    void GhostToggle();
    void DynamicResolutionToggle();

private:
    void show();
    PlayerSettings& settings();
};

} // namespace rd
