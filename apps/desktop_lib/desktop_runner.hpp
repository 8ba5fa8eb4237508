#pragma once
// The desktop game's main loop around the desktop host: options, game data, the optional replay
// script, screenshots and the frame limit.

#include <csignal>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rd::desktop {

/// Runs the game with these arguments (without the program name); returns the exit status:
/// 0 done, 1 the game could not start (no display, bad data, unwritable screenshot), 2 bad arguments.
/// When `stop` becomes non-zero (a signal handler sets it) the game ends as if its window was closed.
int runDesktop(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               std::string_view program = "ringdive", const volatile std::sig_atomic_t* stop = nullptr);

} // namespace rd::desktop
