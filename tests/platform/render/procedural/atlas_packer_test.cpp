/*
 * Drives the packer until it refuses a block, then checks alignment, bounds, overlap and the share
 * of the square used. The fill helper records where each block landed, and overlap compares those
 * records pair by pair. The interface layout is tested with the same overlap check, but on blocks
 * widened by their gutter, so that two pictures sharing a gutter count as a clash.
 */
#include "platform/render/procedural/atlas_packer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace rd::art {
namespace {

struct Block {
    glm::ivec2 at, size;
};

// The comparisons are strict, so blocks that merely touch do not overlap: one 144 wide at x = 0
// and another at x = 144 give 144 < 144, which is false.
bool overlap(const Block& a, const Block& b) {
    return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && a.at.y < b.at.y + b.size.y &&
           b.at.y < a.at.y + a.size.y;
}

/// Places the first size once, then the others in turn, round and round, until one no longer fits.
std::vector<Block> fill(AtlasPacker& packer, const std::vector<glm::ivec2>& sizes) {
    std::vector<Block> placed;
    for (std::size_t i = 0;; ++i) {
        // Needs at least two sizes, since the remainder is taken by sizes.size() - 1 and a single
        // size would divide by zero. With three sizes, i = 0, 1, 2, 3 picks entries 0, 1, 2, 1.
        const glm::ivec2 size = i == 0 ? sizes[0] : sizes[1 + (i - 1) % (sizes.size() - 1)];
        glm::ivec2 at;
        if (!packer.place(size, at)) return placed;
        placed.push_back({at, size});
    }
}

TEST(AtlasPacker, FillsTheSquareWithoutOverlapOrLeavingItsEdges) {
    struct Case {
        const char* what;
        std::vector<glm::ivec2> sizes;
        double fullAtLeast; ///< share of the square used when the next block no longer fits
    };
    const Case cases[] = {
        {"icons in gutters beside the glyphs", {{1040, 1040}, {144, 144}}, 0.85},
        {"mixed pictures", {{144, 144}, {272, 272}, {400, 144}, {24, 24}, {17, 17}, {112, 64}}, 0.80},
        {"odd sizes, rounded up", {{1, 1}, {13, 7}, {129, 3}, {65, 65}}, 0.70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasPacker packer(2048);
        const std::vector<Block> placed = fill(packer, c.sizes);
        // More blocks than sizes means each size was placed at least once and the round had
        // started again.
        ASSERT_GT(placed.size(), c.sizes.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Block& b = placed[i];
            EXPECT_EQ(b.at.x % AtlasPacker::kAlign, 0);
            EXPECT_EQ(b.at.y % AtlasPacker::kAlign, 0);
            ASSERT_TRUE(b.at.x >= 0 && b.at.y >= 0 && b.at.x + b.size.x <= 2048 && b.at.y + b.size.y <= 2048)
                << "block " << i << " leaves the square";
            for (std::size_t k = 0; k < i; ++k) ASSERT_FALSE(overlap(b, placed[k])) << "blocks " << k << " and " << i;
        }
        EXPECT_GE(static_cast<double>(packer.used()) / (2048.0 * 2048.0), c.fullAtLeast);
    }
}

TEST(AtlasPacker, RefusesWhatCannotFitAndStillTakesWhatCan) {
    AtlasPacker packer(256);
    glm::ivec2 at;
    EXPECT_FALSE(packer.place({257, 8}, at));
    EXPECT_FALSE(packer.place({0, 8}, at));
    ASSERT_TRUE(packer.place({256, 200}, at));
    EXPECT_FALSE(packer.place({64, 64}, at)) << "only 56 rows are left";
    // The refusal just before must leave the packer unchanged, so that a block of exactly the
    // remaining 56 rows still fits.
    ASSERT_TRUE(packer.place({64, 56}, at));
    EXPECT_EQ(at, glm::ivec2(0, 200));
}

TEST(InterfaceLayout, KeepsAGutterRoundTheGlyphsAndEveryPicture) {
    InterfaceLayout layout(1024);
    constexpr int g = InterfaceLayout::kGutter;
    // The first block taken is the glyph square with its gutter: it starts at (g, g) - g = (0, 0)
    // and measures 1024 + 2g each way.
    std::vector<Block> taken{{layout.glyphs() - glm::ivec2(g), glm::ivec2(1024 + 2 * g)}};
    EXPECT_EQ(layout.glyphs(), glm::ivec2(g));
    for (const glm::ivec2 size : {glm::ivec2(128, 128), glm::ivec2(256, 256), glm::ivec2(1, 1), glm::ivec2(384, 128)}) {
        glm::ivec2 corner;
        ASSERT_TRUE(layout.add(size, corner));
        const Block withGutter{corner - glm::ivec2(g), size + glm::ivec2(2 * g)};
        for (const Block& t : taken) EXPECT_FALSE(overlap(withGutter, t));
        taken.push_back(withGutter);
    }
    glm::ivec2 corner;
    // With a gutter on both sides the picture would need 2048 - g + 2g = 2048 + g columns.
    EXPECT_FALSE(layout.add({2048 - g, 16}, corner)) << "no room for its gutter";
}

} // namespace
} // namespace rd::art
