// Presses at a position, as a finger or the mouse gives them, go through the same routing in the
// headless host as on a drawn screen: on a button they press it (and never reach the stage), elsewhere
// they are the game's. The road taken with positioned presses ends with the same store as the road
// taken with taps by name.

#include <gtest/gtest.h>

#include <string>

#include "apps/run_lib/bot.hpp"
#include "tests/support/real_game.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {
namespace {

HeadlessOptions onScreen(glm::vec2 screen) {
    HeadlessOptions o;
    o.date = {2026, 3, 15};
    o.screen = screen;
    return o;
}

struct Road : test::RealGame {
    explicit Road(glm::vec2 screen) : RealGame(onScreen(screen)) {
        start();
        // What the frames saw of the primary pointer, as a behaviour would.
        host->core().engine().addBetweenFrames([this] {
            downs += host->core().engine().input().pointerDown;
            ups += host->core().engine().input().pointerUp;
        });
    }
    int downs = 0, ups = 0;
    /// The middle of the named button as laid out on the host's screen.
    std::optional<glm::vec2> centreOf(const std::string& name, glm::vec2 screen) {
        const UiLayout layout = UiLayout::build(host->core().engine(), screen);
        for (const UiNode& n : layout.nodes())
            if (n.button && n.object->name() == name) return (n.min + n.max) * 0.5f;
        return std::nullopt;
    }
};

TEST(RoutedPress, PositionedPressesTakeTheFirstRoadAsTapsByNameDo) {
    const long taps[] = {500, 520, 540};
    const char* names[] = {"StartButton", "GoButton", "Stage1"};
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1688, 780)}) {
        Road byName(screen), byPress(screen);
        Bot botA, botB;
        int next = 0;
        for (long frame = 0; frame < 4200; ++frame) {
            if (next < 3 && frame == taps[next]) {
                EXPECT_TRUE(byName.host->core().tapButton(names[next]));
                const auto at = byPress.centreOf(names[next], screen);
                ASSERT_TRUE(at) << names[next] << " on " << screen.x << "x" << screen.y;
                byPress.host->core().router().mouseButton(true, *at);
                byPress.host->core().router().mouseButton(false, *at);
                ++next;
            }
            // Four presses anywhere page through the first-run screen's tips and bring up its button.
            for (long pageAt : {504L, 507L, 510L, 513L}) {
                if (frame == pageAt) {
                    byName.host->core().router().scriptPress();
                    byPress.host->core().router().mouseButton(true, screen * 0.5f);
                } else if (frame == pageAt + 1) {
                    byName.host->core().router().scriptRelease();
                    byPress.host->core().router().mouseButton(false, screen * 0.5f);
                }
            }
            for (long tapAt = 1500; tapAt <= 4000; tapAt += 10)
                if (frame == tapAt) {
                    byName.host->core().tapButton("BtnMenu");
                    if (const auto at = byPress.centreOf("BtnMenu", screen)) {
                        byPress.host->core().router().mouseButton(true, *at);
                        byPress.host->core().router().mouseButton(false, *at);
                    }
                }
            botA.beforeFrame(*byName.host);
            botB.beforeFrame(*byPress.host);
            byName.host->step();
            byPress.host->step();
        }
        EXPECT_EQ(byPress.host->core().engine().scenes().activeName(), "Map");
        EXPECT_EQ(byName.host->core().store().snapshot(), byPress.host->core().store().snapshot());
        EXPECT_GE(byPress.host->core().store().ReadInt("StarGet"), 1);
    }
}

TEST(RoutedPress, APressOnAButtonNeverReachesTheStageAndOneBesideItDoes) {
    const glm::vec2 screen(1920, 1080);
    Road road(screen);
    road.host->steps(500); // the menu shows from frame 480
    const auto start = road.centreOf("StartButton", screen);
    ASSERT_TRUE(start);
    road.host->core().router().mouseButton(true, *start);
    road.host->step();
    EXPECT_EQ(road.host->core().pressedButton()->object().name(), "StartButton") << "held down, it looks pressed";
    road.host->core().router().mouseButton(false, *start);
    road.host->steps(30);
    EXPECT_EQ(road.downs + road.ups, 0) << "the stage never saw the press";
    EXPECT_NE(road.host->core().engine().scenes().activeName(), "Menu") << "the release on the button pressed it";

    Road beside(screen);
    beside.host->steps(500);
    beside.host->core().router().mouseButton(true, {5, 1075});
    beside.host->step();
    beside.host->core().router().mouseButton(false, {5, 1075});
    beside.host->steps(30);
    EXPECT_EQ(beside.downs, 1);
    EXPECT_EQ(beside.ups, 1);
    EXPECT_EQ(beside.host->core().engine().scenes().activeName(), "Menu");
}

} // namespace
} // namespace rd
