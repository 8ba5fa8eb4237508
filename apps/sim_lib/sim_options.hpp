#pragma once
// The simulation runner's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/simulated_ad_sdk.hpp"
#include "platform/services/services.hpp"

namespace rd::sim {

struct SimOptions {
    std::string scene;                                   ///< empty: the scene at index 0
    std::filesystem::path store;                         ///< empty: a fresh temporary store
    std::vector<std::pair<std::string, int32_t>> sets;   ///< written before the start
    std::optional<LocalDate> date;                       ///< empty: today
    bool offline = false;
    ads::Outcome ads = ads::Outcome::Fill;
    double fps = 60.0;
    long frames = -1;                                    ///< -1: from seconds, else the default
    double seconds = -1;
    std::string untilScene;                              ///< stop after this scene has loaded and run a frame
    std::filesystem::path script;
    bool bot = false;
    std::string trace;                                   ///< "-": standard output; empty: none
    uint64_t seed = 1;
    std::filesystem::path data;                          ///< folder holding scenes/, assets/ and config/
    bool help = false;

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
/// Parses YYYY-MM-DD into a real calendar date.
std::optional<LocalDate> parseDate(std::string_view text);

} // namespace rd::sim
