#pragma once
// SoundBook: the recipes that synthesise the sounds of asset names, as the game registers them. The
// audio hosts ask only by name and never know a name themselves. A sound is a one-shot or a loop (music:
// long to make, so hosts make loops in the background); a name nobody registered gets the book's
// fallback when the game set one, else a moment of silence.
//
// Filled once before sound starts, then only read: reads are safe from several threads at once.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/synth/synth.hpp"

namespace rd::synth {

class SoundBook {
public:
    using Recipe = std::function<Pcm()>;
    using Fallback = std::function<Pcm(std::string_view name)>;
    using FallbackLoops = std::function<bool(std::string_view name)>;

    SoundBook() = default;
    // A fallback may look names up in the book it belongs to, so a book stays where it was filled.
    SoundBook(const SoundBook&) = delete;
    SoundBook& operator=(const SoundBook&) = delete;

    /// `loops`: the sound is a seamless loop (music) rather than a one-shot.
    SoundBook& sound(std::string name, Recipe make, bool loops = false);
    /// What a name without a recipe of its own sounds like, and whether it loops.
    SoundBook& fallback(Fallback make, FallbackLoops loops = {});

    /// The sound of a name: a one-shot, or a seamless loop.
    Pcm make(std::string_view name) const;
    /// Whether the name plays looped (known before it is made).
    bool loops(std::string_view name) const;
    bool has(std::string_view name) const;

private:
    struct Entry {
        Recipe make;
        bool loops = false;
    };
    std::map<std::string, Entry, std::less<>> m_sounds;
    Fallback m_fallback;
    FallbackLoops m_fallbackLoops;
};

} // namespace rd::synth
