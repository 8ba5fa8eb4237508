#pragma once
// The sixteen character skins, "skin1" to "skin16", each a look of its own, laid out for the
// character's texture coordinates (character_mesh.hpp): u from nose to tail, v around from the belly
// over the back. Every skin paints the eyes' reserved corner.

#include "platform/render/procedural/image.hpp"

namespace rd::art {

inline constexpr int kSkinCount = 16;

/// Skin 1 to 16; numbers outside give skin 1.
Image makeSkin(int number);

} // namespace rd::art
