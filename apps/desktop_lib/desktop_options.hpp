#pragma once
// The desktop game's command line.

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

namespace rd::desktop {

struct Screenshot {
    long frame = 0;
    std::filesystem::path file;
};

struct DesktopArgs {
    std::string scene;                                 ///< empty: the scene at index 0
    std::filesystem::path store;                       ///< empty: the player's store (a fresh one for replays)
    std::vector<std::pair<std::string, int32_t>> sets; ///< written before the start
    std::optional<LocalDate> date;                     ///< empty: today
    bool offline = false;
    ads::Outcome ads = ads::Outcome::Fill;
    std::filesystem::path script;
    bool bot = false;                                  ///< the bot plays (its run rehearsed headless first)
    long frames = -1;                                  ///< -1: until the window closes
    std::vector<Screenshot> screenshots;
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool mute = false;
    uint64_t seed = 1;
    std::filesystem::path data;                        ///< folder holding scenes/, assets/ and config/
    bool help = false;

    /// A script, the bot or a frame count makes a replay: fixed 1/60 s frames, deterministic.
    bool fixedStep() const { return !script.empty() || bot || frames >= 0; }
};

struct DesktopParse {
    DesktopArgs args;
    std::string error; ///< empty when the arguments were good
};

/// Parses the arguments after the program name.
DesktopParse parseDesktopArgs(const std::vector<std::string>& args);
void printDesktopUsage(std::ostream& out, std::string_view program);

} // namespace rd::desktop
