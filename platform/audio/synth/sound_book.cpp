/*
 * Looks a name up among the registered recipes first, then asks the fallback, and gives short
 * silence when neither exists; make() and loops() follow the same order so their answers agree.
 */
#include "platform/audio/synth/sound_book.hpp"

#include <utility>

namespace rd::synth {

SoundBook& SoundBook::sound(std::string name, Recipe make, bool loops) {
    // Registering a name again replaces its earlier recipe.
    m_sounds[std::move(name)] = Entry{std::move(make), loops};
    return *this;
}

SoundBook& SoundBook::fallback(Fallback make, FallbackLoops loops) {
    m_fallback = std::move(make);
    m_fallbackLoops = std::move(loops);
    return *this;
}

Pcm SoundBook::make(std::string_view name) const {
    auto it = m_sounds.find(name);
    if (it != m_sounds.end()) return it->second.make();
    if (m_fallback) return m_fallback(name);
    // A twentieth of a second of silence: something a host can queue and forget.
    Pcm silence;
    // 44100 / 20 gives 2205 zero samples.
    silence.samples.assign(kSampleRate / 20, 0);
    return silence;
}

bool SoundBook::loops(std::string_view name) const {
    auto it = m_sounds.find(name);
    if (it != m_sounds.end()) return it->second.loops;
    // Without a loop test, fallback names count as one-shots.
    return m_fallbackLoops && m_fallbackLoops(name);
}

bool SoundBook::has(std::string_view name) const { return m_sounds.count(name) > 0; }

} // namespace rd::synth
