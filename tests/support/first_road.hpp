#pragma once
// A new player's first road, written once for every test that plays it: the launch screen, the menu's
// start, the first-run screen's tips paged through by presses, the map's first stage (played by the bot),
// and the results screen's exit back to the map. The frames suit a fresh store on 2026-03-15 at 60
// frames a second.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace rd::test {

struct RoadStep {
    enum class Kind { Tap, Press, Release };
    long frame;
    Kind kind;
    std::string_view button; ///< for a tap
};

/// The frames a run of the first road takes, the way back to the map included.
inline constexpr long kFirstRoadFrames = 5100;

/// The first road's steps in frame order.
inline std::vector<RoadStep> firstRoadSteps() {
    using Kind = RoadStep::Kind;
    std::vector<RoadStep> steps = {{500, Kind::Tap, "StartButton"}}; // the menu shows from frame 480
    // Four presses page through the first-run screen's tips and bring up its button.
    for (long frame : {504L, 507L, 510L, 513L}) {
        steps.push_back({frame, Kind::Press, {}});
        steps.push_back({frame + 1, Kind::Release, {}});
    }
    steps.push_back({520, Kind::Tap, "GoButton"}); // the first-run screen marks the first run done, opens the map
    steps.push_back({540, Kind::Tap, "Stage1"});
    // The exit of the results screen shows a while after the stage; keep trying until it does.
    for (long frame = 1500; frame <= 5000; frame += 10) steps.push_back({frame, Kind::Tap, "BtnMenu"});
    return steps;
}

/// The steps as a script of the simulation runner (--script).
inline std::string scriptText(const std::vector<RoadStep>& steps) {
    std::string text;
    for (const RoadStep& s : steps) {
        text += "at " + std::to_string(s.frame);
        text += s.kind == RoadStep::Kind::Tap ? " tap " + std::string(s.button)
                : s.kind == RoadStep::Kind::Press ? std::string(" press")
                                                  : std::string(" release");
        text += "\n";
    }
    return text;
}

/// A script written to a file of its own that lives as long as this does.
class ScriptFile {
public:
    explicit ScriptFile(const std::string& text) { std::ofstream(m_path) << text; }
    ~ScriptFile() { std::filesystem::remove(m_path); }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;
    std::string path() const { return m_path.string(); }

private:
    static inline int s_count = 0;
    std::filesystem::path m_path = std::filesystem::temp_directory_path() /
                                   ("rd_script_" + std::to_string(::getpid()) + "_" + std::to_string(++s_count) + ".txt");
};

} // namespace rd::test
