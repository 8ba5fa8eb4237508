#pragma once
// The six music pieces, one mood each: menu (calm), map (adventure), stage (driving), score (proud),
// bonus (playful), shop (laid back). Each is eight bars of bass, chords, a melody made from the
// chords' notes and, for the lively ones, drums; it loops without a seam.

#include <string_view>

#include "platform/audio/synth/synth.hpp"

namespace rd::synth {

/// The piece of a "music_..." name; other names get a piece of their own, seeded by the name.
Pcm makeMusic(std::string_view name);
/// Whether the name is one of the six pieces.
bool hasMusicRecipe(std::string_view name);

} // namespace rd::synth
