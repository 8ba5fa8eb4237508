#pragma once
// KeyFocus: the keyboard's and the gamepad's way through the interface. The buttons it can reach are
// those a tap at their centre would press (so a panel on top, which takes every tap, traps the focus
// in itself), in turn: those the scene data gives an order (Button::focusOrder) first, then the rest
// in reading order (top to bottom, left to right). Arrows, a d-pad and a stick move to the nearest
// button that way; Tab (Shift+Tab) to the next (previous) one in turn. When the focused button can no
// longer be reached (a panel opened over it) the focus goes to the first button that can, and comes
// back to it when it can again (the panel closed). The focus is shown from the first key or pad input
// and hidden again by a pointer or a touch.

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.hpp"

namespace rd {

class Button;
class UiLayout;
struct PressRoute;

/// A way the focus moves.
enum class FocusMove { Up, Down, Left, Right, Next, Previous };

class KeyFocus {
public:
    using Router = std::function<PressRoute(glm::vec2 at)>;

    /// The buttons the focus can reach on `layout`, in turn (the first is where the focus starts), each
    /// with the point a tap presses it at.
    struct Stop {
        Button* button = nullptr;
        glm::vec2 centre{0.0f};
    };
    static std::vector<Stop> stops(const UiLayout& layout, const Router& route);

    /// Keeps the focus on a button that can be reached (see above); call before using it each frame.
    void follow(const std::vector<Stop>& stops);
    /// What a move did.
    enum class Moved { There, Shown, Nowhere };
    /// Moves the focus (and shows it): Shown when it was hidden (it is shown where it stands),
    /// Nowhere when there is nothing that way.
    Moved move(FocusMove way, const std::vector<Stop>& stops);
    /// The focused button's stop, when one is focused and can be reached.
    std::optional<Stop> focused(const std::vector<Stop>& stops) const;

    bool shown() const { return m_shown; }
    void show() { m_shown = true; }
    void hide() { m_shown = false; }
    /// Puts the focus on `button` (a test walking the moves from every button).
    void focusOn(Button* button);
    Ref<Button> button() const { return m_focus; }

private:
    Ref<Button> m_focus;
    std::vector<Ref<Button>> m_earlier; ///< focused before a panel opened over them, oldest first
    bool m_shown = false;
};

} // namespace rd
