#pragma once
// Rewards: shows one object exactly while the class-wide RewardsON is raised. Every start of its scene
// lowers the flag, so whatever raises it must do so after that scene has started.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Rewards : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Rewards";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Rewards>& c);

    /// Lives for the whole process; false when it starts.
    static inline bool RewardsON = false;

    Ref<Object> RewardsOBJ;

    void onStart() override;
    void onUpdate() override;
};

} // namespace rd
