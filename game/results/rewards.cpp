#include "game/results/rewards.hpp"

#include "platform/core/class_registry.hpp"

namespace rd {

void Rewards::describe(ClassBuilder<Rewards>& c) { c.field("RewardsOBJ", &Rewards::RewardsOBJ); }

void Rewards::onStart() { RewardsON = false; }

void Rewards::onUpdate() {
    if (RewardsOBJ) RewardsOBJ->setActive(RewardsON);
}

} // namespace rd
