#pragma once
// PlayerSettings: how the player wants the game to sound, shake and look, kept in a small file of its
// own beside the progress store, so erasing progress leaves them and they add no key to progress.
//
// The file is a PrefStore of its own: the same crash-safe writer (temporary file, fsync, rename, backup
// kept), the same recovery (a damaged file is reported and kept aside; the backup, else the defaults,
// are used). A value out of range in the file is reported and replaced by the nearest usable one.
// Game thread only; a change reaches the disk at the end of the frame, like the store's.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/pref_store.hpp"

namespace rd {

/// An on/off setting a game adds to the file beside the engine's own: its key there, and its value
/// until the player changes it.
struct SettingSwitch {
    std::string_view key;
    bool byDefault = false;
};

class PlayerSettings {
public:
    static constexpr int kFullVolume = 100;

    /// `options.path` empty: memory only (defaults, nothing saved).
    explicit PlayerSettings(PrefStoreOptions options);
    ~PlayerSettings();
    PlayerSettings(const PlayerSettings&) = delete;
    PlayerSettings& operator=(const PlayerSettings&) = delete;

    /// Music and sound levels, percent (0 to 100); default full.
    int musicVolume() const { return m_music; }
    int soundVolume() const { return m_sound; }
    /// Short buzzes on a lost life and a combo, where the device can; default on.
    bool vibration() const { return m_vibration; }
    /// No camera zoom kick and fewer particles; default off. The game's rules do not change.
    bool reducedMotion() const { return m_reducedMotion; }
    /// A ghost races the stage's best run where there is one; default on.
    bool ghost() const { return m_ghost; }
    /// The world is drawn smaller while frames run over their time, to keep the frame rate; default on.
    bool dynamicResolution() const { return m_dynamicResolution; }

    /// Clamped to 0..100.
    void setMusicVolume(int percent);
    void setSoundVolume(int percent);
    void setVibration(bool on);
    void setReducedMotion(bool on);
    void setGhost(bool on);
    void setDynamicResolution(bool on);

    /// Takes a game's switch into the settings: its value is read from the file, where one that is
    /// neither 0 nor 1 is reported and the default used. Adding a key again changes nothing.
    void add(const SettingSwitch& setting);
    /// A game's switch: as added or last set; its default when it was never added.
    bool isOn(const SettingSwitch& setting) const;
    void set(const SettingSwitch& setting, bool on);

    /// Called after every change that altered a value (the engine applies volumes from it).
    void setChangeObserver(std::function<void()> observer) { m_changed = std::move(observer); }

    /// Hands what changed to the writer (see PrefStore::flush / endFrame); waitIdle blocks for the disk.
    void flush() { m_file.flush(); }
    void endFrame() { m_file.endFrame(); }
    void waitIdle() { m_file.waitIdle(); }
    /// Settings files completed since construction.
    uint64_t filesWritten() const { return m_file.filesWritten(); }

    /// The settings file that goes with a store file: "settings.store" in the same folder; empty for an
    /// empty store path (memory only).
    static std::filesystem::path besideStore(const std::filesystem::path& storePath);

private:
    void write(std::string_view key, int32_t value);

    /// Tells that `key` holds `value` in the file, which is not `range`, and what is used instead.
    void report(std::string_view key, int32_t value, std::string_view range, std::string_view used) const;
    /// A flag's value in the file that is neither 0 (off) nor 1 (on) is reported; `flag` keeps its value.
    void readFlag(std::string_view key, int32_t value, bool& flag) const;

    std::function<void(std::string_view)> m_report;
    std::string m_where; ///< the file, as reports name it
    PrefStore m_file;
    int m_music = kFullVolume;
    int m_sound = kFullVolume;
    bool m_vibration = true;
    bool m_reducedMotion = false;
    bool m_ghost = true;
    bool m_dynamicResolution = true;
    std::map<std::string, bool, std::less<>> m_switches; ///< the game's, by key
    std::function<void()> m_changed;
};

} // namespace rd
