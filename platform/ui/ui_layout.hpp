#pragma once
// UiLayout: where every interface element of the running scene sits in the window this frame, in
// drawing order, and which button a pointer at a window position would press.
//
// Anchors and offsets are those of UiRect: reference pixels of a 1920x1080 canvas, scaled by
// min(width / 1920, height / 1080) so a layout made for landscape shows whole in any window (a phone
// in portrait gets a taller canvas). An element without a UiRect fills its parent; a tree whose parent
// is no interface element is placed on the whole window. Drawing order is the hierarchy's: parents
// before children, siblings and roots in the order they were made, roots with a higher sortOrder on
// their UiRect after the others; the last drawn is on top.
//
// A Text with no UiRect on its object or above it stands in the world instead (a sign over the water):
// it is listed apart, at its object's world position, its font size in world units.
//
// A phone's screen has edges the interface keeps clear of (a notch, rounded corners, the home bar: a
// browser's safe-area insets): the reference canvas is scaled into the safe area and placed on it, and
// only a picture that fills the whole safe area (a backdrop, a veil) still covers the window edge to edge.
//
// A pointer goes to the topmost picture (image, filled image, button, scroll bar) under it; the press
// belongs to the nearest button on that element or above it, if any. A button drawn smaller than a
// fingertip (44 CSS pixels a side) is pressed in a touch area grown to that size about its centre: a
// pointer on no button's picture goes to the nearest button drawn above what it landed on whose touch
// area reaches it. Text never catches the pointer. Only objects active in the hierarchy take part.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.hpp"

namespace rd {
class Engine;
class Object;
class UiRect;
class Text;
class Image;
class FilledImage;
class Button;
class ScrollBar;

inline constexpr glm::vec2 kReferenceCanvas{1920.0f, 1080.0f};
/// The smallest touch area of a button, CSS pixels a side: a fingertip.
inline constexpr float kMinTouchSize = 44.0f;

/// Window pixels kept clear of at each edge of the screen.
struct UiInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// The screen an interface is laid out on.
struct UiScreen {
    UiScreen() = default;
    explicit UiScreen(glm::vec2 size, UiInsets safe = {}, float ratio = 1.0f) : window(size), safeArea(safe), pixelRatio(ratio) {}
    glm::vec2 window{0.0f};  ///< pixels
    UiInsets safeArea;       ///< pixels at each edge that nothing to read or press covers
    float pixelRatio = 1.0f; ///< window pixels per CSS pixel (a browser's devicePixelRatio; 1 on a desktop)
};

struct UiNode {
    Object* object = nullptr;
    glm::vec2 min{0.0f}, max{0.0f}; ///< window pixels, y down: min is the top-left corner
    const Text* text = nullptr;
    const Image* image = nullptr;
    const FilledImage* fill = nullptr;
    const ScrollBar* scroll = nullptr;
    Button* button = nullptr;      ///< a button on this object
    Button* owner = nullptr;       ///< the nearest button on this object or an ancestor
    glm::vec2 touchMin{0.0f}, touchMax{0.0f}; ///< a button's touch area, window pixels: at least a fingertip
    int depth = 0;                 ///< levels below its tree's root
};

/// A label standing in the world.
struct WorldText {
    const Text* text = nullptr;
    glm::vec3 position{0.0f}; ///< world units
};

/// The element under a pointer.
struct UiHit {
    bool caught = false;     ///< some picture is under the pointer
    Ref<Button> button;      ///< the button it presses, empty when none
};

class UiLayout {
public:
    /// Lays out the running scene's interface for a window of `window` pixels, no edge kept clear.
    static UiLayout build(Engine& engine, glm::vec2 window) { return build(engine, UiScreen{window}); }
    /// Lays out the running scene's interface on `screen`.
    static UiLayout build(Engine& engine, const UiScreen& screen);
    /// Pixels per reference pixel in a window (or safe area) of `window` pixels.
    static float scaleFor(glm::vec2 window);

    /// Every element in drawing order, bottom first.
    const std::vector<UiNode>& nodes() const { return m_nodes; }
    /// Labels standing in the world, in drawing order.
    const std::vector<WorldText>& worldTexts() const { return m_world; }
    /// Pixels per reference pixel of this layout.
    float scale() const { return m_scale; }
    /// The window size laid out for, pixels.
    glm::vec2 window() const { return m_screen.window; }
    /// The screen laid out on.
    const UiScreen& screen() const { return m_screen; }
    /// What a pointer at `p` (window pixels, y down) lands on. Valid until the scene's objects change.
    UiHit hit(glm::vec2 p) const;

private:
    std::vector<UiNode> m_nodes;
    std::vector<WorldText> m_world;
    float m_scale = 1.0f;
    UiScreen m_screen;
};

} // namespace rd
