/*
 * Each update copies the engine-wide flag onto the object's active state, so a change to the flag
 * shows at the next update.
 */
#include "game/results/rewards.hpp"

#include "platform/core/class_registry.hpp"
#include "platform/core/engine.hpp"

namespace rd {

void Rewards::describe(ClassBuilder<Rewards>& c) { c.field("RewardsOBJ", &Rewards::RewardsOBJ); }

Rewards::Shared& Rewards::shared(Engine& engine) { return engine.shared<Shared>(); }

void Rewards::onStart() { sharedValue<Shared>().RewardsON = false; }

void Rewards::onUpdate() {
    if (RewardsOBJ) RewardsOBJ->setActive(sharedValue<Shared>().RewardsON);
}

} // namespace rd
