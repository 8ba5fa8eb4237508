#pragma once
// The numbers of the character's swim and leap that other places work from: the bot times its leaps
// with them, and the stage layout tool (tools/make_stages.py) reads them from this file to place the
// rings on a full leap's path. Each is written here alone; change it here and run the tool again.

namespace rd::tuning {

/// Swim speed, world units per scaled second (PlayerMove's `movespeed` unless scene data sets it).
inline constexpr float kSwimSpeed = 25.0f;
/// Jump impulse of a full charge; the charge stops growing there.
inline constexpr float kFullCharge = 4000.0f;
/// Charge gained per scaled second of holding the pointer.
inline constexpr float kChargeRate = 8000.0f;

} // namespace rd::tuning
