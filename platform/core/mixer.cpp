#include "platform/core/mixer.hpp"

#include <algorithm>

#include "platform/store/player_settings.hpp"

namespace rd {

Mixer::Mixer(PlayerSettings& settings, EngineObserver* const& observer) : m_settings(settings), m_observer(observer) {
    m_settings.setChangeObserver([this] { settingsChanged(); });
    m_reported = {musicLevel(), soundLevel()};
}

void Mixer::detach() { m_settings.setChangeObserver(nullptr); }

void Mixer::setMasterVolume(float volume) {
    // Reported only when it changes: the connectivity gate sets it every frame.
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    m_out->setMasterVolume(clamped);
    if (clamped == m_master) return;
    m_master = clamped;
    m_observer->masterVolumeChanged(m_master);
}

void Mixer::setOutput(AudioOut* out) {
    m_out = out ? out : &m_none;
    m_out->setMasterVolume(m_master);
    m_out->setMixVolumes(musicLevel(), soundLevel());
}

float Mixer::musicLevel() const {
    return static_cast<float>(m_settings.musicVolume()) / PlayerSettings::kFullVolume;
}

float Mixer::soundLevel() const {
    return static_cast<float>(m_settings.soundVolume()) / PlayerSettings::kFullVolume;
}

void Mixer::settingsChanged() {
    // Reported only when a level changes, so runs with the player's defaults trace as before.
    const float music = musicLevel();
    const float sound = soundLevel();
    m_out->setMixVolumes(music, sound);
    if (music == m_reported.x && sound == m_reported.y) return;
    m_reported = {music, sound};
    m_observer->mixVolumesChanged(music, sound);
}

} // namespace rd
