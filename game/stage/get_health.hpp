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

    Ref<Object> Health;
    const Template* HealthRINGFx = nullptr;
    int32_t Plus = 0;

    void onTriggerEnter(Object& other) override;
};

} // namespace rd
