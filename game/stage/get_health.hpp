#pragma once
// GetHealth: a health pickup: the character touching it gains a ring, its effect plays and the pickup goes.

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;
class Template;

class GetHealth : public Behaviour {
public:
    static constexpr std::string_view kClassName = "GetHealth";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<GetHealth>& c);

    /// The pickup object taken away once touched (scene data).
    Ref<Object> Health;
    /// Effect copied where the pickup was (scene data).
    const Template* HealthRINGFx = nullptr;
    /// Scene data only: bound from the stage files; a pickup counts one ring.
    int32_t Plus = 0;

    void onTriggerEnter(Object& other) override;
};

} // namespace rd
