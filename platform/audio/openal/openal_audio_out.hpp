#pragma once
// OpenAlAudioOut: the desktop's sound through OpenAL Soft. One-shots play at the volume they are given
// (the engine has already applied the master volume and the player's sound level); every audio source
// that plays a looping clip gets a voice of its own that follows its volume, mute, the master volume and
// the player's music level, and stops when the source stops, goes inactive or is destroyed; a
// non-looping source's own clip plays once each time the source starts, at the player's sound level. Sounds are synthesised by the recipes of a SoundBook: one-shots at once, loops
// (music) on a worker thread, and a tune starts as soon as it is ready.
//
// Where no sound device can be opened, open() says why and every call does nothing, so the game runs
// silently (set ALSOFT_DRIVERS=null for a silent device that plays in real time). Game thread only.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/synth/sound_book.hpp"
#include "platform/audio/synth/synth.hpp"
#include "platform/core/engine.hpp"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace rd::art {
class WorkerPool;
}

namespace rd {

class OpenAlAudioOut : public AudioOut {
public:
    /// `background`: music is synthesised on a worker thread; else when first needed, on the caller's.
    /// `sounds`: the recipes of every name played (none: silence).
    OpenAlAudioOut(bool background, std::shared_ptr<const synth::SoundBook> sounds);
    ~OpenAlAudioOut() override;
    OpenAlAudioOut(const OpenAlAudioOut&) = delete;
    OpenAlAudioOut& operator=(const OpenAlAudioOut&) = delete;

    /// Opens the default device; false with the reason when there is none (then all is silent).
    bool open(std::string& reason);
    bool active() const { return m_context != nullptr; }

    void playOneShot(const Object& source, std::string_view clip, float volume) override;
    void setMasterVolume(float volume) override;
    void setMixVolumes(float music, float sound) override;

    /// Follows the audio sources of the running scene; once a frame, after the engine's frame.
    void update(Engine& engine);
    /// Holds every voice while the game is paused, and lets them go on after.
    void setPaused(bool paused);
    /// Starts synthesising these sounds ahead of their first use.
    void warm(const std::vector<std::string>& sounds);

private:
    struct Voice {
        unsigned source = 0;
        std::string clip;
        bool wasPlaying = false;
        bool seen = false;
    };
    /// The buffer of a sound, 0 while it is still being made.
    unsigned buffer(const std::string& name);
    void upload(const std::string& name, const synth::Pcm& pcm);
    void takeFinished();

    ::ALCdevice_struct* m_device = nullptr;
    ::ALCcontext_struct* m_context = nullptr;
    bool m_background;
    std::shared_ptr<const synth::SoundBook> m_sounds; ///< shared with the worker
    float m_master = 1.0f;
    float m_music = 1.0f; ///< the player's level for looping sources (music)
    float m_sound = 1.0f; ///< and for a source's own clip played once
    bool m_paused = false;
    std::map<std::string, unsigned, std::less<>> m_buffers; ///< 0: on its way
    std::vector<unsigned> m_oneShots;
    std::size_t m_nextOneShot = 0;
    std::map<std::pair<uint64_t, const void*>, Voice> m_voices; ///< by object id and source
    std::vector<unsigned> m_pausedSources;
    std::mutex m_finishedMutex;
    std::vector<std::pair<std::string, synth::Pcm>> m_finished;
    std::unique_ptr<art::WorkerPool> m_pool; ///< last: its threads end before what they fill
};

} // namespace rd
