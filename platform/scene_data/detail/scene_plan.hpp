#pragma once
// Plan: a checked object tree ready to be built, with every reference already resolved to an object of
// the tree or to a name looked up among the live objects when it is built. Building a plan cannot fail.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/class_registry.hpp"

namespace rd {
class Engine;
}

namespace rd::scene_data {

struct Target {
    enum class Where {
        Plan,      ///< an object of the plan: `index`
        KeptAlive, ///< the object kept alive across loads named `name` (checked when the plan was made)
        Live,      ///< a template copied during play: the live object named `name`, the scene's before
                   ///< kept-alive ones; none leaves the reference empty
    };
    Where where = Where::Plan;
    int index = -1;
    std::string name;
};

struct PlanCall {
    Target object;
    const ClassInfo* cls = nullptr;
    const std::function<void(Component&)>* action = nullptr;
};

struct PlanField {
    const FieldInfo* info = nullptr;
    FieldValue value;             ///< everything but references to objects
    std::vector<Target> targets;  ///< Object, Component: one; ObjectList: one per item
    std::vector<PlanCall> calls;  ///< Actions
};

struct PlanComponent {
    const ClassInfo* cls = nullptr;
    std::vector<PlanField> fields;
};

struct PlanObject {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    glm::vec3 position{0.0f};                  ///< local, relative to the parent
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< local
    glm::vec3 scale{1.0f};
    int parent = -1; ///< index of an earlier object of the plan, -1 for a root
    std::vector<PlanComponent> components;

    bool carries(std::string_view className) const {
        for (auto& c : components)
            if (c.cls->name == className) return true;
        return false;
    }
};

struct Plan {
    std::vector<PlanObject> objects;
};

/// Makes the plan's objects in order (placement, tag, active, parent, components), then sets every
/// field in the same order, so references reach objects made later. Returns the objects made.
std::vector<Object*> buildPlan(Engine& engine, const Plan& plan);

} // namespace rd::scene_data
