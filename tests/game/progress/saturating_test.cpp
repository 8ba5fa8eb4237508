/*
 * Runs saturatingAdd over a table of sums in both operand orders, expecting exact results inside
 * the int32_t range and the nearest limit beyond it.
 */
#include "game/progress/saturating.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace rd {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturatingAdd, ClampsAtTheLimitsAndIsExactInside) {
    struct Case {
        int32_t a, b, sum;
    };
    // Limits of opposite sign do not clamp: 2147483647 + -2147483648 is exactly -1.
    constexpr Case cases[] = {
        {0, 0, 0},
        {1000, -10, 990},
        {kMax - 1, 1, kMax},
        {kMax, 1, kMax},
        {kMax, kMax, kMax},
        {kMax, kMin, -1},
        {kMin + 1, -1, kMin},
        {kMin, -1, kMin},
        {kMin, kMin, kMin},
        {-5, kMax, kMax - 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(saturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
    }
    static_assert(saturatingAdd(kMax, 100) == kMax, "usable in constant expressions");
}

} // namespace
} // namespace rd
