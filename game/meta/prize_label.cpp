/*
 * Every late update fills one text from its wheel segment and moves it with that segment, so it
 * uses the segment's position after this frame's turn.
 */
#include "game/meta/prize_label.hpp"

#include "game/meta/rotate_wheel.hpp"
#include <string>

#include "platform/core/class_registry.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

void PrizeLabel::describe(ClassBuilder<PrizeLabel>& c) {
    c.field("Segment", &PrizeLabel::Segment).field("Inset", &PrizeLabel::Inset).field("Lift", &PrizeLabel::Lift);
}

void PrizeLabel::onLateUpdate() {
    // After the wheel turned this frame.
    Text* label = object().component<Text>();
    if (!label || !Segment) return;
    const bool shown = Segment->activeInHierarchy();
    label->setText(shown ? RotateWheel::segmentLabel(Segment->tag()) : std::string());
    if (!shown) return;
    const Transform* wheel = Segment->transform().parent();
    const glm::vec3 hub = wheel ? wheel->position() : glm::vec3(0.0f);
    // With the hub at the origin, a segment at (0, 10, 0) puts the label at (0.2, 7, 0) under the
    // default Inset and Lift.
    transform().setPosition(hub + (Segment->transform().position() - hub) * Inset + Lift);
}

} // namespace rd
