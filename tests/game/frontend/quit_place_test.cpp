// The menu offers QUIT only on a device where the application can end itself: in a browser page,
// which cannot close itself, the button is not there at all.

#include <gtest/gtest.h>

#include "tests/support/real_game.hpp"
#include "platform/hosts/headless/headless_host.hpp"

namespace rd {
namespace {

TEST(QuitPlace, TheMenuShowsQuitOnlyWhereTheApplicationCanEnd) {
    for (const bool canEnd : {true, false}) {
        SCOPED_TRACE(canEnd ? "a desktop" : "a browser page");
        test::RealGame game;
        HeadlessHost& host = *game.host;
        host.services().quitWorks = canEnd;
        ASSERT_TRUE(host.core().start("Menu"));
        host.steps(2);
        const Object* quit = host.core().engine().find("QuitButton");
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(quit->activeInHierarchy(), canEnd);
        EXPECT_EQ(host.core().tapButton("QuitButton"), canEnd);
        host.steps(1);
        EXPECT_EQ(host.core().engine().find("QuitConfirm")->activeInHierarchy(), canEnd) << "the question follows the button";
    }
}

} // namespace
} // namespace rd
