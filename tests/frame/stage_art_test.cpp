// A stage's art is made as the stage first shows, not as each piece comes into view: without worker
// threads (the browser, a fixed-step window) a texture painted in the middle of play stops the game for
// as long as its painting takes, tens of milliseconds on a phone for an obstacle's surface.

#include <gtest/gtest.h>

#include "apps/run_lib/bot.hpp"
#include "bench/support/gl_call_counts.hpp"
#include "tests/frame/game_window.hpp"

namespace rd {
namespace {

TEST(StageArt, NoTextureIsMadeInPlayAfterTheStagesFirstPicture) {
    test::GameWindow window; // a fixed step: its art is painted on the drawing thread, as in the browser
    ASSERT_TRUE(window.ok());
    DesktopHost& host = window.host();
    // The last stage has every kind of obstacle, most of them far out of the first view.
    ASSERT_TRUE(host.core().start("Lv19"));
    host.step();
    host.step();
    const long made = gl_counts::textures();
    Bot bot;
    for (int i = 0; i < 1200 && host.core().engine().scenes().activeName() == "Lv19"; ++i) {
        bot.beforeFrame(host.core(), 1.0 / 60);
        host.step();
    }
    EXPECT_EQ(gl_counts::textures(), made);
}

} // namespace
} // namespace rd
