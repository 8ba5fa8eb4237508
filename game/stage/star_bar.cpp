/*
 * Shows the ring counter against three thresholds taken once from the player's controller. onStart
 * copies them, places, dims and labels the notches, and clears the lit flags. onLateUpdate then
 * moves the fill and swaps a notch's sprite only when its flag changes. Fill and notches both go
 * through placeOf, so they share one scale.
 */
#include "game/stage/star_bar.hpp"

#include <algorithm>
#include <string>

#include "game/stage/player_move.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void StarBar::describe(ClassBuilder<StarBar>& c) {
    c.field("Player", &StarBar::Player)
        .field("Fill", &StarBar::Fill)
        .field("Notch1", &StarBar::Notch1)
        .field("Notch2", &StarBar::Notch2)
        .field("Notch3", &StarBar::Notch3)
        .field("Label1", &StarBar::Label1)
        .field("Label2", &StarBar::Label2)
        .field("Label3", &StarBar::Label3)
        .field("LitSprite", &StarBar::LitSprite)
        .field("DimSprite", &StarBar::DimSprite);
}

float StarBar::placeOf(int32_t threshold, int32_t third) {
    // With no positive end to measure against, everything sits at the full end, which also avoids
    // dividing by zero.
    if (third <= 0) return 1.0f;
    // The casts keep the fraction: 20 of 80 gives 0.25, where integer division would give 0. Past
    // the end, 100 of 80 is held at 1.
    return std::clamp(static_cast<float>(threshold) / static_cast<float>(third), 0.0f, 1.0f);
}

std::array<Object*, 3> StarBar::notches() const {
    return {Notch1.get(), Notch2.get(), Notch3.get()};
}

void StarBar::onStart() {
    if (const PlayerMove* player = Player ? Player->component<PlayerMove>() : nullptr)
        m_thresholds = {player->GetRing1, player->GetRing2, player->GetRing3};
    const std::array<Object*, 3> marks = notches();
    const std::array<Text*, 3> labels = {Label1.get(), Label2.get(), Label3.get()};
    for (std::size_t n = 0; n < 3; ++n) {
        if (marks[n]) {
            if (UiRect* r = marks[n]->component<UiRect>()) r->anchorMin.x = r->anchorMax.x = placeOf(m_thresholds[n], m_thresholds[2]);
            if (Image* i = marks[n]->component<Image>(); i && !DimSprite.empty()) i->setSprite(DimSprite.name);
        }
        if (labels[n]) labels[n]->setText(std::to_string(m_thresholds[n]));
    }
    // Must agree with the dim sprites just set, so the first onLateUpdate sees a change for each
    // threshold already reached.
    m_lit = {};
}

void StarBar::onLateUpdate() {
    // After every step and sequence of the frame, so a combo's bonus lights its star in its own frame.
    const int32_t rings = sharedValue<PlayerMove::Shared>().RingCount;
    if (Fill) Fill->setFillAmount(placeOf(rings, m_thresholds[2]));
    const std::array<Object*, 3> marks = notches();
    for (std::size_t n = 0; n < 3; ++n) {
        const bool reached = rings >= m_thresholds[n];
        if (reached == m_lit[n]) continue;
        // Recorded before the notch is checked, so lit() answers even where no notch object is
        // set.
        m_lit[n] = reached;
        if (!marks[n]) continue;
        const SpriteAsset& sprite = reached ? LitSprite : DimSprite;
        if (Image* i = marks[n]->component<Image>(); i && !sprite.empty()) i->setSprite(sprite.name);
    }
}

} // namespace rd
