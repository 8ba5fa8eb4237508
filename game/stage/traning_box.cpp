/*
 * Recolours a training zone's box and hint together as the tagged character enters and leaves,
 * keeping no record of who is inside.
 */
#include "game/stage/traning_box.hpp"

#include "game/stage/player_tag.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void TraningBOX::describe(ClassBuilder<TraningBOX>& c) {
    c.field("Box", &TraningBOX::Box).field("TextTraning", &TraningBOX::TextTraning);
}

void TraningBOX::paint(glm::vec4 color) {
    if (Box) {
        // A box without a renderer is skipped, and the hint below is still coloured.
        if (Renderer* r = Box->component<Renderer>()) r->setColor(color);
    }
    if (TextTraning) TextTraning->color = color;
}

void TraningBOX::onTriggerEnter(Object& other) {
    if (isPlayer(other)) paint({0, 1, 0, 1});
}

void TraningBOX::onTriggerExit(Object& other) {
    if (isPlayer(other)) paint({1, 1, 1, 1});
}

} // namespace rd
