/*
 * Keeps the player's settings as plain fields and a map of game switches, backed by a store file
 * of their own. The constructor fills the fields from the file's snapshot, and add() does the same
 * for one switch. Every setter then compares, updates its field and calls write(), which stores
 * the number and tells the observer. Getters read the fields, not the file.
 */
#include "platform/store/player_settings.hpp"

#include <algorithm>
#include <string>

namespace rd {
namespace {

// The settings file's own keys; none of them is a progress key.
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kSoundVolume = "SoundVolume";
constexpr std::string_view kVibration = "Vibration";
constexpr std::string_view kReducedMotion = "ReducedMotion";
constexpr std::string_view kGhost = "Ghost";
constexpr std::string_view kDynamicResolution = "DynamicResolution";

} // namespace

// The options are copied into m_file, not moved, so the path and the report callback stay usable
// for the members set up before it.
PlayerSettings::PlayerSettings(PrefStoreOptions options)
    : m_report(options.report), m_where(options.path.empty() ? std::string("memory") : options.path.string()),
      m_file(options) {
    // A key the file does not hold keeps its default: reading it as 0 would mute a fresh install.
    for (const auto& [key, value] : m_file.snapshot()) {
        if (key == kMusicVolume || key == kSoundVolume) {
            // A stored 250 becomes 100 and a stored -5 becomes 0. Nothing is written back here;
            // the file changes only when a setter does.
            const int level = std::clamp<int32_t>(value, 0, kFullVolume);
            if (level != value) report(key, value, "a level from 0 to 100", std::to_string(level));
            (key == kMusicVolume ? m_music : m_sound) = level;
        } else if (key == kVibration || key == kReducedMotion || key == kGhost) {
            readFlag(key, value, key == kVibration ? m_vibration : key == kGhost ? m_ghost : m_reducedMotion);
        } else if (key == kDynamicResolution) {
            readFlag(key, value, m_dynamicResolution);
        }
    }
}

void PlayerSettings::report(std::string_view key, int32_t value, std::string_view range, std::string_view used) const {
    if (m_report)
        m_report("settings: " + std::string(key) + " " + std::to_string(value) + " in " + m_where + " is not " +
                 std::string(range) + "; using " + std::string(used));
}

void PlayerSettings::readFlag(std::string_view key, int32_t value, bool& flag) const {
    // The flag comes in holding its default, so a stored 7 leaves the default in place and the
    // report names it.
    if (value == 0 || value == 1) flag = value == 1;
    else report(key, value, "0 (off) or 1 (on)", flag ? "on" : "off");
}

void PlayerSettings::add(const SettingSwitch& setting) {
    // A second add must not read the file's value over one the player has set since.
    if (m_switches.count(setting.key)) return;
    bool on = setting.byDefault;
    // The snapshot is searched instead of calling ReadInt, which gives 0 for an absent key and
    // would turn a default-on switch off.
    for (const auto& [key, value] : m_file.snapshot())
        if (key == setting.key) readFlag(key, value, on);
    m_switches.emplace(setting.key, on);
}

bool PlayerSettings::isOn(const SettingSwitch& setting) const {
    const auto it = m_switches.find(setting.key);
    return it == m_switches.end() ? setting.byDefault : it->second;
}

void PlayerSettings::set(const SettingSwitch& setting, bool on) {
    // A switch that was not added starts from its default here, so setting it to that same default
    // writes nothing.
    const auto it = m_switches.emplace(setting.key, setting.byDefault).first;
    if (it->second == on) return;
    it->second = on;
    write(setting.key, on ? 1 : 0);
}

PlayerSettings::~PlayerSettings() { m_file.flush(); }

void PlayerSettings::write(std::string_view key, int32_t value) {
    m_file.WriteInt(key, value);
    // Setters change their field before calling write(), so an observer that reads the settings
    // back sees the new value.
    if (m_changed) m_changed();
}

void PlayerSettings::setMusicVolume(int percent) {
    // Clamping comes before the comparison: asking for 150 when the level is already 100 is no
    // change and calls no observer.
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

void PlayerSettings::setDynamicResolution(bool on) {
    if (on == m_dynamicResolution) return;
    m_dynamicResolution = on;
    write(kDynamicResolution, on ? 1 : 0);
}

void PlayerSettings::setReducedMotion(bool on) {
    if (on == m_reducedMotion) return;
    m_reducedMotion = on;
    write(kReducedMotion, on ? 1 : 0);
}

std::filesystem::path PlayerSettings::besideStore(const std::filesystem::path& storePath) {
    // An empty path must stay empty, since joining the name to it would give a real file in the
    // working folder.
    if (storePath.empty()) return {};
    return storePath.parent_path() / "settings.store";
}

} // namespace rd
