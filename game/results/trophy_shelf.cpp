/*
 * Dresses the three cards once, when the screen starts. For each trophy it compares the stored
 * flag with the notice-pending level, then tints the picture and writes or hides the goal line by
 * the result. The results are gathered into `any`, which picks the hint at the end.
 */
#include "game/results/trophy_shelf.hpp"

#include <array>

#include "game/progress/achievements.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void TrophyShelf::describe(ClassBuilder<TrophyShelf>& c) {
    c.field("SilverPicture", &TrophyShelf::SilverPicture)
        .field("BronzePicture", &TrophyShelf::BronzePicture)
        .field("GoldPicture", &TrophyShelf::GoldPicture)
        .field("SilverGoal", &TrophyShelf::SilverGoal)
        .field("BronzeGoal", &TrophyShelf::BronzeGoal)
        .field("GoldGoal", &TrophyShelf::GoldGoal)
        .field("WonHint", &TrophyShelf::WonHint)
        .field("NoneWonHint", &TrophyShelf::NoneWonHint)
        .field("Silhouette", &TrophyShelf::Silhouette);
}

std::string TrophyShelf::goalLine(int32_t stars) { return std::to_string(stars) + " ★"; }

void TrophyShelf::onStart() {
    // Ties a trophy's id to its picture and goal line, so one loop treats the three alike; either
    // pointer may be null and is then skipped.
    struct Card {
        achievements::Id id;
        Image* picture;
        Text* goal;
    };
    const std::array<Card, 3> cards = {{
        {achievements::SilverTrophy, SilverPicture.get(), SilverGoal.get()},
        {achievements::BronzeTrophy, BronzePicture.get(), BronzeGoal.get()},
        {achievements::GoldTrophy, GoldPicture.get(), GoldGoal.get()},
    }};
    bool any = false;
    for (const Card& card : cards) {
        const achievements::Achievement& trophy = achievements::of(card.id);
        // Won from the award on, as its button is usable then, whether or not its notice was closed.
        const bool won = store().ReadInt(trophy.flag) >= achievements::kNoticePending;
        any = any || won;
        // Only a locked picture is tinted; a won one is left alone and keeps the colour it already
        // had.
        if (card.picture && !won) card.picture->color = Silhouette;
        if (card.goal) {
            card.goal->setText(won ? std::string() : goalLine(trophy.threshold));
            card.goal->object().setActive(!won);
        }
    }
    // The two hints are opposites: one won trophy out of three is enough to show WonHint and hide
    // NoneWonHint.
    if (WonHint) WonHint->setActive(any);
    if (NoneWonHint) NoneWonHint->setActive(!any);
}

} // namespace rd
