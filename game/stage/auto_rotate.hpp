#pragma once
// AutoRotate: a spinner: turns its object steadily about its own X axis.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class AutoRotate : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AutoRotate";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<AutoRotate>& c);

    float xspeed = 5; ///< degrees per second about the object's own X axis

    void onUpdate() override;
};

} // namespace rd
