#pragma once
// The simulation runner's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "apps/run_lib/run_options.hpp"

namespace rd::sim {

struct SimOptions : RunOptions {
    double fps = 60.0;
    double seconds = -1;                                 ///< -1: frames, else the default
    std::string untilScene;                              ///< stop after this scene has loaded and run a frame
    std::string trace;                                   ///< "-": standard output; empty: none
    glm::ivec2 screen{1920, 1080};                       ///< pixels, for pointer steps at a position
    bool vibrator = false;                               ///< the scripted device can vibrate

    long frameLimit() const;
};

struct ParseResult {
    SimOptions options;
    std::string error; ///< empty when the arguments were good
};

/// Parses the arguments after the program name.
ParseResult parseSimOptions(const std::vector<std::string>& args);
/// Writes the usage text.
void printUsage(std::ostream& out, std::string_view program);

} // namespace rd::sim
