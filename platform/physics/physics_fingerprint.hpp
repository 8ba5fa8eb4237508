#pragma once
// The physics' fingerprint: a hash of what a small fixed scene does over two seconds of steps (a body
// falling onto a floor, pushed along, leaping through a trigger and into a wall). Two builds whose
// physics moves anything differently give different fingerprints, so a recorded run can tell whether
// it will play the same here.

#include <cstdint>

namespace rd::physics {

uint64_t fingerprint();

} // namespace rd::physics
