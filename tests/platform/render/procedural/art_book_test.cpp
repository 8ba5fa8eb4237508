// The books hand back what a name was registered with, and something usable for any other name.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/synth/sound_book.hpp"
#include "platform/render/procedural/art_book.hpp"

namespace rd::art {
namespace {

TEST(ArtBook, AnEmptyBookStillGivesSomethingToDrawForEveryName) {
    const ArtBook book;
    EXPECT_FALSE(book.makeMesh("anything").indices.empty());
    EXPECT_FALSE(book.makeTexture("anything").empty());
    EXPECT_FALSE(book.makeSprite("anything").image.empty());
    EXPECT_FALSE(book.hasMesh("anything") || book.hasTexture("anything") || book.hasSprite("anything"));
    EXPECT_FLOAT_EQ(book.shine("anything"), kDefaultShine);
    EXPECT_FALSE(book.meshBends("anything"));
    std::vector<Particle> particles;
    book.effectParticles("anything", 0.5f, 1, particles);
    EXPECT_TRUE(particles.empty());
    EXPECT_EQ(book.pose("Jump"), nullptr);
    // A rest pose exists without any registration, and at time 3.0 it is the identity matrix, so
    // it moves nothing.
    EXPECT_EQ(book.restPose(3.0f).transform, glm::mat4(1.0f));
}

TEST(ArtBook, NamesGetTheirOwnRecipeAndOtherNamesTheFallback) {
    ArtBook book;
    // The trailing true is what meshBends reports later. Each registering call returns the book,
    // which lets the recipes be chained.
    book.mesh("fin", [] {
            MeshBuilder b;
            b.quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
            return b.take();
        }, true)
        .texture("glass", [] { return Image(2, 2); }, 0.8f)
        .sprite("dot", [] { return SpriteImage{Image(3, 3), glm::vec4(1.0f), true}; })
        .spriteFallback([](std::string_view name) { return SpriteImage{Image(static_cast<int>(name.size()), 1), {}, false}; })
        .effect("puff", [](float age, uint32_t, std::vector<Particle>& out) { out.push_back(Particle{{0, age, 0}}); })
        .effectFallback([](std::string_view, float, uint32_t, std::vector<Particle>& out) { out.resize(out.size() + 2); });
    // One quad becomes two triangles, so the recipe's mesh has 2 * 3 = 6 indices.
    EXPECT_EQ(book.makeMesh("fin").indices.size(), 6u);
    EXPECT_TRUE(book.meshBends("fin"));
    EXPECT_EQ(book.makeTexture("glass").width(), 2);
    EXPECT_FLOAT_EQ(book.shine("glass"), 0.8f);
    EXPECT_EQ(book.makeSprite("dot").image.width(), 3);
    EXPECT_TRUE(book.makeSprite("dot").preserveAspect);
    // The fallback makes an image as wide as the name is long: "seven" has 5 letters, so the width
    // is 5.
    EXPECT_EQ(book.makeSprite("seven").image.width(), 5) << "the fallback sees the name asked for";
    std::vector<Particle> particles;
    book.effectParticles("puff", 0.25f, 1, particles);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_FLOAT_EQ(particles[0].offset.y, 0.25f);
    // Particles are appended to the caller's list, which is not cleared. A negative age adds
    // nothing, so the one particle from the call before remains.
    book.effectParticles("puff", -0.1f, 1, particles);
    EXPECT_EQ(particles.size(), 1u) << "nothing before a play starts";
    // An unregistered name reaches effectFallback, which grows the list by two: 1 + 2 = 3.
    book.effectParticles("other", 0.1f, 1, particles);
    EXPECT_EQ(particles.size(), 3u);
}

TEST(SoundBook, LoopsAreKnownBeforeTheyAreMadeAndUnknownNamesAreQuiet) {
    synth::SoundBook empty;
    const synth::Pcm quiet = empty.make("anything");
    EXPECT_FALSE(quiet.samples.empty());
    EXPECT_TRUE(std::all_of(quiet.samples.begin(), quiet.samples.end(), [](int16_t s) { return s == 0; }));
    EXPECT_FALSE(empty.loops("anything"));

    synth::SoundBook book;
    int made = 0;
    // Both recipes raise the same counter, captured by reference, so running either one would show
    // in made.
    book.sound("beep", [&] { ++made; return synth::Pcm{{1, 2, 3}, false}; })
        .sound("tune", [&] { ++made; return synth::Pcm{{4}, true}; }, true)
        .fallback([](std::string_view) { return synth::Pcm{{9, 9}, false}; },
                  [](std::string_view name) { return name.starts_with("tune_"); });
    EXPECT_FALSE(book.loops("beep"));
    EXPECT_TRUE(book.loops("tune"));
    // No sound has this name. The answer comes from the fallback's second function, which looks
    // for the prefix "tune_".
    EXPECT_TRUE(book.loops("tune_other"));
    EXPECT_EQ(made, 0) << "asking whether it loops makes nothing";
    EXPECT_EQ(book.make("beep").samples.size(), 3u);
    EXPECT_EQ(book.make("whatever").samples.size(), 2u);
    EXPECT_TRUE(book.has("tune"));
    EXPECT_FALSE(book.has("whatever"));
}

} // namespace
} // namespace rd::art
