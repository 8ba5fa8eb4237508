#pragma once
// Kayu: breakable wood: the character touching it hides the plank, plays the splinters for five seconds and
// then takes the plank away.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Kayu : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Kayu";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Kayu>& c);

    /// The splinters shown for five seconds once the plank breaks (scene data).
    Ref<Object> WoodParticle;
    /// The plank: hidden at once, taken away when the splinters end (scene data).
    Ref<Object> Wood;

    void onTriggerEnter(Object& other) override;
    Sequence WoodPar();
};

} // namespace rd
