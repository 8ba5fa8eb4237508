#pragma once
// Template: a reusable object tree from the scene data, copied into the running scene on request.

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rd {

class Engine;
class Object;

class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& name() const = 0;
    /// Builds a copy (root and children) at a world position and rotation; the engine owns it.
    virtual Object& build(Engine& engine, glm::vec3 position, glm::quat rotation) const = 0;
};

} // namespace rd
