#pragma once
// The interface pictures, painted by code. The listed sprites (stars, the three-star strip, lock, panel,
// button, bar, ring and gold icons, backdrop, fade, glow, logo and the "ach_..." achievement pictures)
// have recipes of their own; any other name gets a picture chosen by the words in it
// (star, ring, lock, heart, trophy, coin, check, close, back/arrow, play, music/sound, gear, medal,
// wifi, ...) or, failing that, a clean rounded tile, so a new sprite shows up before it has a recipe.
//
// Panels, buttons and bars are mostly white so an Image's colour tints them, and they are drawn
// nine-sliced: their corners keep their size however the rectangle stretches.

#include <string_view>

#include "platform/render/procedural/image.hpp"

namespace rd::art {

struct SpriteImage {
    Image image;
    /// Nine-slice borders in image pixels: left, bottom, right, top; all 0 stretches the whole picture.
    glm::vec4 border{0.0f};
    /// Icons keep their proportions inside the rectangle they are drawn in.
    bool preserveAspect = false;
};

SpriteImage makeSprite(std::string_view name);
/// Whether the name has a recipe of its own (rather than one guessed from its words).
bool hasSpriteRecipe(std::string_view name);

/// The game's icon (for desktop menus and the web app) at `size` x `size` pixels: the logo on a rounded
/// tile of sea, painted at that size rather than scaled, so small icons stay sharp.
Image appIcon(int size);

} // namespace rd::art
