#include "platform/scene_data/detail/checked_template.hpp"

#include "platform/core/object.hpp"

namespace rd::scene_data {

Object& CheckedTemplate::build(Engine& engine, glm::vec3 position, glm::quat rotation) const {
    std::vector<Object*> made = buildPlan(engine, m_expanded.plan);
    Object& root = *made.front(); // a template has its root first and never an empty tree
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
    return root;
}

} // namespace rd::scene_data
