#pragma once
// The game's interface pictures, painted by code and registered by asset name: stars, the three-star
// strip, lock, panel, button, bar, ring and gold icons (also "_marked" with their kind's mark),
// backdrop, fade, glow, logo and the "ach_..."
// achievement pictures. Any other name (in any case) gets a picture chosen by the words in it (star,
// ring, lock, heart, trophy, coin, check, close, back/arrow, play, music/sound, gear, medal, wifi, ...)
// or, failing that, a clean rounded tile, so a new sprite shows up before it has a recipe.
//
// Panels, buttons and bars are mostly white so an Image's colour tints them, and they are drawn
// nine-sliced: their corners keep their size however the rectangle stretches.

#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

/// Adds every sprite above to the book by its asset name, and the picture-by-words fallback.
void registerSprites(ArtBook& book);

/// The game's icon (for desktop menus and the web app) at `size` x `size` pixels: the logo on a rounded
/// tile of sea, painted at that size rather than scaled, so small icons stay sharp.
Image appIcon(int size);

/// Of a maskable icon's width, the radius around its middle that every launcher's shape keeps.
inline constexpr float kMaskableSafeRadius = 0.4f;

/// The icon for launchers that cut their own shape (a circle, a squircle) out of a full square: sea to
/// every edge, the logo inside the middle circle of radius kMaskableSafeRadius x size.
Image maskableAppIcon(int size);

} // namespace rd::art
