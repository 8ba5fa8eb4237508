// A click on a stage button of the map, in the real window, let go and followed at once by a move
// away: the button looked pressed and was released over it, so it opens its stage. The pointer tool
// sends the release and the move together, so both wait for the game's next read of its events, as
// they do when a hand moves on quickly; the release must land where it happened, not where the pointer
// went after.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "apps/run_lib/game_data.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/ui/ui_layout.hpp"

namespace rd {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path p = std::filesystem::path(dir) / program;
        if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

/// The middle of a button of the map as the window lays it out, window pixels.
glm::ivec2 mapButtonMiddle(const std::string& name) {
    GameData data;
    std::string error;
    EXPECT_TRUE(data.load(GameData::builtInFolder(), error)) << error;
    HeadlessHost host(HeadlessOptions{}, data.scenes(), data.sceneList());
    data.configure(host.core().engine());
    EXPECT_TRUE(host.core().start("Map"));
    host.step();
    const UiLayout layout = UiLayout::build(host.core().engine(), glm::vec2(kWidth, kHeight));
    for (const UiNode& n : layout.nodes())
        if (n.object->name() == name && n.button) return glm::ivec2(glm::round((n.min + n.max) * 0.5f));
    ADD_FAILURE() << "the map has no button " << name;
    return {};
}

TEST(DesktopGame, AQuickClickOnAMapStageOpensItEvenWhenThePointerMovesOnAtOnce) {
    const std::string xvfb = onPath("xvfb-run");
    ASSERT_FALSE(xvfb.empty()) << "needs xvfb-run (tools/install-deps.sh)";
    const glm::ivec2 tile = mapButtonMiddle("Stage1");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rd_click_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path store = dir / "window.store";

    // The game runs in real time (no --frames) so that it reads its events once a frame, as it does
    // for a player; the pointer tool ends when the stage's number is saved, or gives up.
    std::ostringstream inner;
    inner << "env ALSOFT_DRIVERS=null " << RD_BINARY_DIR << "/ringdive --date 2026-03-15 --size " << kWidth << "x" << kHeight
          << " --mute --scene Map --store " << store << " & game=$!; " << RD_BINARY_DIR << "/x_pointer " << store
          << " NoLv " << tile.x << " " << tile.y << " " << kWidth - 40 << " " << kHeight - 40
          << "; status=$?; kill $game; wait $game; exit $status";
    std::ostringstream cmd;
    cmd << xvfb << " -a -s '-screen 0 " << kWidth << "x" << kHeight << "x24' sh -c '" << inner.str() << "' > "
        << (dir / "window.log") << " 2>&1";
    const int status = std::system(cmd.str().c_str());
    std::ifstream logFile(dir / "window.log");
    std::stringstream log;
    log << logFile.rdbuf();
    EXPECT_EQ(status, 0) << "the click on the first stage never opened it\n" << cmd.str() << "\n" << log.str();
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

} // namespace
} // namespace rd
