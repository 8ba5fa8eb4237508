// Reduced motion's fewer particles: a share of an effect's particles, in their order.

#include <gtest/gtest.h>

#include "platform/render/procedural/particle_effects.hpp"

namespace rd::art {
namespace {

TEST(FewerParticles, KeepsOneInEachGroupInOrder) {
    for (const int count : {0, 1, 3, 10, 31}) {
        SCOPED_TRACE(count);
        std::vector<Particle> particles(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) particles[static_cast<std::size_t>(i)].size = static_cast<float>(i);
        keepFewerParticles(particles);
        const int kept = (count + kFewerParticlesOneIn - 1) / kFewerParticlesOneIn;
        ASSERT_EQ(static_cast<int>(particles.size()), kept);
        for (int i = 0; i < kept; ++i)
            EXPECT_EQ(particles[static_cast<std::size_t>(i)].size, static_cast<float>(i * kFewerParticlesOneIn));
    }
}

} // namespace
} // namespace rd::art
