#pragma once
// CheckedTemplate: a template file that passed its checks, kept by SceneFiles for its whole life so
// pointers handed to game code and to scene fields stay valid.

#include <string>

#include "platform/core/template.hpp"
#include "platform/scene_data/detail/scene_expand.hpp"

namespace rd::scene_data {

class CheckedTemplate : public Template {
public:
    CheckedTemplate(std::string name, std::string display) : m_name(std::move(name)), m_display(std::move(display)) {}

    const std::string& name() const override { return m_name; }
    /// Builds a copy with its root at a world position and rotation; references the copy lacks go to
    /// the live objects named so (the scene's first, then those kept alive).
    Object& build(Engine& engine, glm::vec3 position, glm::quat rotation) const override;

    const std::string& display() const { return m_display; }
    Expanded& expanded() { return m_expanded; }
    const Expanded& expanded() const { return m_expanded; }

private:
    std::string m_name;
    std::string m_display;
    Expanded m_expanded;
};

} // namespace rd::scene_data
