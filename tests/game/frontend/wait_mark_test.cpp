// Screens that make the player wait show a mark that turns from frame to frame: the launch screen
// (eight seconds before it moves on), the stage loading screen, and the results screen until its
// button is offered, where the mark goes in the same frame the button comes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/frontend/rotate_ui.hpp"
#include "game/progress/keys.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

TEST(WaitMark, WaitingScreensTurnAMarkUntilTheWaitIsOver) {
    struct Case {
        const char* scene;
        const char* mark;
        const char* until;  ///< the object that ends the wait, or null: the screen loads away
        int frames;         ///< frames to watch, from the first
    };
    for (const Case c : {Case{"Launch", "StartingMark", nullptr, 8 * 60 - 2}, Case{"Load", "Spinner", nullptr, 3 * 60 - 2},
                         Case{"Score", "CountingMark", "BtnMenu", 8 * 60}}) {
        SCOPED_TRACE(c.scene);
        test::RealGame game;
        HeadlessHost& host = *game.host;
        // A won stage 1 with a few rings and two stars, for the results screen to count and reveal.
        host.core().store().WriteInt(keys::NoLv, 1);
        host.core().store().WriteInt(keys::RingGet, 30);
        host.core().store().WriteInt(keys::StarGet, 2);
        ASSERT_TRUE(host.core().start(c.scene));
        std::optional<float> angle;
        int turning = 0, waited = 0;
        bool over = false;
        for (int frame = 0; frame < c.frames; ++frame) {
            host.step();
            ASSERT_EQ(host.core().engine().scenes().activeName(), c.scene) << "frame " << frame;
            Object* mark = host.core().engine().find(c.mark);
            ASSERT_NE(mark, nullptr);
            const Object* until = c.until ? host.core().engine().find(c.until) : nullptr;
            const bool done = until && until->activeInHierarchy();
            over = over || done;
            EXPECT_EQ(mark->activeInHierarchy(), !done) << "frame " << frame;
            if (!done) {
                ++waited;
                const float now = mark->component<RotateUi>()->angles().z;
                if (angle && now != *angle) ++turning;
                angle = now;
            }
        }
        EXPECT_GT(waited, 60);
        EXPECT_EQ(turning, waited - 1) << "the mark stood still in some frame of the wait";
        if (c.until) {
            EXPECT_TRUE(over) << c.until << " never came";
        }
    }
}

} // namespace
} // namespace rd
