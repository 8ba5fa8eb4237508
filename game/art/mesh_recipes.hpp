#pragma once
// The game's meshes, made by code and registered by asset name. Every recipe is sized in world units around its own
// origin, facing the stage camera (which looks along +Z) where it has a face:
//
//   character  the swimmer: looks along +Z, back up, about 2.4 long; fins take the skin's back colour
//   torus      ring of outer radius 1 (tube 0.16) around the Z axis, so it faces the stage camera
//   plank      unit cube with rounded edges (scale it to a plank)
//   box        unit cube, flat faces
//   pickup     heart about 1 across, facing -Z
//   gate       finish gate: posts at z = +-3 from y = -1 to 5, a chequered banner across the top
//   plane      unit square in XY facing -Z (the stage camera), uv 0..1 reading upright from there
//              (textureScale repeats it): backdrops
//   trophy     cup on a plinth, y from 0 to 1.3
//   wheel      disc of radius 1 around the X axis (spin it about its own x), ten segments from +Y toward
//              +Z: red, green, blue, yellow, gold, twice; rim and hub white
//   needle     pointer 1 long with its tip at -Y, flat in the YZ plane like the wheel
//   peg        unit cylinder along Y with a rounded top
//   mark_dot, mark_cross, mark_star   the ring marks (ring_marks.hpp): flat badges 1.16 across in XY
//   buoy, iron_block, wood_barrier, spinner_arm, spinner_hub, lane_rope   the stage's obstacles and its
//              training lane (stage_meshes.hpp)
//
// The pose's tail wave bends the character; every other mesh stays rigid.

#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

/// Adds every mesh above (the stage's among them) to the book by its asset name.
void registerMeshes(ArtBook& book);

} // namespace rd::art
