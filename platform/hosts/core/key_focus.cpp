#include "platform/hosts/core/key_focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/hosts/core/pointer_router.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

namespace {

Ref<Button> refOf(Button* b) { return b ? b->object().refTo(b) : Ref<Button>(); }

std::ptrdiff_t indexOf(const std::vector<KeyFocus::Stop>& stops, const Button* b) {
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i].button == b) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

} // namespace

std::vector<KeyFocus::Stop> KeyFocus::stops(const UiLayout& layout, const Router& route) {
    std::vector<Stop> found;
    for (const UiNode& n : layout.nodes()) {
        if (!n.button || !n.button->interactable()) continue;
        const glm::vec2 centre = (glm::min(n.min, n.max) + glm::max(n.min, n.max)) * 0.5f;
        const PressRoute r = route(centre);
        if (r.to != PressRoute::To::Button || r.button.get() != n.button) continue;
        if (indexOf(found, n.button) >= 0) continue;
        found.push_back({n.button, centre});
    }
    // The buttons the scene data gives an order first, lowest first; then reading order: rows first (a
    // button whose centre is within a twentieth of the screen's height of another's counts as beside
    // it), then left to right.
    const float row = layout.window().y * 0.05f;
    const auto rank = [](const Stop& s) {
        return s.button->focusOrder > 0 ? s.button->focusOrder : std::numeric_limits<int32_t>::max();
    };
    std::stable_sort(found.begin(), found.end(), [row, &rank](const Stop& a, const Stop& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        if (std::abs(a.centre.y - b.centre.y) > row) return a.centre.y < b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return found;
}

void KeyFocus::follow(const std::vector<Stop>& stops) {
    if (m_focus && indexOf(stops, m_focus.get()) >= 0) return;
    // The newest of the buttons focused before that can be reached again has the focus back.
    for (auto it = m_earlier.rbegin(); it != m_earlier.rend(); ++it) {
        if (*it && indexOf(stops, it->get()) >= 0) {
            m_focus = *it;
            m_earlier.erase(std::prev(it.base()), m_earlier.end());
            return;
        }
    }
    if (m_focus) m_earlier.push_back(m_focus);
    std::erase_if(m_earlier, [](const Ref<Button>& b) { return !b; });
    m_focus = stops.empty() ? Ref<Button>() : refOf(stops.front().button);
}

void KeyFocus::focusOn(Button* button) { m_focus = refOf(button); }

std::optional<KeyFocus::Stop> KeyFocus::focused(const std::vector<Stop>& stops) const {
    const std::ptrdiff_t i = m_focus ? indexOf(stops, m_focus.get()) : -1;
    if (i < 0) return std::nullopt;
    return stops[static_cast<std::size_t>(i)];
}

KeyFocus::Moved KeyFocus::move(FocusMove way, const std::vector<Stop>& stops) {
    follow(stops);
    if (!m_shown && !stops.empty()) {
        m_shown = true;
        return Moved::Shown;
    }
    const std::ptrdiff_t at = m_focus ? indexOf(stops, m_focus.get()) : -1;
    if (at < 0) return Moved::Nowhere;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    if (way == FocusMove::Next || way == FocusMove::Previous) {
        const std::ptrdiff_t next = (at + (way == FocusMove::Next ? 1 : count - 1)) % count;
        m_focus = refOf(stops[static_cast<std::size_t>(next)].button);
        return next != at ? Moved::There : Moved::Nowhere;
    }
    // That way first means the nearest row (column) of buttons within 45 degrees of it, and in it the
    // one most in line: a corner button's down is the row under it, not a button further down that
    // happens to sit in its column. With none within 45 degrees, the nearest button that way, a step
    // across counting double a step along.
    const glm::vec2 from = stops[static_cast<std::size_t>(at)].centre;
    const glm::vec2 dir = way == FocusMove::Up     ? glm::vec2(0, -1)
                          : way == FocusMove::Down ? glm::vec2(0, 1)
                          : way == FocusMove::Left ? glm::vec2(-1, 0)
                                                   : glm::vec2(1, 0);
    const auto alongOf = [&](std::ptrdiff_t i) { return glm::dot(stops[static_cast<std::size_t>(i)].centre - from, dir); };
    const auto acrossOf = [&](std::ptrdiff_t i) {
        const glm::vec2 d = stops[static_cast<std::size_t>(i)].centre - from;
        return std::abs(dir.x != 0 ? d.y : d.x);
    };
    float nearestRow = 1e30f;
    for (std::ptrdiff_t i = 0; i < count; ++i)
        if (i != at && alongOf(i) > 0.5f && acrossOf(i) <= alongOf(i)) nearestRow = std::min(nearestRow, alongOf(i));
    float best = 1e30f;
    std::ptrdiff_t pick = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (i == at || alongOf(i) <= 0.5f) continue;
        // A row is what lies within a quarter further than the nearest.
        const bool inRow = acrossOf(i) <= alongOf(i) && alongOf(i) <= nearestRow * 1.25f;
        if (nearestRow < 1e30f && !inRow) continue;
        const float cost = nearestRow < 1e30f ? acrossOf(i) : alongOf(i) + 2.0f * acrossOf(i);
        if (cost < best) best = cost, pick = i;
    }
    if (pick < 0) return Moved::Nowhere;
    m_focus = refOf(stops[static_cast<std::size_t>(pick)].button);
    return Moved::There;
}

} // namespace rd
