/*
 * Checks how UiBatches groups interface drawings by key without letting one slip under another it
 * should cover. A drawing goes in through place with its key and box, and the index that comes
 * back is its batch; key tells which key that batch holds. Results depend on what was placed
 * before, so the order of the calls is part of each test. One test compares exact indices, the
 * other checks the ordering rule on random boxes.
 */
#include "platform/render/ui_batches.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace rd {
namespace {

constexpr std::uint64_t kPicture = 1, kText = 2, kOther = 3;

// Turns a corner and a size into two corners: box(20, 0, 10, 10) is {20, 0, 30, 10}.
glm::vec4 box(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

TEST(UiBatches, SideBySideDrawingsShareBatchesAndOverlappingOnesKeepTheirOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint64_t, glm::vec4>> drawings;
        std::vector<std::size_t> batches; ///< the batch each drawing joins
    };
    // In the tile rows the second tile could join batch 0 or 2, both pictures, and takes 0 because
    // nothing lies under it; its lock covers the label in batch 1 and so lands in 2. In the last
    // case the label covers the picture in batch 1, so it may not return to batch 0 and opens
    // batch 3.
    const Case cases[] = {
        {"a picture beside a label joins the picture before it",
         {{kPicture, box(0, 0, 10, 10)}, {kText, box(0, 0, 10, 10)}, {kPicture, box(20, 0, 10, 10)}},
         {0, 1, 0}},
        {"a picture over a label comes after it",
         {{kPicture, box(0, 0, 10, 10)}, {kText, box(0, 0, 10, 10)}, {kPicture, box(5, 5, 10, 10)}},
         {0, 1, 2}},
        {"edges that only touch do not overlap",
         {{kPicture, box(0, 0, 10, 10)}, {kText, box(10, 0, 10, 10)}, {kPicture, box(10, 10, 10, 10)}},
         {0, 1, 0}},
        // A map's tiles: a tile, its label on it, its lock over the label; each next tile the same.
        {"rows of tiles, labels and locks draw in three batches",
         {{kPicture, box(0, 0, 10, 10)}, {kText, box(1, 1, 8, 4)}, {kPicture, box(2, 2, 4, 4)},
          {kPicture, box(20, 0, 10, 10)}, {kText, box(21, 1, 8, 4)}, {kPicture, box(22, 2, 4, 4)},
          {kPicture, box(40, 0, 10, 10)}, {kText, box(41, 1, 8, 4)}, {kPicture, box(42, 2, 4, 4)}},
         {0, 1, 2, 0, 1, 2, 0, 1, 2}},
        {"a drawing goes back no further than what lies under it",
         {{kText, box(0, 0, 10, 10)}, {kPicture, box(0, 0, 10, 10)}, {kOther, box(50, 0, 5, 5)},
          {kText, box(5, 5, 10, 10)}},
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiBatches batches;
        std::vector<std::size_t> got;
        for (const auto& [key, b] : c.drawings) got.push_back(batches.place(key, b));
        EXPECT_EQ(got, c.batches);
        // Sharing is only right between equal keys, so each drawing's batch must carry its own
        // key.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(batches.key(got[i]), c.drawings[i].first);
    }
}

TEST(UiBatches, AnyTwoOverlappingDrawingsDrawInTheirOrderOverManyLayers) {
    // Drawings are drawn batch by batch, each batch in the order its drawings joined it: two that
    // overlap must land in the same batch or the later in a later batch.
    std::mt19937 random(7);
    // Sides of 1 to 40 on a field of 100 make many of the 60 boxes overlap, and four kinds make
    // keys repeat.
    std::uniform_real_distribution<float> at(0, 100), size(1, 40);
    std::uniform_int_distribution<int> kind(0, 3);
    UiBatches batches;
    for (int layer = 0; layer < 50; ++layer) {
        batches.clear();
        std::vector<glm::vec4> boxes;
        std::vector<std::size_t> into;
        for (int i = 0; i < 60; ++i) {
            boxes.push_back(box(at(random), at(random), size(random), size(random)));
            into.push_back(batches.place(static_cast<std::uint64_t>(kind(random)), boxes.back()));
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const glm::vec4 &a = boxes[i], &b = boxes[j];
                // Strict comparisons: boxes that only share an edge are free to go in either
                // order, as in the table above.
                if (a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w) {
                    ASSERT_LE(into[i], into[j]) << layer << ": " << i << ", " << j;
                }
            }
    }
}

} // namespace
} // namespace rd
