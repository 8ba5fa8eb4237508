#pragma once
// The simulation runner: runs the game in the headless host with a script or the bot, writing a trace.

#include <ostream>
#include <string>
#include <vector>

namespace rd::sim {

/// Runs the runner with these arguments (without the program name); returns the exit status:
/// 0 done, 1 the game could not start (bad data, unreadable script or store), 2 bad arguments.
int runSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  std::string_view program = "ringdive-sim");

} // namespace rd::sim
