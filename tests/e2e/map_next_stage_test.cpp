// The real stage map marks the stage to play next, from the star keys alone: the first open stage with
// no star yet, and nothing when every open stage has one.

#include <gtest/gtest.h>

#include "game/progress/keys.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

TEST(MapNextStage, TheFirstOpenStageWithoutAStarIsMarked) {
    struct Case {
        int star1, star2;
        const char* marked; ///< the button the mark sits on; empty: no mark
    };
    for (const Case c : {Case{0, 0, "Stage1"}, Case{2, 0, "Stage2"}, Case{1, 0, ""}, Case{3, 1, ""}}) {
        SCOPED_TRACE(std::to_string(c.star1) + " and " + std::to_string(c.star2) + " stars");
        test::RealGame g;
        g.store().WriteInt(keys::starKey(1), c.star1);
        g.store().WriteInt(keys::starKey(2), c.star2);
        g.start("Map", 3);
        ASSERT_EQ(g.showing("NextMark"), *c.marked != '\0');
        if (*c.marked) {
            EXPECT_EQ(g.find("NextMark")->transform().parent()->object().name(), c.marked);
        }
    }
}

} // namespace
} // namespace rd
