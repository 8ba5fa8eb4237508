#pragma once
// SpriteImage: an interface picture as a sprite recipe paints it, with how it stretches.

#include <glm/glm.hpp>

#include "platform/render/procedural/image.hpp"

namespace rd::art {

struct SpriteImage {
    Image image;
    /// Nine-slice borders in image pixels: left, bottom, right, top; all 0 stretches the whole picture.
    glm::vec4 border{0.0f};
    /// Icons keep their proportions inside the rectangle they are drawn in.
    bool preserveAspect = false;
};

} // namespace rd::art
