#pragma once
// The game's one-shot sounds, synthesised and registered by asset name: dive, jump, the three jump
// voices, hit, clang, the combo cheer, tick, click and the confirmation chime. Unknown names give a soft
// blip, or for a "music_" name a tune of its own (the pieces themselves are in music_recipes).

#include <string_view>

#include "platform/audio/synth/sound_book.hpp"

namespace rd::synth {

/// Whether a name is a music piece's ("music_..."), which loops.
bool isMusicName(std::string_view name);
/// Adds every one-shot above to the book by its asset name, and the fallback for other names.
void registerSounds(SoundBook& book);

} // namespace rd::synth
