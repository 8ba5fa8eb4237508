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
#include <memory>
#include <string_view>

#include "platform/store/pref_store.hpp"

namespace rd {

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
    /// A shape on each kind of ring besides its colour; default off.
    bool ringMarks() const { return m_ringMarks; }
    /// No camera zoom kick and fewer particles; default off. The game's rules do not change.
    bool reducedMotion() const { return m_reducedMotion; }
    /// A ghost races the stage's best run where there is one; default on.
    bool ghost() const { return m_ghost; }

    /// Clamped to 0..100.
    void setMusicVolume(int percent);
    void setSoundVolume(int percent);
    void setVibration(bool on);
    void setRingMarks(bool on);
    void setReducedMotion(bool on);
    void setGhost(bool on);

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

    std::function<void(std::string_view)> m_report;
    PrefStore m_file;
    int m_music = kFullVolume;
    int m_sound = kFullVolume;
    bool m_vibration = true;
    bool m_ringMarks = false;
    bool m_reducedMotion = false;
    bool m_ghost = true;
    std::function<void()> m_changed;
};

} // namespace rd
