#pragma once
// The simulation runner: runs the game in the headless host with a script or the bot, writing a trace.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rd::sim {

/// One run of the runner, stepped a frame at a time, so that several can run side by side in one
/// process (each with an engine, a store and a trace of its own).
class SimulationRun {
public:
    /// Reads the arguments and the game data and starts the game; a run that cannot start (or only
    /// prints its usage) has nothing to step and finish() gives its status.
    SimulationRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  std::string_view program = "ringdive-sim");
    ~SimulationRun();
    SimulationRun(const SimulationRun&) = delete;
    SimulationRun& operator=(const SimulationRun&) = delete;

    /// Runs the next frame (its script steps, the bot, the frame); false once the run is over, and then
    /// nothing more runs.
    bool step();
    /// Waits until the store's writer has put the state of every frame run so far on disk.
    void waitForSaves();
    /// Writes the store out and the trace's last line; the exit status as runSimulation gives it.
    int finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// Runs the runner with these arguments (without the program name); returns the exit status:
/// 0 done, 1 the game could not start (bad data, unreadable script or store), 2 bad arguments.
int runSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  std::string_view program = "ringdive-sim");

} // namespace rd::sim
