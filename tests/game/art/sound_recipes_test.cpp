/*
 * Renders sounds by name from the shared sound book and measures their samples. One-shots are
 * checked for length and loudness, voices and pieces for being apart from each other, and looping
 * music for a smooth seam. Levels are divided by 32768, so a limit such as 0.01 is a share of full
 * scale, about 328 steps of a 16-bit sample.
 */
#include "game/art/sound_recipes.hpp"

#include "tests/game/art/books.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rd::synth {
namespace {

// Root mean square as a share of full scale: samples that all stand at 16384 give 0.5. An empty
// sound gives 0, because the divisor is at least 1, and so fails the loudness checks.
double rms(const Pcm& p) {
    double sum = 0;
    for (int16_t s : p.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / std::max<std::size_t>(p.samples.size(), 1)) / 32768.0;
}

TEST(SoundRecipes, OneShotsAreShortAndHeard) {
    for (const char* name : {"dive", "jump", "doljm1", "doljm2", "doljm3", "hit", "clang", "combo", "tick", "click", "confirm"}) {
        SCOPED_TRACE(name);
        const Pcm p = rd::test_art::gameSounds().make(name);
        EXPECT_FALSE(p.loop);
        EXPECT_GT(p.seconds(), 0.02);
        EXPECT_LT(p.seconds(), 2.0) << "a one-shot must not drag on";
        EXPECT_GT(rms(p), 0.02) << "loud enough to hear";
    }
}

TEST(SoundRecipes, TheThreeJumpVoicesSoundDifferent) {
    const Pcm a = rd::test_art::gameSounds().make("doljm1"), b = rd::test_art::gameSounds().make("doljm2"), c = rd::test_art::gameSounds().make("doljm3");
    // Mean distance between two sounds, sample by sample, over the length they share; the longer
    // one's tail is left out. The subtraction is done in int, so opposite extremes cannot overflow
    // 16 bits.
    auto apart = [](const Pcm& x, const Pcm& y) {
        const std::size_t n = std::min(x.samples.size(), y.samples.size());
        double d = 0;
        for (std::size_t i = 0; i < n; ++i) d += std::abs(x.samples[i] - y.samples[i]);
        return d / n / 32768.0;
    };
    EXPECT_GT(apart(a, b), 0.01);
    EXPECT_GT(apart(b, c), 0.01);
    EXPECT_GT(apart(a, c), 0.01);
}

TEST(SoundRecipes, TheThreeStageSetsAndTheFinaleEachHaveTheirOwnPiece) {
    const char* names[] = {"music_stage", "music_stage2", "music_stage3", "music_finale"};
    std::vector<Pcm> pieces;
    for (const char* name : names) pieces.push_back(rd::test_art::gameSounds().make(name));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            // Only the shared length is compared here, so a piece that is merely a longer copy of
            // another would score 0 and fail.
            const std::size_t n = std::min(pieces[i].samples.size(), pieces[j].samples.size());
            double d = 0;
            for (std::size_t k = 0; k < n; ++k) d += std::abs(pieces[i].samples[k] - pieces[j].samples[k]);
            EXPECT_GT(d / n / 32768.0, 0.01) << names[i] << " and " << names[j];
            EXPECT_NE(pieces[i].samples.size(), pieces[j].samples.size()) << "each has its own tempo";
        }
}

TEST(SoundRecipes, MusicPiecesLoopWithoutAJump) {
    for (const char* name : {"music_menu", "music_map", "music_stage", "music_score", "music_bonus", "music_shop",
                             "music_stage2", "music_stage3", "music_finale"}) {
        SCOPED_TRACE(name);
        const Pcm p = rd::test_art::gameSounds().make(name);
        EXPECT_TRUE(p.loop);
        EXPECT_GT(p.seconds(), 8.0);
        EXPECT_GT(rms(p), 0.05);
        // Across the loop point the wave moves no more than it nearly always does from one sample to the next.
        std::vector<int> steps;
        for (std::size_t i = 1; i < p.samples.size(); ++i) steps.push_back(std::abs(p.samples[i] - p.samples[i - 1]));
        // Puts the 99th percentile in its place without a full sort: of 1000 steps, index 990
        // holds a value that the 990 before it do not exceed. Using the largest step instead would
        // let one sharp drum hit excuse a click at the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        EXPECT_LE(std::abs(p.samples.front() - p.samples.back()), steps[steps.size() * 99 / 100]);
    }
}

} // namespace
} // namespace rd::synth
