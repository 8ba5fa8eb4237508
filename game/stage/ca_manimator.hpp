#pragma once
// CAManimator: sits on the stage camera's animated rig; it carries no fields and does nothing of its own.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class CAManimator : public Behaviour {
public:
    static constexpr std::string_view kClassName = "CAManimator";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<CAManimator>&) {}
};

} // namespace rd
