#pragma once
// The sounds of the asset list, synthesised: the one-shots of play and interface (dive, jump, the
// three jump voices, hit, clang, combo cheer, tick, click, confirmation) and the six looping music
// pieces ("music_..."). Unknown names give a soft blip, or for a "music_" name a seventh tune.

#include <string_view>

#include "platform/audio/synth/synth.hpp"

namespace rd::synth {

/// Whether the name is a music piece (plays looped) rather than a one-shot.
bool isMusic(std::string_view name);
/// The sound of an asset name: a one-shot, or a seamless loop for music.
Pcm makeSound(std::string_view name);
/// Whether the name has a recipe of its own (rather than the stand-in).
bool hasSoundRecipe(std::string_view name);

} // namespace rd::synth
