#include "game/frontend/scroll_text.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void ScrollText::describe(ClassBuilder<ScrollText>& c) {
    c.field("Oneway", &ScrollText::Oneway).field("scrollSpeed", &ScrollText::scrollSpeed);
}

glm::vec2 ScrollText::OffsetAt(double seconds, float speed, bool oneway) {
    double wrapped = std::fmod(seconds * static_cast<double>(speed), 1.0);
    if (wrapped < 0) wrapped += 1.0;
    float along = static_cast<float>(wrapped);
    if (along >= 1.0f) along = 0.0f; // a hair below a whole repeat rounds up to it

    return oneway ? glm::vec2(along, 0.0f) : glm::vec2(along, along);
}

void ScrollText::onStart() { rend = object().refTo(object().component<Renderer>()); }

void ScrollText::onUpdate() {
    // Each object's material is its own, so objects sharing a look in the scene data scroll apart.
    if (rend) rend->setTextureOffset(OffsetAt(time().time(), scrollSpeed, Oneway));
}

} // namespace rd
