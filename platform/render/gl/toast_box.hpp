#pragma once
// Where the engine's toast shows: a dark panel at the top centre, clear of the screens' corner buttons,
// as wide as its text (wrapped onto more lines when that is wider), in the banner's strip and over the
// banner when one shows. Apart from the drawing so the layout checks can hold every screen clear of it.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/gl/font.hpp"
#include "platform/ui/ui_layout.hpp"

namespace rd::gl {

struct ToastBox {
    glm::vec2 min{0.0f}, max{0.0f}; ///< window pixels, y down
    float textSize = 0.0f;          ///< pixels per em
    float pad = 0.0f;               ///< pixels: the text's box is the panel less half of it at each side
};

/// The toast of `text` over `layout`'s screen.
ToastBox toastBox(Font& font, const UiLayout& layout, std::string_view text);

} // namespace rd::gl
