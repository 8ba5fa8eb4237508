#pragma once
// The options the simulation runner and the windowed game share, parsed and described in one place.
// Each app's own parser hands every argument here first and handles only what is left.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ads/simulated_ad_sdk.hpp"
#include "platform/services/services.hpp"

namespace rd::sim {

struct RunOptions {
    std::string scene;                                 ///< empty: the scene at index 0
    std::filesystem::path store;                       ///< empty: each app's default
    std::vector<std::pair<std::string, int32_t>> sets; ///< written before the start
    std::optional<LocalDate> date;                     ///< empty: today
    bool online = true;                                ///< --offline: the network cannot be reached
    ads::Outcome ads = ads::Outcome::Fill;
    std::filesystem::path script;
    bool bot = false;
    long frames = -1;                                  ///< -1: each app's default
    uint64_t seed = 1;
    std::filesystem::path data;                        ///< folder holding scenes/, assets/ and config/
    /// A run file to watch: its stage, date, seed and input in place of the scene, date, seed and script.
    std::filesystem::path watch;
    bool help = false;
};

enum class Parsed { Taken, NotMine, Bad };

/// Parses the shared option at args[i], moving i past its value. Bad: `error` says why.
Parsed parseRunOption(const std::vector<std::string>& args, std::size_t& i, RunOptions& o, std::string& error);
/// Usage lines of the shared options that read the same in both apps.
void printRunOptions(std::ostream& out);
/// WIDTHxHEIGHT, 160 to 16384 pixels each.
bool parseSize(std::string_view text, glm::ivec2& out);
/// Parses YYYY-MM-DD into a real calendar date.
std::optional<LocalDate> parseDate(std::string_view text);

} // namespace rd::sim
