/*
 * Turns sound names into OpenAL buffers and plays them on two kinds of voice: a fixed ring for
 * one-shots, and one per audio source, matched to the scene by update(). buffer() makes each sound
 * once and caches it by name; loops may go to the worker, which touches only the recipes and
 * m_finished. takeFinished() then uploads its results, so the OpenAL calls stay on the game
 * thread. Until open() succeeds m_context is null, and playing, updating, pausing and warming
 * return at once.
 */
#include "platform/audio/openal/openal_audio_out.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/synth/sound_book.hpp"
#include "platform/render/procedural/worker_pool.hpp"

namespace rd {

namespace {

// open() generates these once and playOneShot() reuses them, so at most sixteen one-shots overlap.
constexpr int kOneShotVoices = 16;

} // namespace

OpenAlAudioOut::OpenAlAudioOut(bool background, std::shared_ptr<const synth::SoundBook> sounds)
    : m_background(background), m_sounds(sounds ? std::move(sounds) : std::make_shared<const synth::SoundBook>()) {}

OpenAlAudioOut::~OpenAlAudioOut() {
    // A posted job writes to m_finished through this, so the worker goes before anything else is
    // torn down.
    m_pool.reset();
    if (!m_context) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (auto& [key, v] : m_voices) alDeleteSources(1, &v.source);
    if (!m_oneShots.empty()) alDeleteSources(static_cast<ALsizei>(m_oneShots.size()), m_oneShots.data());
    for (auto& [name, b] : m_buffers)
        if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

bool OpenAlAudioOut::open(std::string& reason) {
    m_device = alcOpenDevice(nullptr);
    if (!m_device) {
        reason = "no sound device could be opened; the game plays silently";
        return false;
    }
    m_context = alcCreateContext(m_device, nullptr);
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        // A half-opened device is undone so that both pointers end null, which the destructor and
        // the other calls test.
        if (m_context) alcDestroyContext(m_context);
        m_context = nullptr;
        alcCloseDevice(m_device);
        m_device = nullptr;
        reason = "the sound device would not start; the game plays silently";
        return false;
    }
    m_oneShots.resize(kOneShotVoices);
    alGenSources(kOneShotVoices, m_oneShots.data());
    // Relative to the listener and left at the default position, a voice is neither panned nor
    // weakened by distance.
    for (ALuint s : m_oneShots) alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    if (m_background) m_pool = std::make_unique<art::WorkerPool>(1);
    return true;
}

void OpenAlAudioOut::upload(const std::string& name, const synth::Pcm& pcm) {
    ALuint b = 0;
    alGenBuffers(1, &b);
    // The size is in bytes: 2205 samples give 4410. OpenAL copies the data, so pcm may go
    // afterwards.
    alBufferData(b, AL_FORMAT_MONO16, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                 synth::kSampleRate);
    m_buffers[name] = b;
}

void OpenAlAudioOut::takeFinished() {
    std::vector<std::pair<std::string, synth::Pcm>> done;
    {
        // Only the swap happens under the lock, so the worker never waits for an upload.
        std::lock_guard lock(m_finishedMutex);
        done.swap(m_finished);
    }
    for (auto& [name, pcm] : done) upload(name, pcm);
}

unsigned OpenAlAudioOut::buffer(const std::string& name) {
    auto it = m_buffers.find(name);
    if (it != m_buffers.end()) return it->second;
    // One-shots are quick to make and are wanted now; tunes can arrive a moment later.
    if (!m_pool || !m_sounds->loops(name)) {
        upload(name, m_sounds->make(name));
        return m_buffers[name];
    }
    // The 0 marks the name as on its way, so later calls return 0 instead of posting a second job.
    m_buffers.emplace(name, 0);
    m_pool->post([this, name] {
        synth::Pcm pcm = m_sounds->make(name);
        std::lock_guard lock(m_finishedMutex);
        m_finished.emplace_back(name, std::move(pcm));
    });
    return 0;
}

void OpenAlAudioOut::warm(const std::vector<std::string>& sounds) {
    // Without a worker, warming would synthesise whole tunes on the calling thread, so it is
    // skipped.
    if (!m_context || !m_pool) return;
    for (const auto& s : sounds)
        if (m_sounds->loops(s)) buffer(s);
}

void OpenAlAudioOut::playOneShot(const Object& /*source*/, std::string_view clip, float volume) {
    if (!m_context || m_paused || clip.empty()) return;
    const ALuint b = buffer(std::string(clip));
    // A looping name still on the worker has no buffer yet, and this one-shot is dropped rather
    // than delayed.
    if (!b) return;
    // A free voice, or else the one that started longest ago.
    ALuint voice = 0;
    // The search starts at m_nextOneShot and wraps: from 5 it tries 5 to 15, then 0 to 4.
    for (std::size_t k = 0; k < m_oneShots.size() && !voice; ++k) {
        const ALuint s = m_oneShots[(m_nextOneShot + k) % m_oneShots.size()];
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) voice = s;
    }
    if (!voice) voice = m_oneShots[m_nextOneShot];
    m_nextOneShot = (m_nextOneShot + 1) % m_oneShots.size();
    // OpenAL rejects a new buffer on a source that is playing, so the voice stops first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(b));
    alSourcef(voice, AL_GAIN, volume);
    alSourcePlay(voice);
}

void OpenAlAudioOut::setMasterVolume(float volume) { m_master = volume; }

void OpenAlAudioOut::setMixVolumes(float music, float sound) {
    m_music = music;
    m_sound = sound;
}

void OpenAlAudioOut::update(Engine& engine) {
    if (!m_context) return;
    // Runs even while paused, so tunes finished during a pause are ready when it ends.
    takeFinished();
    if (m_paused) return;
    for (auto& [key, v] : m_voices) v.seen = false;
    for (const auto& up : engine.objects()) {
        const Object& o = *up;
        const bool live = engine.receives(o);
        for (const auto& c : o.components()) {
            const AudioSource* a = dynamic_cast<const AudioSource*>(c.get());
            if (!a || a->clip.empty()) continue;
            const bool want = live && a->isPlaying() && !a->mute;
            // The component's address is part of the key because one object may carry several
            // audio sources.
            auto key = std::make_pair(o.id(), static_cast<const void*>(a));
            auto it = m_voices.find(key);
            if (it == m_voices.end()) {
                if (!want) continue;
                Voice v;
                alGenSources(1, &v.source);
                alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
                it = m_voices.emplace(key, v).first;
            }
            Voice& v = it->second;
            v.seen = true;
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Set every frame so that level changes reach a sounding voice: volume 0.5, master 0.8
            // and music 0.5 give 0.2.
            alSourcef(v.source, AL_GAIN, a->volume * m_master * (a->loop ? m_music : m_sound));
            if (!want) {
                if (state == AL_PLAYING) alSourceStop(v.source);
                v.wasPlaying = false;
                continue;
            }
            const bool changed = v.clip != a->clip;
            // For a clip that does not loop, only this edge starts playback; once it has run out,
            // it stays silent although isPlaying() remains true.
            const bool starts = !v.wasPlaying || changed;
            if (a->loop) {
                if (state != AL_PLAYING || changed) {
                    const ALuint b = buffer(a->clip);
                    // Leaving before the stop lets the previous tune sound until the new one is
                    // ready.
                    if (!b) continue; // still being made: try again next frame
                    alSourceStop(v.source);
                    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b));
                    alSourcei(v.source, AL_LOOPING, AL_TRUE);
                    alSourcePlay(v.source);
                    v.clip = a->clip;
                }
            } else if (starts) {
                const ALuint b = buffer(a->clip);
                // wasPlaying and clip are left as they were, so the start is tried again next
                // frame.
                if (!b) continue;
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b));
                alSourcei(v.source, AL_LOOPING, AL_FALSE);
                alSourcePlay(v.source);
                v.clip = a->clip;
            }
            v.wasPlaying = true;
        }
    }
    // Voices not seen in this pass belong to a source that is gone or whose clip name is now
    // empty.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        it = m_voices.erase(it);
    }
}

void OpenAlAudioOut::setPaused(bool paused) {
    if (!m_context || paused == m_paused) return;
    m_paused = paused;
    if (paused) {
        m_pausedSources.clear();
        auto hold = [&](ALuint s) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            // Only voices actually playing are listed, so finished ones do not restart on resume.
            // update() deletes no voice while paused, which keeps the listed sources valid.
            if (state == AL_PLAYING) {
                alSourcePause(s);
                m_pausedSources.push_back(s);
            }
        };
        for (ALuint s : m_oneShots) hold(s);
        for (auto& [key, v] : m_voices) hold(v.source);
    } else {
        for (ALuint s : m_pausedSources) alSourcePlay(s);
        m_pausedSources.clear();
    }
}

} // namespace rd
