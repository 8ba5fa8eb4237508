/*
 * Fills in the screen once, at its start: the thresholds come from the shared PlayerMove values,
 * the rings and stars from the store, and `missingLine` turns them into the shortfall text.
 */
#include "game/results/star_targets.hpp"

#include <array>

#include "game/progress/keys.hpp"
#include "game/stage/player_move.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void StarTargets::describe(ClassBuilder<StarTargets>& c) {
    c.field("Label1", &StarTargets::Label1)
        .field("Label2", &StarTargets::Label2)
        .field("Label3", &StarTargets::Label3)
        .field("Missing", &StarTargets::Missing);
}

std::string StarTargets::missingLine(int32_t rings, int32_t stars, const int32_t (&thresholds)[3]) {
    // `stars` doubles as the index of the next star's threshold, so only 0 to 2 may pass.
    if (stars < 0 || stars >= 3) return {};
    // Widened to 64 bits so the subtraction cannot overflow. With thresholds 10, 20, 30, one star
    // and 15 rings, 20 - 15 gives "5 more for ★".
    const int64_t needed = int64_t{thresholds[stars]} - rings;
    if (needed <= 0) return {};
    return std::to_string(needed) + " more for ★";
}

void StarTargets::onStart() {
    const std::array<int32_t, 3> rings = sharedValue<PlayerMove::Shared>().StarRings;
    const int32_t thresholds[3] = {rings[0], rings[1], rings[2]};
    // The third threshold alone decides whether there are goals to show; at 0 the labels and the
    // line are hidden.
    const bool known = thresholds[2] > 0;
    const std::array<Text*, 3> labels = {Label1.get(), Label2.get(), Label3.get()};
    for (std::size_t n = 0; n < 3; ++n) {
        if (!labels[n]) continue;
        labels[n]->object().setActive(known);
        labels[n]->setText(std::to_string(thresholds[n]));
    }
    if (!Missing) return;
    const std::string line =
        known ? missingLine(store().ReadInt(keys::RingGet), store().ReadInt(keys::StarGet), thresholds) : std::string();
    Missing->setText(line);
    Missing->object().setActive(!line.empty());
}

} // namespace rd
