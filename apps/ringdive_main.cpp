// ringdive: the game. Until the window comes, it plays the launch screen in the headless host and
// prints what happens, as JSON lines.

#include <iostream>

#include "apps/sim_lib/sim_runner.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool traced = false;
    for (auto& a : args) traced |= (a == "--trace" || a == "--help" || a == "-h");
    if (!traced) {
        args.push_back("--trace");
        args.push_back("-");
    }
    return rd::sim::runSimulation(args, std::cout, std::cerr, "ringdive");
}
