// The back key (Escape on the desktop, a browser's back) on the game's own screens: it closes the top
// panel first, then leaves a screen by its back button, and does nothing where there is no way back.
// QUIT asks before it ends the game.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/real_game.hpp"

namespace rd {
namespace {

struct Game : test::RealGame {
    explicit Game(std::string_view scene) { start(scene, 5); }
    bool back() {
        const bool pressed = host->core().back();
        host->steps(2);
        return pressed;
    }
};

TEST(BackKey, ClosesTheTopPanelThenNothingOnTheMenu) {
    Game g("Menu");
    ASSERT_TRUE(g.host->core().tapButton("SettingsButton"));
    ASSERT_TRUE(g.host->core().tapButton("ResetButton"));
    g.host->steps(2);
    ASSERT_TRUE(g.showing("ResetConfirm"));
    EXPECT_TRUE(g.back());
    EXPECT_FALSE(g.showing("ResetConfirm")) << "the question on top closes first";
    EXPECT_TRUE(g.showing("SettingsPanel"));
    EXPECT_TRUE(g.back());
    EXPECT_FALSE(g.showing("SettingsPanel"));
    EXPECT_FALSE(g.back()) << "the menu has no way back";
    EXPECT_EQ(g.scene(), "Menu");
    EXPECT_FALSE(g.host->services().quitRequested);
}

TEST(BackKey, QuitAsksFirstAndTheBackKeyKeepsTheGame) {
    Game g("Menu");
    ASSERT_TRUE(g.host->core().tapButton("QuitButton"));
    g.host->steps(2);
    EXPECT_FALSE(g.host->services().quitRequested) << "QUIT asks first";
    ASSERT_TRUE(g.showing("QuitConfirm"));
    EXPECT_TRUE(g.back());
    EXPECT_FALSE(g.showing("QuitConfirm"));
    EXPECT_FALSE(g.host->services().quitRequested);
    ASSERT_TRUE(g.host->core().tapButton("QuitButton"));
    g.host->steps(1);
    ASSERT_TRUE(g.host->core().tapButton("QuitYesButton"));
    EXPECT_TRUE(g.host->services().quitRequested);
}

TEST(BackKey, LeavesAScreenByItsBackButton) {
    for (const char* screen : {"Map", "Shop", "Achievements", "Trophies", "RingBank"}) {
        SCOPED_TRACE(screen);
        Game g(screen);
        EXPECT_TRUE(g.back());
        EXPECT_NE(g.scene(), screen) << "the screen was left";
    }
}

} // namespace
} // namespace rd
