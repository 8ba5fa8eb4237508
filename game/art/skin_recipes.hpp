#pragma once
// The sixteen character skins, "skin1" to "skin16", each a look of its own, laid out for the
// character's texture coordinates (character_mesh.hpp): u from nose to tail, v around from the belly
// over the back. Every skin paints the eyes' reserved corner.

#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

inline constexpr int kSkinCount = 16;
/// Skins have a soft sheen, less than water or the rings.
inline constexpr float kSkinShine = 0.35f;

/// Adds "skin1" to "skin16" to the book.
void registerSkins(ArtBook& book);

} // namespace rd::art
