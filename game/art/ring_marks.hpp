#pragma once
// Ring marks: the shape each kind of ring carries when the player turns them on, so rings are told apart
// without their colour: a dot on green rings, a cross on red ones, a star on gold ones. A white shape in
// a dark rim, which reads on every ring colour, painted on the ring textures and on the ring icons.

#include "platform/render/procedural/image.hpp"

namespace rd::art {

enum class RingMark { Dot, Cross, Star };

/// Signed distance of the mark centred at the origin, `size` its radius; in the units of p and size.
float sdRingMark(RingMark mark, glm::vec2 p, float size);
/// Paints the mark, rim included, centred at `centre` (pixels), `size` pixels in radius.
void paintRingMark(Image& img, RingMark mark, glm::vec2 centre, float size);
/// Paints marks in a row round a ring texture (u round the ring, v round the tube): on the tube's front
/// and its back, `count` of each, `size` world units across on a tube whose front runs `aroundRing` units
/// round the ring and `aroundTube` units round itself.
void paintRingMarksRound(Image& img, RingMark mark, int count, float size, float aroundRing, float aroundTube);

} // namespace rd::art
