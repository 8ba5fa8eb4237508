// The gamepad mappings the game ships (assets/gamepads/gamecontrollerdb.txt) reach GLFW when the window
// opens, with not one line refused; a launcher's SDL_GAMECONTROLLERCONFIG is added after them and a bad
// line of it is named; a data folder without the file still plays, saying which pads it lacks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/support/on_path.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

/// The game's stderr after a few frames in a window, with `env` before it; `data` another data folder.
std::string threeFrames(const std::string& xvfb, const fs::path& dir, const std::string& env, const fs::path& data = {}) {
    std::ostringstream cmd;
    cmd << xvfb << " -a -s '-screen 0 640x360x24' env ALSOFT_DRIVERS=null " << env << " " << RD_BINARY_DIR
        << "/ringdive --mute --size 640x360 --frames 3 --store " << (dir / "pads.store");
    if (!data.empty()) cmd << " --data " << data;
    cmd << " > " << (dir / "pads.log") << " 2>&1";
    const int status = std::system(cmd.str().c_str());
    std::ifstream logFile(dir / "pads.log");
    std::stringstream log;
    log << logFile.rdbuf();
    EXPECT_EQ(status, 0) << cmd.str() << "\n" << log.str();
    return log.str();
}

TEST(PadMappings, TheShippedDatabaseAndALaunchersVariableReachGlfw) {
    const std::string xvfb = test::onPath("xvfb-run");
    ASSERT_FALSE(xvfb.empty()) << "needs xvfb-run (tools/install-deps.sh)";
    const fs::path dir = fs::temp_directory_path() / ("rd_pads_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    const std::string shipped = threeFrames(xvfb, dir, "");
    EXPECT_EQ(shipped.find("gamepad mappings"), std::string::npos) << shipped;

    // A good line of the variable is taken quietly; a bad one is named (a GUID is 32 hex digits).
    const std::string good = "SDL_GAMECONTROLLERCONFIG='03000000d0ca0000aa55000010010000,Test pad,a:b0,b:b1,platform:Linux,'";
    EXPECT_EQ(threeFrames(xvfb, dir, good).find("refused"), std::string::npos);
    const std::string bad = threeFrames(xvfb, dir, "SDL_GAMECONTROLLERCONFIG='0300d0ca,Short guid,a:b0,'");
    EXPECT_NE(bad.find("a line of SDL_GAMECONTROLLERCONFIG was refused"), std::string::npos) << bad;

    // A data folder without the file: the game plays on GLFW's own mappings and says so.
    const fs::path data = dir / "data";
    fs::create_directories(data / "assets");
    fs::copy(fs::path(RD_SOURCE_DIR) / "scenes", data / "scenes", fs::copy_options::recursive);
    fs::copy(fs::path(RD_SOURCE_DIR) / "config", data / "config", fs::copy_options::recursive);
    fs::copy_file(fs::path(RD_SOURCE_DIR) / "assets" / "assets.json", data / "assets" / "assets.json");
    const std::string without = threeFrames(xvfb, dir, "", data);
    EXPECT_NE(without.find("cannot read the gamepad mappings " + (data / "assets" / "gamepads" / "gamecontrollerdb.txt").string()),
              std::string::npos)
        << without;
    fs::remove_all(dir);
}

} // namespace
} // namespace rd
