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

    /// The ring object taken away once the character passes through (scene data).
    Ref<Object> RING;
    /// Effect copied where a green ring was taken (scene data).
    const Template* greenRINGFx = nullptr;
    /// Effect copied where a red ring was taken (scene data).
    const Template* RedRINGFx = nullptr;
    /// Scene data only: bound from the stage files; every ring counts one.
    int32_t Plus = 0;
    /// Green rings add one to the stage's count, red ones take one away (scene data).
    bool green = true;

    void onTriggerEnter(Object& other) override;
};

} // namespace rd
