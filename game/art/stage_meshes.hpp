#pragma once
// The stage's obstacles and marks, each made to read as what it is from the stage camera, at phone size
// too: shape and material tell them apart before colour does.
//
//   buoy          red-and-white banded float with a fender at the water line, a mast and a red ball on
//                 top; 1.2 across, from y = -1 (under water) to about 1.1, the water line at y = -0.9
//   iron_block    dark riveted steel block with two straps round it, made at 1.5 x 3 x 3 and fitted to
//                 the unit cube (the stage scales its object, collider and all, to that size)
//   wood_barrier  three boards stacked across the water on two battens each side, nailed: 0.4 thick
//                 (x), 3 high, 4 across (z), around its origin; the board faces take the "wood" texture
//   spinner_arm   two-armed steel beam with red end caps, made at 0.3 x 6 x 0.6 and fitted to the unit
//                 cube (its object is scaled so); the arm faces take the "hazard" texture
//   spinner_hub   the yellow drum the arms turn on: along X, 0.9 long, radius 0.55, a steel nose with bolts
//                 toward +X, where the character comes from
//   lane_rope     the training lane: two lines of floats along X from -38 to 38, at z = +-1.7, their
//                 middles at y = 0; white and blue by fours, yellow at the ends. A colour on the
//                 renderer tints all of them: green reads as a lit lane, white as the plain one

#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

/// Adds every mesh above to the book by its asset name.
void registerStageMeshes(ArtBook& book);

} // namespace rd::art
