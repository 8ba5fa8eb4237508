#pragma once
// A simulation script: what happens at which frame (input, button actions, saved values, network,
// the ad on screen, the device's date, the game left and come back to, the back and pause keys).
// Its frames are the host's passes, paused ones included: while the game is paused they go on and the
// game's own frames (the trace's numbers) stand still.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rd::sim {

struct ScriptStep {
    enum class Kind { Press, Release, Action, Tap, Set, TouchBegin, TouchMove, TouchEnd, Touches, Offline, Online,
                      PointerDown, PointerMove, PointerUp, CloseAd, ClickAd, Date, Pause, Resume, Back, PauseKey };
    Kind kind = Kind::Press;
    std::vector<std::string> words; ///< Action: object, component, action; Tap: object; Set: key
    int32_t number = 0;             ///< Set: value; TouchMove: pixels; Touches: count
    int32_t x = 0, y = 0;           ///< Pointer*: screen pixels, y down
    int32_t year = 0, month = 0, day = 0; ///< Date: the device's new local date
    int line = 0;
};

struct Script {
    std::multimap<long, ScriptStep> steps; ///< by pass, in file order within a pass
};

/// Reads a script; on a bad line returns false with "FILE:LINE: why".
bool parseScript(const std::string& text, const std::string& source, Script& out, std::string& error);
/// The largest script read; a real one is a few kilobytes.
inline constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;
/// Reads a script file (a regular file of at most kMaxScriptBytes, opened without blocking).
bool readScript(const std::filesystem::path& file, Script& out, std::string& error);

} // namespace rd::sim
