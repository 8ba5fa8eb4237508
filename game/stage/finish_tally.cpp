/*
 * Counts the stage's rings up on screen and lights each star as the count reaches its threshold.
 * Every update rereads the total from the store, advances a capped frame counter and lets
 * `countAfter` work out the number to show.
 */
#include "game/stage/finish_tally.hpp"

#include <algorithm>
#include <string>

#include "game/progress/keys.hpp"
#include "game/stage/player_move.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void FinishTally::describe(ClassBuilder<FinishTally>& c) {
    c.field("Count", &FinishTally::Count)
        .field("Star1", &FinishTally::Star1)
        .field("Star2", &FinishTally::Star2)
        .field("Star3", &FinishTally::Star3)
        .field("LitSprite", &FinishTally::LitSprite)
        .field("CountFrames", &FinishTally::CountFrames);
}

int32_t FinishTally::countAfter(int32_t total, int32_t frames, int32_t countFrames) {
    if (total <= 0) return 0;
    if (countFrames <= 0 || frames >= countFrames) return total;
    // Multiplied in 64 bits before dividing, to avoid overflow and keep precision: 50 rings at
    // frame 10 of 40 give 500 / 40 = 12.
    return static_cast<int32_t>(static_cast<int64_t>(total) * frames / countFrames);
}

void FinishTally::onUpdate() {
    const int32_t total = store().ReadInt(keys::RingGet);
    // Stops at CountFrames, so the counter cannot run on and overflow.
    m_frames = std::min(m_frames + 1, std::max(CountFrames, 1));
    const int32_t shown = countAfter(total, m_frames, CountFrames);
    // Text and stars are touched only when the number changes.
    if (shown == m_shown) return;
    m_shown = shown;
    if (Count) Count->setText(std::to_string(shown) + (shown == 1 ? " ring" : " rings"));
    const std::array<int32_t, 3>& thresholds = sharedValue<PlayerMove::Shared>().StarRings;
    const std::array<Object*, 3> stars = {Star1.get(), Star2.get(), Star3.get()};
    for (std::size_t n = 0; n < 3; ++n) {
        // A threshold of 0 or less means no goal, so its star is not lit.
        if (!stars[n] || thresholds[n] <= 0 || shown < thresholds[n] || LitSprite.empty()) continue;
        if (Image* i = stars[n]->component<Image>(); i && i->sprite() != LitSprite.name) i->setSprite(LitSprite.name);
    }
}

} // namespace rd
