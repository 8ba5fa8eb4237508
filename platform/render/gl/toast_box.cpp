#include "platform/render/gl/toast_box.hpp"

#include <algorithm>
#include <cmath>

namespace rd::gl {

ToastBox toastBox(Font& font, const UiLayout& layout, std::string_view text) {
    // The interface's own scale and safe area, so the toast reads like the screen under it.
    const glm::vec2 window = layout.window();
    const float s = layout.scale();
    const UiInsets& safe = layout.screen().safeArea;
    ToastBox box;
    box.pad = 36 * s;
    const float pad = box.pad;
    // In the middle band of the canvas, where the banner goes and the screens keep their titles and
    // corner buttons clear of; set a little smaller (never under 11 CSS pixels) rather than on a third
    // line, which would reach the screens' titles below it.
    const float widest = std::min(1000 * s, (window.x - safe.left - safe.right) * 0.96f);
    const float least = std::min(40 * s, 11.0f * layout.screen().pixelRatio);
    float size = 40 * s, textWidth = 0, lines = 1;
    for (;;) {
        textWidth = font.measure(text, size, true);
        // Wrapping breaks between words, so a line holds a little less than the box is wide.
        lines = std::max(1.0f, std::ceil(textWidth * 1.1f / (widest - 2 * pad)));
        if (lines <= 2 || size <= least) break;
        size = std::max(least, size * 0.92f);
    }
    box.textSize = size;
    // A word wrapping cannot break (a long path) widens the panel up to nearly the whole screen.
    float widestWord = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        widestWord = std::max(widestWord, font.measure(text.substr(at, end - at), size, true));
        at = end + 1;
    }
    const float width =
        std::min(std::max(std::min(textWidth / lines + 2 * pad + size, widest), widestWord + 2 * pad), window.x * 0.96f);
    const float height = lines * font.lineHeight(size) + pad;
    // At the top of the safe area, over the banner when one shows there, drawn above it for its few
    // seconds: every screen keeps that band clear of its titles and buttons for the banner, so the toast
    // covers nothing the player needs there, where moved below the banner it would cover a panel's title.
    box.min = glm::vec2((safe.left + window.x - safe.right - width) / 2, safe.top + 12 * s);
    box.max = box.min + glm::vec2(width, height);
    return box;
}

} // namespace rd::gl
