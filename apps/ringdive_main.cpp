// ringdive: the game, in a window (see --help).

#include <csignal>
#include <iostream>

#include "apps/desktop_lib/desktop_runner.hpp"

namespace {

// Ctrl+C or a polite kill ends the game the way closing its window does, so the progress is saved.
volatile std::sig_atomic_t g_stop = 0;

void requestStop(int) { g_stop = 1; }

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::vector<std::string> args(argv + 1, argv + argc);
    return rd::desktop::runDesktop(args, std::cout, std::cerr, "ringdive", &g_stop);
}
