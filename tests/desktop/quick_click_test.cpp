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
#include "platform/ui/widgets.hpp"
#include "tests/support/on_path.hpp"

namespace rd {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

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

/// Runs the game in real time on the map in a window on its own virtual screen (so that it reads its
/// events once a frame, as it does for a player) beside an X tool that acts on it until the stage's
/// number is saved, or gives up; `tool` is the tool's path, `args` what follows its "STORE NoLv".
/// Empty when the tool ended well, else what shows why.
std::string playOnTheMap(const std::string& xvfb, const std::string& name, const std::string& tool, const std::string& args) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path store = dir / "window.store";
    std::ostringstream inner;
    inner << "env ALSOFT_DRIVERS=null " << RD_BINARY_DIR << "/ringdive --date 2026-03-15 --size " << kWidth << "x" << kHeight
          << " --mute --scene Map --store " << store << " & game=$!; " << RD_BINARY_DIR << "/" << tool << " " << store
          << " NoLv " << args << "; status=$?; kill $game; wait $game; exit $status";
    std::ostringstream cmd;
    cmd << xvfb << " -a -s '-screen 0 " << kWidth << "x" << kHeight << "x24' sh -c '" << inner.str() << "' > "
        << (dir / "window.log") << " 2>&1";
    const int status = std::system(cmd.str().c_str());
    std::ifstream logFile(dir / "window.log");
    std::stringstream log;
    log << logFile.rdbuf();
    if (status != 0) return cmd.str() + "\n" + log.str();
    std::filesystem::remove_all(dir);
    return {};
}

TEST(DesktopGame, AQuickClickOnAMapStageOpensItEvenWhenThePointerMovesOnAtOnce) {
    const std::string xvfb = test::onPath("xvfb-run");
    ASSERT_FALSE(xvfb.empty()) << "needs xvfb-run (tools/install-deps.sh)";
    const glm::ivec2 tile = mapButtonMiddle("Stage1");
    // The pointer tool clicks until the stage's number is saved, or gives up.
    const std::string failed = playOnTheMap(xvfb, "rd_click", "x_pointer",
                                            std::to_string(tile.x) + " " + std::to_string(tile.y) + " " +
                                                std::to_string(kWidth - 40) + " " + std::to_string(kHeight - 40));
    EXPECT_EQ(failed, "") << "the click on the first stage never opened it";
}

TEST(DesktopGame, KeysAloneOpenAMapStage) {
    const std::string xvfb = test::onPath("xvfb-run");
    ASSERT_FALSE(xvfb.empty()) << "needs xvfb-run (tools/install-deps.sh)";
    // The focus's own order on the map as the window lays it out: Tab from the first button to Stage1.
    GameData data;
    std::string error;
    ASSERT_TRUE(data.load(GameData::builtInFolder(), error)) << error;
    HeadlessOptions o;
    o.screen = glm::vec2(kWidth, kHeight);
    HeadlessHost host(o, data.scenes(), data.sceneList());
    data.configure(host.core().engine());
    ASSERT_TRUE(host.core().start("Map"));
    host.steps(3);
    const std::vector<KeyFocus::Stop> stops = host.core().focusStops();
    std::size_t tabs = 0;
    while (tabs < stops.size() && stops[tabs].button->object().name() != "Stage1") ++tabs;
    ASSERT_LT(tabs, stops.size()) << "Stage1 is not on the map's focus order";

    // The first key shows the focus on the first button, Tab moves it on, Enter presses Stage1.
    std::string keys = "Tab";
    for (std::size_t i = 0; i < tabs; ++i) keys += " Tab";
    keys += " Return";
    const std::string failed = playOnTheMap(xvfb, "rd_keys", "x_keys", keys);
    EXPECT_EQ(failed, "") << "the keys never opened the first stage";
}

} // namespace
} // namespace rd
