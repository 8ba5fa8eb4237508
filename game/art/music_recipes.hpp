#pragma once
// The nine music pieces, one mood each: menu (calm), map (adventure), three stage sets (driving,
// brighter and faster, darker and fastest), score (proud), bonus (playful), shop (laid back) and the
// finale (slow and grand). Each is eight bars of bass, chords, a melody made from the
// chords' notes and, for the lively ones, drums; it loops without a seam.

#include <string_view>

#include "platform/audio/synth/sound_book.hpp"

namespace rd::synth {

/// Adds the nine pieces to the book as loops, by their "music_..." names.
void registerMusic(SoundBook& book);
/// The piece of a "music_..." name; other names get a piece of their own, seeded by the name.
Pcm makeMusic(std::string_view name);

} // namespace rd::synth
