#pragma once
// Player: marks the stage's character object; it carries no fields and does nothing of its own.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Player : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Player";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Player>&) {}
};

} // namespace rd
