// ringdive-sim: the game in the headless host, driven by a script or the bot.

#include <iostream>

#include "apps/run_lib/sim_runner.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rd::sim::runSimulation(args, std::cout, std::cerr, "ringdive-sim");
}
