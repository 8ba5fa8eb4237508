#pragma once
// RotateUi: turns its object about the world forward axis at a constant speed, clockwise for a
// positive speed as seen looking along that axis. The rotation is set absolutely, so whatever rotation
// the scene data gave the object is replaced on the first frame.

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class RotateUi : public Behaviour {
public:
    static constexpr std::string_view kClassName = "RotateUi";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<RotateUi>& c);

    /// Turning speed, degrees per second.
    int32_t Speed = 0;

    void onUpdate() override;

    /// The accumulated Euler angles in degrees.
    glm::vec3 angles() const { return rotationEuler; }

private:
    /// Kept within one turn, which is the same pose, so long sessions turn as smoothly as short ones.
    glm::vec3 rotationEuler{0.0f};
};

} // namespace rd
