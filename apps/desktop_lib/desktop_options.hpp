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

#include "apps/run_lib/run_options.hpp"

namespace rd::desktop {

struct Screenshot {
    long frame = 0;
    std::filesystem::path file;
};

/// The shared options (store empty: the player's store, a fresh one for replays; frames -1: until the
/// window closes; the bot's run rehearsed headless first) and the window's own.
struct DesktopArgs : sim::RunOptions {
    std::vector<Screenshot> screenshots;
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool mute = false;
    /// Set: no window; the store's progress is written to this file, or replaced by this file's.
    std::filesystem::path exportSave, importSave;
    /// A run file (a friend's SHARE RUN) shown on the watching screen of the player's own game, to race.
    std::filesystem::path openRun;

    /// A script, a watched run, the bot or a frame count makes a replay: fixed 1/60 s frames, deterministic.
    bool fixedStep() const { return !script.empty() || !watch.empty() || bot || frames >= 0; }
};

struct DesktopParse {
    DesktopArgs args;
    std::string error; ///< empty when the arguments were good
};

/// Parses the arguments after the program name.
DesktopParse parseDesktopArgs(const std::vector<std::string>& args);
void printDesktopUsage(std::ostream& out, std::string_view program);

} // namespace rd::desktop
