#include "platform/store/player_settings.hpp"

#include <algorithm>
#include <string>

namespace rd {
namespace {

// The settings file's own keys; none of them is a progress key.
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kSoundVolume = "SoundVolume";
constexpr std::string_view kVibration = "Vibration";
constexpr std::string_view kRingMarks = "RingMarks";
constexpr std::string_view kReducedMotion = "ReducedMotion";
constexpr std::string_view kGhost = "Ghost";

} // namespace

PlayerSettings::PlayerSettings(PrefStoreOptions options)
    : m_report(options.report), m_file(options) {
    const std::string where = options.path.empty() ? std::string("memory") : options.path.string();
    auto bad = [&](std::string_view key, int32_t value, std::string_view range, std::string_view used) {
        if (m_report)
            m_report("settings: " + std::string(key) + " " + std::to_string(value) + " in " + where +
                     " is not " + std::string(range) + "; using " + std::string(used));
    };
    // A key the file does not hold keeps its default: reading it as 0 would mute a fresh install.
    for (const auto& [key, value] : m_file.snapshot()) {
        if (key == kMusicVolume || key == kSoundVolume) {
            const int level = std::clamp<int32_t>(value, 0, kFullVolume);
            if (level != value) bad(key, value, "a level from 0 to 100", std::to_string(level));
            (key == kMusicVolume ? m_music : m_sound) = level;
        } else if (key == kVibration || key == kRingMarks || key == kReducedMotion || key == kGhost) {
            bool& flag = key == kVibration    ? m_vibration
                         : key == kRingMarks  ? m_ringMarks
                         : key == kGhost      ? m_ghost
                                              : m_reducedMotion;
            if (value == 0 || value == 1) flag = value == 1;
            else bad(key, value, "0 (off) or 1 (on)", flag ? "on" : "off");
        }
    }
}

PlayerSettings::~PlayerSettings() { m_file.flush(); }

void PlayerSettings::write(std::string_view key, int32_t value) {
    m_file.WriteInt(key, value);
    if (m_changed) m_changed();
}

void PlayerSettings::setMusicVolume(int percent) {
    const int level = std::clamp(percent, 0, kFullVolume);
    if (level == m_music) return;
    m_music = level;
    write(kMusicVolume, level);
}

void PlayerSettings::setSoundVolume(int percent) {
    const int level = std::clamp(percent, 0, kFullVolume);
    if (level == m_sound) return;
    m_sound = level;
    write(kSoundVolume, level);
}

void PlayerSettings::setVibration(bool on) {
    if (on == m_vibration) return;
    m_vibration = on;
    write(kVibration, on ? 1 : 0);
}

void PlayerSettings::setGhost(bool on) {
    if (on == m_ghost) return;
    m_ghost = on;
    write(kGhost, on ? 1 : 0);
}

void PlayerSettings::setRingMarks(bool on) {
    if (on == m_ringMarks) return;
    m_ringMarks = on;
    write(kRingMarks, on ? 1 : 0);
}

void PlayerSettings::setReducedMotion(bool on) {
    if (on == m_reducedMotion) return;
    m_reducedMotion = on;
    write(kReducedMotion, on ? 1 : 0);
}

std::filesystem::path PlayerSettings::besideStore(const std::filesystem::path& storePath) {
    if (storePath.empty()) return {};
    return storePath.parent_path() / "settings.store";
}

} // namespace rd
