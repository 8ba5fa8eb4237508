#include "game/frontend/ring_marker.hpp"

#include "platform/core/class_registry.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

void RingMarker::describe(ClassBuilder<RingMarker>& c) {
    c.field("Mark", &RingMarker::Mark).field("MarkedSprite", &RingMarker::MarkedSprite);
}

void RingMarker::onStart() {
    // Settings change only on the menu, so the choice taken when the screen starts holds for it.
    if (!playerSettings().isOn(kSetting)) return;
    if (Mark) Mark->setActive(true);
    if (Image* i = object().component<Image>(); i && !MarkedSprite.empty()) i->setSprite(MarkedSprite.name);
}

} // namespace rd
