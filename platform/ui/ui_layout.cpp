#include "platform/ui/ui_layout.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

namespace {

struct RefRect {
    glm::vec2 min, max; ///< reference pixels, y up
};

class Builder {
public:
    Builder(Engine& engine, std::vector<UiNode>& nodes, std::vector<WorldText>& world, float scale, glm::vec2 window)
        : m_engine(engine), m_nodes(nodes), m_world(world), m_scale(scale), m_window(window) {}

    /// `placed`: a UiRect on this object's parents places it on the screen.
    void visit(Object& o, const RefRect& parent, Button* owner, int depth, bool placed) {
        if (!m_engine.receives(o)) return;
        UiNode node;
        node.object = &o;
        const UiRect* rect = nullptr;
        for (auto& c : o.components()) {
            Component* p = c.get();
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
            r.min = parent.min + rect->anchorMin * size + rect->offsetMin;
            r.max = parent.min + rect->anchorMax * size + rect->offsetMax;
        }
        if (node.button) owner = node.button;
        placed = placed || rect;
        if (node.text && !placed) {
            m_world.push_back({node.text, o.transform().position()});
            node.text = nullptr;
        }
        const bool isUi = rect || node.text || node.image || node.fill || node.scroll || node.button;
        if (isUi) {
            node.owner = owner;
            node.depth = depth;
            node.min = {r.min.x * m_scale, m_window.y - r.max.y * m_scale};
            node.max = {r.max.x * m_scale, m_window.y - r.min.y * m_scale};
            m_nodes.push_back(node);
        }
        for (Transform* child : o.transform().children()) visit(child->object(), r, owner, depth + 1, placed);
    }

private:
    Engine& m_engine;
    std::vector<UiNode>& m_nodes;
    std::vector<WorldText>& m_world;
    float m_scale;
    glm::vec2 m_window;
};

} // namespace

float UiLayout::scaleFor(glm::vec2 window) {
    const float s = std::min(window.x / kReferenceCanvas.x, window.y / kReferenceCanvas.y);
    return s > 0 ? s : 1.0f;
}

UiLayout UiLayout::build(Engine& engine, glm::vec2 window) {
    UiLayout layout;
    layout.m_window = window;
    layout.m_scale = scaleFor(window);
    const RefRect screen{{0.0f, 0.0f}, window / layout.m_scale};
    Builder b(engine, layout.m_nodes, layout.m_world, layout.m_scale, window);
    std::vector<Object*> roots;
    for (const auto& o : engine.objects())
        if (!o->transform().parent()) roots.push_back(o.get());
    auto order = [](const Object* o) {
        const UiRect* rect = o->component<UiRect>();
        return rect ? rect->sortOrder : 0;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](const Object* a, const Object* b) { return order(a) < order(b); });
    for (Object* root : roots) b.visit(*root, screen, nullptr, 0, false);
    return layout;
}

UiHit UiLayout::hit(glm::vec2 p) const {
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        const UiNode& n = *it;
        const bool picture = (n.image && n.image->color.a > 0) || (n.fill && n.fill->color.a > 0) || n.button || n.scroll;
        if (!picture) continue;
        const glm::vec2 lo = glm::min(n.min, n.max), hi = glm::max(n.min, n.max);
        if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) continue;
        UiHit h;
        h.caught = true;
        if (n.owner) h.button = n.owner->object().refTo(n.owner);
        return h;
    }
    return {};
}

} // namespace rd
