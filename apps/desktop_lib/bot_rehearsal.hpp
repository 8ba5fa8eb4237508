#pragma once
// The bot in the window. The bot plays the headless host, so the run is first played there, in a
// moment and out of sight, with the same data, date, store, seed and script; the presses the bot made
// join the script, and the window replays it frame for frame. Both runs are deterministic, so the
// window sees the game the bot played.

#include <string>

#include "apps/desktop_lib/desktop_options.hpp"
#include "apps/run_lib/sim_script.hpp"

namespace rd::desktop {

/// Plays `frames` frames headless with the bot and adds its presses and releases to `script`.
/// False with the reason when the game cannot start.
bool rehearseBot(const DesktopArgs& args, long frames, sim::Script& script, std::string& error);

} // namespace rd::desktop
