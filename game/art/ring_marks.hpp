#pragma once
// Ring marks: the shape each kind of ring carries when the player turns them on, so rings are told apart
// without their colour: a dot on green rings, a cross on red ones, a star on gold ones. One outline per
// mark serves both pictures: a flat white badge in a dark rim in the ring's hole (a mesh), and the same
// badge on the ring icons (a sprite).

#include <vector>

#include "platform/render/procedural/image.hpp"
#include "platform/render/procedural/mesh_data.hpp"

namespace rd::art {

enum class RingMark { Dot, Cross, Star };

/// The mark's outline, counter-clockwise with y up, centred on the origin, reaching `radius` at most;
/// star-shaped seen from the origin.
std::vector<glm::vec2> ringMarkOutline(RingMark mark, float radius);
/// The badge as a mesh facing -Z and +Z, `radius` world units across its rim.
MeshData ringMarkMesh(RingMark mark, float radius);
/// Paints the badge, rim included, centred at `centre` (pixels, y down), `radius` pixels to its rim.
void paintRingMark(Image& img, RingMark mark, glm::vec2 centre, float radius);

} // namespace rd::art
