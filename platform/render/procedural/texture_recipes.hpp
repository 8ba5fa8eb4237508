#pragma once
// The textures of the asset list, painted by code: tileable surfaces (water, sky, wood, iron), the ring
// colours and the sixteen character skins (skin_recipes). Texture coordinate v runs up the image: the
// renderers upload row 0 as the top (v = 1).

#include <string_view>

#include "platform/render/procedural/image.hpp"

namespace rd::art {

/// The texture of an asset name; a neutral light chequer for a name without a recipe.
Image makeTexture(std::string_view name);
bool hasTextureRecipe(std::string_view name);

} // namespace rd::art
