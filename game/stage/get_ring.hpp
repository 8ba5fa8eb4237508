#pragma once
// GetRing: a ring in the stage: the character passing through it gains a ring (green) or loses one (red),
// the ring's effect plays where it was and the ring goes.

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;
class Template;

class GetRing : public Behaviour {
public:
    static constexpr std::string_view kClassName = "GetRing";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<GetRing>& c);

    Ref<Object> RING;
    const Template* greenRINGFx = nullptr;
    const Template* RedRINGFx = nullptr;
    int32_t Plus = 0;
    bool green = true;

    void onTriggerEnter(Object& other) override;
};

} // namespace rd
