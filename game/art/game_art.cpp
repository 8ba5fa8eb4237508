/*
 * Gathers the separate recipe registrars into one art book and one sound book. The register
 * functions fill a book the caller owns, and the make functions build on them.
 */
#include "game/art/game_art.hpp"

#include "game/art/clip_poses.hpp"
#include "game/art/effect_recipes.hpp"
#include "game/art/mesh_recipes.hpp"
#include "game/art/music_recipes.hpp"
#include "game/art/skin_recipes.hpp"
#include "game/art/sound_recipes.hpp"
#include "game/art/sprite_recipes.hpp"
#include "game/art/texture_recipes.hpp"
#include "platform/audio/synth/sound_book.hpp"
#include "platform/render/procedural/art_book.hpp"

namespace rd {

void registerGameArt(art::ArtBook& book) {
    art::registerMeshes(book);
    art::registerTextures(book);
    art::registerSkins(book);
    art::registerSprites(book);
    art::registerEffects(book);
    art::registerClipPoses(book);
}

void registerGameSounds(synth::SoundBook& book) {
    synth::registerSounds(book);
    synth::registerMusic(book);
}

// Each call builds a new, separate book. It is filled while still mutable, then returned as const
// so holders can't add recipes through the pointer.
std::shared_ptr<const art::ArtBook> makeGameArt() {
    auto book = std::make_shared<art::ArtBook>();
    registerGameArt(*book);
    return book;
}

std::shared_ptr<const synth::SoundBook> makeGameSounds() {
    auto book = std::make_shared<synth::SoundBook>();
    registerGameSounds(*book);
    return book;
}

} // namespace rd
