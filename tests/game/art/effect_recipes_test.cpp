/*
 * Plays particle effects from the shared art book and compares what comes out. A play is asked for
 * by effect name, age in seconds and play number, and its particles land in the list given. No
 * state is carried between calls, so a test can look at one play at several ages in whatever order
 * it likes.
 */
#include "platform/render/procedural/particle_effects.hpp"

#include "tests/game/art/books.hpp"

#include <gtest/gtest.h>

namespace rd::art {
namespace {

TEST(ParticleEffects, APlayLooksTheSameEveryTimeAndPlaysTellApart) {
    for (const char* effect : {"splash", "sparkle_green", "splinters", "sparkle_health", "something new"}) {
        SCOPED_TRACE(effect);
        std::vector<Particle> a, b, other;
        rd::test_art::gameArt().effectParticles(effect, 0.2f, 7, a);
        rd::test_art::gameArt().effectParticles(effect, 0.2f, 7, b);
        rd::test_art::gameArt().effectParticles(effect, 0.2f, 8, other);
        ASSERT_FALSE(a.empty());
        ASSERT_EQ(a.size(), b.size());
        // Offsets are compared exactly, without tolerance: the same name, age and play number must
        // repeat the same scatter.
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].offset, b[i].offset);
        // A different count already tells the plays apart; otherwise the loop stops at the first
        // unequal offset, and equal sizes keep both indices in range.
        bool differs = a.size() != other.size();
        for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].offset != other[i].offset;
        EXPECT_TRUE(differs) << "another play scatters differently";
    }
}

TEST(ParticleEffects, EffectsMoveOutwardAndFadeAway) {
    for (const char* effect : {"splash", "sparkle_gold", "splinters", "sparkle_health"}) {
        SCOPED_TRACE(effect);
        std::vector<Particle> early, late, gone;
        rd::test_art::gameArt().effectParticles(effect, 0.05f, 3, early);
        rd::test_art::gameArt().effectParticles(effect, 0.4f, 3, late);
        rd::test_art::gameArt().effectParticles(effect, 5.0f, 3, gone);
        float spreadEarly = 0, spreadLate = 0;
        for (const Particle& p : early) spreadEarly += glm::length(p.offset);
        for (const Particle& p : late) spreadLate += glm::length(p.offset);
        // Averages, not sums, since fading may leave fewer particles late; the floor of 1 keeps an
        // empty list from dividing by zero.
        EXPECT_GT(spreadLate / std::max<std::size_t>(late.size(), 1), spreadEarly / std::max<std::size_t>(early.size(), 1));
        EXPECT_TRUE(gone.empty()) << "nothing is left long after a play";
    }
}

TEST(ParticleEffects, TheNameColoursTheSparkle) {
    std::vector<Particle> red, green;
    rd::test_art::gameArt().effectParticles("sparkle_red", 0.1f, 1, red);
    rd::test_art::gameArt().effectParticles("sparkle_green", 0.1f, 1, green);
    auto tint = [](const std::vector<Particle>& ps) {
        glm::vec3 sum(0.0f);
        for (const Particle& p : ps) sum += glm::vec3(p.color);
        return sum;
    };
    EXPECT_GT(tint(red).r, tint(red).g);
    EXPECT_GT(tint(green).g, tint(green).r);
}

} // namespace
} // namespace rd::art
