#pragma once
// The game's particle effects, worked out from the age of a play alone: the same play, age and seed give
// the same particles, so the drawing hosts keep no particle state and a replay looks the same.
//
//   splash          droplets thrown up and out, and a ring of foam (landing in the water)
//   sparkle         a burst of stars (ring pickup); sparkle_gold, sparkle_green and sparkle_red tint it
//   splinters       wooden shards and dust (broken plank)
//   sparkle_health  hearts and glints rising (health pickup)
// Other names are read by their words: "splash", "splinter"/"wood", "health"/"heart", else a sparkle
// that "green" or "red" in the name colours.

#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

/// Adds every effect above to the book by its name, and the by-words fallback.
void registerEffects(ArtBook& book);

} // namespace rd::art
