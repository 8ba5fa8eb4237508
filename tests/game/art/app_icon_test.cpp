// The game's icon is painted at each size it is asked for, and shows the same picture at every size; the
// maskable one keeps its logo where every launcher's shape shows it.

#include <gtest/gtest.h>

#include "game/art/sprite_recipes.hpp"

namespace rd::art {
namespace {

/// The mean of each `factor` x `factor` block: a large icon seen at a small size.
glm::vec4 blockMean(const Image& img, int bx, int by, int factor) {
    glm::vec4 sum(0.0f);
    for (int y = 0; y < factor; ++y)
        for (int x = 0; x < factor; ++x) {
            const glm::vec4 c = img.get(bx * factor + x, by * factor + y);
            sum += glm::vec4(glm::vec3(c) * c.a, c.a); // premultiplied, so clear pixels add no colour
        }
    // Divides by the full block, clear pixels included, so a half-covered block gets half the
    // alpha.
    return sum / static_cast<float>(factor * factor);
}

TEST(AppIcon, FillsATileWithClearCornersAtEverySize) {
    for (int size : {16, 22, 48, 128, 512}) {
        SCOPED_TRACE(size);
        const Image icon = appIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_EQ(icon.get(0, 0).a, 0.0f) << "rounded corners are see-through";
        EXPECT_EQ(icon.get(size - 1, size - 1).a, 0.0f);
        EXPECT_EQ(icon.get(size / 2, size / 2).a, 1.0f) << "the tile is solid";
        // Near the bottom edge, halfway across: at 16 pixels this is (8, 14), at 512 it is (256,
        // 460). The tile must reach down there at full alpha.
        EXPECT_EQ(icon.get(size / 2, size - 1 - size / 10).a, 1.0f);
    }
}

TEST(AppIcon, ASmallIconIsTheLargeOneSeenSmall) {
    constexpr int kSmall = 32, kFactor = 8;
    // The large icon is 256 pixels wide, so small pixel (3, 0) is held against columns 24 to 31
    // and rows 0 to 7 of it.
    const Image large = appIcon(kSmall * kFactor), small = appIcon(kSmall);
    float worst = 0.0f, total = 0.0f;
    for (int y = 0; y < kSmall; ++y)
        for (int x = 0; x < kSmall; ++x) {
            const glm::vec4 c = small.get(x, y);
            const glm::vec4 diff = glm::abs(blockMean(large, x, y, kFactor) - glm::vec4(glm::vec3(c) * c.a, c.a));
            const float d = std::max({diff.r, diff.g, diff.b, diff.a});
            // The worst pixel catches a shape that is missing or shifted, which the average over
            // 1024 pixels could hide; the average in turn catches a slight drift everywhere.
            worst = std::max(worst, d);
            total += d;
        }
    EXPECT_LT(total / (kSmall * kSmall), 0.03f) << "same picture on the whole";
    EXPECT_LT(worst, 0.5f) << "no shape missing or moved";
}

TEST(AppIcon, ShowsTheLogosGoldRingAndSwimmer) {
    const Image icon = appIcon(256);
    int gold = 0, swimmer = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const glm::vec4 c = icon.get(x, y);
            if (c.r > 0.8f && c.g > 0.55f && c.b < 0.35f) ++gold;
            if (glm::distance(glm::vec3(c), hexColor(0x2a6fd6)) < 0.02f) ++swimmer;
        }
    // Floors on area, not exact counts: more than 3276 of the 65536 pixels gold, and more than 655
    // in the swimmer's blue.
    EXPECT_GT(gold, 256 * 256 / 20);
    EXPECT_GT(swimmer, 256 * 256 / 100);
}

TEST(MaskableAppIcon, SeaToEveryEdgeAndTheLogoInsideTheCircleEveryShapeKeeps) {
    for (int size : {48, 192, 512}) {
        SCOPED_TRACE(size);
        const Image icon = maskableAppIcon(size);
        const float mid = size / 2.0f, safe = kMaskableSafeRadius * size;
        int opaque = 0, logo = 0, logoOutside = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec4 c = icon.get(x, y);
                opaque += c.a == 1.0f;
                const bool gold = c.r > 0.8f && c.g > 0.55f && c.b < 0.35f;
                const bool swimmer = glm::distance(glm::vec3(c), hexColor(0x2a6fd6)) < 0.02f;
                // Pixels of neither colour are left out of the circle test, since the sea has to
                // run to the edges.
                if (!gold && !swimmer) continue;
                ++logo;
                // Measured from the pixel's centre: the half added to x and y keeps the test
                // symmetric about the middle of an even-sized icon.
                logoOutside += glm::distance(glm::vec2(x + 0.5f, y + 0.5f), glm::vec2(mid)) > safe;
            }
        EXPECT_EQ(opaque, size * size) << "a launcher's shape never shows through";
        // Guards the next check, which would pass with no logo at all: at 48 pixels more than 230
        // must match.
        EXPECT_GT(logo, size * size / 10);
        EXPECT_EQ(logoOutside, 0) << "the ring and the swimmer stay inside the safe circle";
    }
}

} // namespace
} // namespace rd::art
