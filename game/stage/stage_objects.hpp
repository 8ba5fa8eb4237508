#pragma once
// The small behaviours on stage objects, all at once: ring and health pickups, breakable wood, training
// zones, spinners, and the field-less markers of the character and the camera rig. Each lives in a file
// of its own; include that one where only one is needed.

#include "game/stage/auto_rotate.hpp"
#include "game/stage/ca_manimator.hpp"
#include "game/stage/get_health.hpp"
#include "game/stage/get_ring.hpp"
#include "game/stage/kayu.hpp"
#include "game/stage/player.hpp"
#include "game/stage/traning_box.hpp"
