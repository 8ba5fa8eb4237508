// The busiest screens in a real window (a virtual screen's software renderer): every frame draws in a
// handful of GL calls, the interface's pictures and text from one texture. GL draw calls are counted by
// wrapping the GL entry points at link time (bench/support/gl_call_counts.cpp), so the game's own drawing
// code is what is counted.

#include <gtest/gtest.h>

#include <string>

#include "bench/support/gl_call_counts.hpp"
#include "tests/frame/game_window.hpp"

namespace rd {
namespace {

constexpr long kMostDrawCalls = 25;

TEST(DrawCalls, BusyScreensDrawInAHandfulOfCalls) {
    // The map's twenty tiles of pictures and labels, the shop's skins, the achievements' list, the
    // menu's buttons, and a stage with its counters and the world behind.
    test::GameWindow window;
    ASSERT_TRUE(window.ok());
    DesktopHost& host = window.host();
    ASSERT_TRUE(host.core().start("Launch"));
    for (const char* scene : {"Map", "Shop", "Achievements", "Menu", "Lv1"}) {
        SCOPED_TRACE(scene);
        host.core().engine().scenes().load(scene);
        for (int i = 0; i < 40; ++i) host.step(); // loaded, its pictures painted, opening fades done
        ASSERT_EQ(host.core().engine().scenes().activeName(), scene);
        long most = 0;
        for (int i = 0; i < 10; ++i) {
            const long before = gl_counts::drawCalls();
            host.step();
            most = std::max(most, gl_counts::drawCalls() - before);
        }
        EXPECT_GT(most, 0);
        EXPECT_LE(most, kMostDrawCalls);
    }
}

} // namespace
} // namespace rd
