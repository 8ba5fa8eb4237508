#pragma once
// Reset: deletes all saved progress. The screen showing is not rebuilt: what it already read stays on
// screen until a scene is loaded again.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Reset : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Reset";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Reset>& c);

    void ResetOn();
};

} // namespace rd
