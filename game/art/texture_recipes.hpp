#pragma once
// The game's surface textures, painted by code and registered by asset name: tileable water, sky, wood
// and iron, and the three ring colours (stripes round the ring and a glossy band; gold sparkles). Water,
// iron and the rings shine. Texture coordinate v runs up the image: the renderers upload row 0 as the
// top (v = 1). The skins are in skin_recipes.

#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

/// Adds every texture above to the book by its asset name.
void registerTextures(ArtBook& book);

} // namespace rd::art
