/*
 * Flattens the active object tree into window rectangles in drawing order, then answers pointer
 * queries from that list alone. build() derives the scale from the safe area, sorts the roots and
 * sends each through one Builder, whose depth-first walk appends to the layout's own vectors, so a
 * later index lies on top. Rectangles stay in reference pixels with y up during the walk and are
 * flipped to window pixels as a node is stored. hit() depends on the list order: it searches
 * backwards for the topmost picture, then forwards for touch areas.
 */
#include "platform/ui/ui_layout.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

namespace {

// Compared exactly, without a tolerance: a UiRect with anchors 0 and 1 and zero offsets reproduces
// its parent's numbers, which is how visit() recognises an element that fills the safe area.
struct RefRect {
    glm::vec2 min, max; ///< reference pixels, y up
    bool operator==(const RefRect&) const = default;
};

// Corners are sorted first because offsets can push min past max; points on the edge count as
// inside.
bool inside(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

/// Distance from `p` to the rectangle a..b, 0 inside it.
float distanceTo(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    // On each axis at most one of the two differences is positive. For a box 0..10, the point (13,
    // 14) gives (3, 4) and so a distance of 5.
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0.0f)));
}

class Builder {
public:
    Builder(Engine& engine, std::vector<UiNode>& nodes, std::vector<WorldText>& world, float scale,
            const UiScreen& screen, const RefRect& safe)
        : m_engine(engine), m_nodes(nodes), m_world(world), m_scale(scale), m_screen(screen), m_safe(safe) {}

    /// `placed`: a UiRect on this object's parents places it on the screen.
    void visit(Object& o, const RefRect& parent, Button* owner, int depth, bool placed) {
        // Returning here drops the whole subtree, since the children are visited only at the end
        // of this method.
        if (!m_engine.receives(o)) return;
        UiNode node;
        node.object = &o;
        const UiRect* rect = nullptr;
        for (auto& c : o.components()) {
            Component* p = c.get();
            // The first component of each kind wins; later ones of the same kind are ignored.
            if (!rect) rect = dynamic_cast<const UiRect*>(p);
            if (!node.text) node.text = dynamic_cast<const Text*>(p);
            if (!node.image) node.image = dynamic_cast<const Image*>(p);
            if (!node.fill) node.fill = dynamic_cast<const FilledImage*>(p);
            if (!node.scroll) node.scroll = dynamic_cast<const ScrollBar*>(p);
            if (!node.button) node.button = dynamic_cast<Button*>(p);
        }
        RefRect r = parent;
        if (rect) {
            const glm::vec2 size = parent.max - parent.min;
            // With a parent 1920 wide, anchors of 0.5 and offsets of -50 and 50 give x from 910 to
            // 1010.
            r.min = parent.min + rect->anchorMin * size + rect->offsetMin;
            r.max = parent.min + rect->anchorMax * size + rect->offsetMax;
        }
        // Children inherit this owner, so a picture or label placed below a button presses that
        // button.
        if (node.button) owner = node.button;
        placed = placed || rect;
        if (node.text && !placed) {
            m_world.push_back({node.text, o.transform().position()});
            // Clearing the text keeps a plain world label out of the node list; an object that
            // also has a picture or button still gets a node.
            node.text = nullptr;
        }
        const bool isUi = rect || node.text || node.image || node.fill || node.scroll || node.button;
        if (isUi) {
            node.owner = owner;
            node.depth = depth;
            const UiInsets& in = m_screen.safeArea;
            // The flip makes the upper edge, r.max.y, the smaller window y. At 1280x720 without
            // insets the scale is 2/3, so y 540..1080 becomes 0..360.
            node.min = {in.left + r.min.x * m_scale, m_screen.window.y - in.bottom - r.max.y * m_scale};
            node.max = {in.left + r.max.x * m_scale, m_screen.window.y - in.bottom - r.min.y * m_scale};
            // A backdrop or a veil over the whole safe area goes on to the window's edges: behind a
            // notch a picture hides nothing the player needs.
            const bool picture = node.image || node.fill;
            if (r == m_safe && picture && !node.button && !node.text && !node.scroll) {
                node.min = {0.0f, 0.0f};
                node.max = m_screen.window;
            }
            if (node.button) {
                const glm::vec2 lo = glm::min(node.min, node.max), hi = glm::max(node.min, node.max);
                // Half of what is missing goes on each side. At a pixel ratio of 2 the minimum is
                // 88, so a side of 20 grows by 34 at both ends.
                const glm::vec2 grow = glm::max(glm::vec2(kMinTouchSize * m_screen.pixelRatio) - (hi - lo), glm::vec2(0.0f)) * 0.5f;
                node.touchMin = lo - grow;
                node.touchMax = hi + grow;
            }
            m_nodes.push_back(node);
        }
        // Children come after their parent's node, which puts them above it; without a UiRect
        // here, r is still the parent's rectangle.
        for (Transform* child : o.transform().children()) visit(child->object(), r, owner, depth + 1, placed);
    }

private:
    Engine& m_engine;
    std::vector<UiNode>& m_nodes;
    std::vector<WorldText>& m_world;
    float m_scale;
    const UiScreen& m_screen;
    RefRect m_safe;
};

} // namespace

float UiLayout::scaleFor(glm::vec2 window) {
    const float s = std::min(window.x / kReferenceCanvas.x, window.y / kReferenceCanvas.y);
    // A window with a zero side would give scale 0, and build() divides by the scale.
    return s > 0 ? s : 1.0f;
}

UiLayout UiLayout::build(Engine& engine, const UiScreen& screen) {
    UiLayout layout;
    layout.m_screen = screen;
    const UiInsets& in = screen.safeArea;
    // Insets larger than the window still leave one pixel a side, so the scale stays positive.
    const glm::vec2 safe = glm::max(screen.window - glm::vec2(in.left + in.right, in.top + in.bottom), glm::vec2(1.0f));
    layout.m_scale = scaleFor(safe);
    const RefRect area{{0.0f, 0.0f}, safe / layout.m_scale};
    Builder b(engine, layout.m_nodes, layout.m_world, layout.m_scale, layout.m_screen, area);
    std::vector<Object*> roots;
    for (const auto& o : engine.objects())
        if (!o->transform().parent()) roots.push_back(o.get());
    auto order = [](const Object* o) {
        const UiRect* rect = o->component<UiRect>();
        return rect ? rect->sortOrder : 0;
    };
    // Stability matters: roots with equal sortOrder must keep the order of engine.objects().
    std::stable_sort(roots.begin(), roots.end(), [&](const Object* a, const Object* b) { return order(a) < order(b); });
    for (Object* root : roots) b.visit(*root, area, nullptr, 0, false);
    return layout;
}

UiHit UiLayout::hit(glm::vec2 p) const {
    // The topmost picture under the pointer, as drawn.
    std::size_t top = m_nodes.size();
    for (std::size_t i = m_nodes.size(); i-- > 0;) {
        const UiNode& n = m_nodes[i];
        // Fully transparent images let the pointer through, while a button or scroll bar catches
        // it even without an image.
        const bool picture = (n.image && n.image->color.a > 0) || (n.fill && n.fill->color.a > 0) || n.button || n.scroll;
        if (picture && inside(p, n.min, n.max)) {
            top = i;
            break;
        }
    }
    UiHit h;
    if (top < m_nodes.size()) {
        h.caught = true;
        if (Button* b = m_nodes[top].owner) {
            h.button = b->object().refTo(b);
            return h;
        }
    }
    // Missed every button's picture: the nearest button drawn over what was hit whose touch area reaches
    // the pointer (a later one wins a tie, as it is drawn on top).
    const UiNode* best = nullptr;
    float bestDistance = 0;
    // Starting above the hit node stops a touch area from reaching through a panel that covers its
    // button.
    for (std::size_t i = top < m_nodes.size() ? top + 1 : 0; i < m_nodes.size(); ++i) {
        const UiNode& n = m_nodes[i];
        if (!n.button || !inside(p, n.touchMin, n.touchMax)) continue;
        const float d = distanceTo(p, n.min, n.max);
        if (!best || d <= bestDistance) {
            best = &n;
            bestDistance = d;
        }
    }
    if (best) {
        h.caught = true;
        h.button = best->button->object().refTo(best->button);
    }
    return h;
}

} // namespace rd
