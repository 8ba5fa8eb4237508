#pragma once
// umprtin: a behaviour that does nothing; scene data attaches it as a marker.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class umprtin : public Behaviour {
public:
    static constexpr std::string_view kClassName = "umprtin";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<umprtin>&) {}

    void onStart() override {}
};

} // namespace rd
