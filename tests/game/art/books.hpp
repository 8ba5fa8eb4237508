#pragma once
// The game's art and sound books, filled once for the tests that read them.

#include "game/art/game_art.hpp"
#include "platform/audio/synth/sound_book.hpp"
#include "platform/render/procedural/art_book.hpp"

namespace rd::test_art {

inline const art::ArtBook& gameArt() {
    static const std::shared_ptr<const art::ArtBook> book = makeGameArt();
    return *book;
}

inline const synth::SoundBook& gameSounds() {
    static const std::shared_ptr<const synth::SoundBook> book = makeGameSounds();
    return *book;
}

} // namespace rd::test_art
