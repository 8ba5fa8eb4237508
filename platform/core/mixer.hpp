#pragma once
// Mixer: the engine's sound levels between the game and the host's sound output. It holds the master
// volume (the connectivity gate silences everything with it) and follows the player's music and sound
// levels from their settings, handing both to whatever output the host gave; a change of either is
// reported to the engine's observer, and only a change, so a run with the defaults traces nothing.

#include <glm/glm.hpp>

#include "platform/core/observer.hpp"

namespace rd {

class Object;
class PlayerSettings;

/// Sound output of a host; the headless host has none.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// `volume` already holds the master and the player's sound level.
    virtual void playOneShot(const Object& /*source*/, std::string_view /*clip*/, float /*volume*/) {}
    virtual void setMasterVolume(float /*volume*/) {}
    /// The player's levels, 0..1: music for looping sources, sound for the rest; the master scales both.
    virtual void setMixVolumes(float /*music*/, float /*sound*/) {}
};

class Mixer {
public:
    /// Follows `settings` from now on; reports through whatever observer `observer` points at then.
    Mixer(PlayerSettings& settings, EngineObserver* const& observer);
    ~Mixer() { detach(); }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// The new output gets the master volume and the player's levels at once; null: none.
    void setOutput(AudioOut* out);
    AudioOut& output() { return *m_out; }

    float masterVolume() const { return m_master; }
    /// Clamped to 0..1.
    void setMasterVolume(float volume);
    /// The player's music and sound levels, 0..1 (before the master volume).
    float musicLevel() const;
    float soundLevel() const;
    /// The volume a one-shot of this source volume plays at: source × master × the player's sound level.
    float oneShotVolume(float sourceVolume) const { return sourceVolume * m_master * soundLevel(); }
    /// Stops following the settings (the engine's teardown, before its objects go).
    void detach();

private:
    void settingsChanged();

    PlayerSettings& m_settings;
    EngineObserver* const& m_observer;
    AudioOut m_none;
    AudioOut* m_out = &m_none;
    float m_master = 1.0f;
    glm::vec2 m_reported{1.0f}; ///< music and sound levels last reported
};

} // namespace rd
