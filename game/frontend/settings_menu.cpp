/*
 * Settings panel logic that keeps no copy of any setting: it reads and writes the shared player
 * settings object and mirrors it in text labels. At start the vibration row is shown or hidden to
 * suit the device, then the labels are filled in. Each button action computes a new value from the
 * stored one, hands it to a setter and redraws every label through the same refresh routine. Unset
 * label references are skipped, so a panel may leave some out.
 */
#include "game/frontend/settings_menu.hpp"

#include <string>

#include "game/frontend/ring_marker.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"
#include "platform/store/player_settings.hpp"

namespace rd {

void SettingsMenu::describe(ClassBuilder<SettingsMenu>& c) {
    c.field("VolumeStep", &SettingsMenu::VolumeStep)
        .field("MusicText", &SettingsMenu::MusicText)
        .field("SoundText", &SettingsMenu::SoundText)
        .field("VibrationText", &SettingsMenu::VibrationText)
        .field("RingMarksText", &SettingsMenu::RingMarksText)
        .field("ReducedMotionText", &SettingsMenu::ReducedMotionText)
        .field("GhostText", &SettingsMenu::GhostText)
        .field("DynamicResolutionText", &SettingsMenu::DynamicResolutionText)
        .field("VibrationRow", &SettingsMenu::VibrationRow)
        .action("MusicDown", &SettingsMenu::MusicDown)
        .action("MusicUp", &SettingsMenu::MusicUp)
        .action("SoundDown", &SettingsMenu::SoundDown)
        .action("SoundUp", &SettingsMenu::SoundUp)
        .action("VibrationToggle", &SettingsMenu::VibrationToggle)
        .action("RingMarksToggle", &SettingsMenu::RingMarksToggle)
        .action("ReducedMotionToggle", &SettingsMenu::ReducedMotionToggle)
        .action("GhostToggle", &SettingsMenu::GhostToggle)
        .action("DynamicResolutionToggle", &SettingsMenu::DynamicResolutionToggle);
}

namespace {

constexpr glm::vec4 kToggleOn{0.22f, 0.68f, 0.32f, 1.0f};
constexpr glm::vec4 kToggleOff{0.05f, 0.16f, 0.34f, 1.0f};

} // namespace

void SettingsMenu::onStart() {
    // Decided once per start; the refresh after each action does not look at the row again.
    if (VibrationRow) VibrationRow->setActive(services().canVibrate());
    show();
}

// Reads back from the settings instead of taking the new value from the caller, so the labels show
// what the setters kept. A volume is a whole percentage: 70 becomes "70%".
void SettingsMenu::show() {
    const PlayerSettings& s = settings();
    auto level = [](const Ref<Text>& label, int percent) {
        if (label) label->setText(std::to_string(percent) + "%");
    };
    // A toggle reads at a glance: its button lit green when on, dark when off, as well as its word.
    auto toggle = [](const Ref<Text>& label, bool on) {
        if (!label) return;
        label->setText(on ? "ON" : "OFF");
        // The colour goes to the Image on the label's direct parent. With no parent, or a parent
        // without an Image, only the word changes, so another object placed between button and
        // label would stop the colouring.
        const Transform* button = label->object().transform().parent();
        if (Image* face = button ? button->object().component<Image>() : nullptr) face->color = on ? kToggleOn : kToggleOff;
    };
    level(MusicText, s.musicVolume());
    level(SoundText, s.soundVolume());
    toggle(VibrationText, s.vibration());
    toggle(RingMarksText, s.isOn(RingMarker::kSetting));
    toggle(ReducedMotionText, s.reducedMotion());
    toggle(GhostText, s.ghost());
    toggle(DynamicResolutionText, s.dynamicResolution());
}

// Each action changes one setting, which applies at once, and shows the panel afresh.
void SettingsMenu::MusicDown() {
    // No limit is applied here: at 5 with a step of 10 the setter is handed -5.
    settings().setMusicVolume(settings().musicVolume() - VolumeStep);
    show();
}

void SettingsMenu::MusicUp() {
    settings().setMusicVolume(settings().musicVolume() + VolumeStep);
    show();
}

void SettingsMenu::SoundDown() {
    settings().setSoundVolume(settings().soundVolume() - VolumeStep);
    show();
}

void SettingsMenu::SoundUp() {
    settings().setSoundVolume(settings().soundVolume() + VolumeStep);
    show();
}

void SettingsMenu::VibrationToggle() {
    settings().setVibration(!settings().vibration());
    show();
}

void SettingsMenu::RingMarksToggle() {
    // RingMarker reads this same switch once, in its onStart, so markers already started keep
    // their look.
    settings().set(RingMarker::kSetting, !settings().isOn(RingMarker::kSetting));
    show();
}

void SettingsMenu::GhostToggle() {
    settings().setGhost(!settings().ghost());
    show();
}

void SettingsMenu::DynamicResolutionToggle() {
    settings().setDynamicResolution(!settings().dynamicResolution());
    show();
}

void SettingsMenu::ReducedMotionToggle() {
    settings().setReducedMotion(!settings().reducedMotion());
    show();
}

PlayerSettings& SettingsMenu::settings() { return playerSettings(); }

} // namespace rd
