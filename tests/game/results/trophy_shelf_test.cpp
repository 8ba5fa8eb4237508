// The trophies screen's cards before and after a trophy is won, on the real screen: a locked trophy is
// a silhouette naming the star total that earns it (the achievements table's), a won one keeps its
// colours and needs no goal; the screen's line says how to win a trophy until one is won.

#include <gtest/gtest.h>

#include "game/progress/achievements.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

struct Card {
    achievements::Id trophy;
    const char* picture;
    const char* goal;
    const char* button;
};

constexpr Card kCards[] = {
    {achievements::SilverTrophy, "TSilverPicture", "TSilverGoal", "TSilver"},
    {achievements::BronzeTrophy, "TBronzePicture", "TBronzeGoal", "TBronze"},
    {achievements::GoldTrophy, "TGoldPicture", "TGoldGoal", "TGold"},
};

glm::vec4 colourOf(test::RealGame& game, const char* picture) { return game.find(picture)->component<Image>()->color; }

TEST(TrophyShelf, LockedTrophiesAreSilhouettesWithTheirStarTotalAndWonOnesShowInColour) {
    // Silver's notice still pending, gold's closed, bronze never won.
    const int32_t flags[] = {achievements::kNoticePending, achievements::kNotEarned, achievements::kNoticeClosed};
    test::RealGame game;
    for (int n = 0; n < 3; ++n) game.store().WriteInt(achievements::of(kCards[n].trophy).flag, flags[n]);
    ASSERT_TRUE(game.start("Trophies", 1));
    for (int n = 0; n < 3; ++n) {
        const Card& card = kCards[n];
        const bool won = flags[n] != achievements::kNotEarned;
        SCOPED_TRACE(card.button);
        const glm::vec4 colour = colourOf(game, card.picture);
        if (won) {
            EXPECT_EQ(colour, glm::vec4(1.0f)) << "a won trophy keeps its own colours";
            EXPECT_FALSE(game.showing(card.goal));
        } else {
            EXPECT_LT(colour.r + colour.g + colour.b, 0.6f) << "a locked trophy is a dark shape";
            EXPECT_GT(colour.a, 0.5f) << "and still shows";
            ASSERT_TRUE(game.showing(card.goal));
            EXPECT_EQ(game.text(card.goal), std::to_string(achievements::of(card.trophy).threshold) + " ★");
        }
        EXPECT_EQ(game.find(card.button)->component<Button>()->interactable(), won);
    }
    EXPECT_TRUE(game.showing("Hint")) << "with a trophy won, how to look at it";
    EXPECT_FALSE(game.showing("HintNoneWon"));
}

TEST(TrophyShelf, BeforeAnyTrophyTheScreenSaysHowToWinOne) {
    test::RealGame game;
    ASSERT_TRUE(game.start("Trophies", 1));
    EXPECT_TRUE(game.showing("HintNoneWon"));
    EXPECT_FALSE(game.showing("Hint"));
    for (const Card& card : kCards) EXPECT_TRUE(game.showing(card.goal)) << card.goal;
}

} // namespace
} // namespace rd
