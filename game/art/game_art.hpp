#pragma once
// The game's art and sound: every recipe registered once by its asset name, so the drawing and sound
// hosts make whatever the asset list names without knowing any of them (assets/README.md says how to
// add one).

#include <memory>

namespace rd::art {
class ArtBook;
}
namespace rd::synth {
class SoundBook;
}

namespace rd {

/// Adds every mesh, texture, skin, sprite, particle effect and clip pose of the game to the book.
void registerGameArt(art::ArtBook& book);
/// Adds every sound and music piece of the game to the book.
void registerGameSounds(synth::SoundBook& book);

/// A book filled with the game's art, for a host to draw with.
std::shared_ptr<const art::ArtBook> makeGameArt();
/// A book filled with the game's sounds, for a host to play.
std::shared_ptr<const synth::SoundBook> makeGameSounds();

} // namespace rd
