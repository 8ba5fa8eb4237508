#pragma once
// How the swimmer's body moves for the clips its animation player is playing (the clips carry names and
// lengths but no keyframes). At rest it swims: the tail waves and the body bobs. "Diam" calms the
// wave, "Move" quickens it; "Jump" arcs the nose up then down, "DiveStart" and "Dive" point it down,
// "Landing" squashes, "GetHit" shakes, "GetSpecial" and "GetCombo" celebrate with a quick barrel roll
// and a hop that ends upright, "Win" somersaults, "Die" turns belly up and sinks. Clips of other names
// change nothing.

#include "platform/render/procedural/art_book.hpp"

namespace rd::art {

/// Adds the rest pose and the pose of every clip above to the book.
void registerClipPoses(ArtBook& book);

} // namespace rd::art
