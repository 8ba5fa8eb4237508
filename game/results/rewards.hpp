#pragma once
// Rewards: shows one object exactly while the engine-wide RewardsON is raised. Every start of its scene
// lowers the flag, so whatever raises it must do so after that scene has started.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

class Engine;

template <class T>
class ClassBuilder;

class Rewards : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Rewards";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Rewards>& c);

    /// What every Rewards of one engine shares; it lasts across scene loads.
    struct Shared {
        /// The object shows while it is raised; every start of a Rewards lowers it.
        bool RewardsON = false;
    };
    static Shared& shared(Engine& engine);

    /// Shown exactly while RewardsON is raised (scene data).
    Ref<Object> RewardsOBJ;

    void onStart() override;
    void onUpdate() override;
};

} // namespace rd
