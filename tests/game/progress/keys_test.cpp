/*
 * Checks that the saved-value key names are all different, and that the star, skin and level
 * lookups give prefix plus number inside their range and an empty key just outside it.
 */
#include "game/progress/keys.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rd {
namespace {

TEST(Keys, EveryKeyIsDistinctAndNumberedFamiliesMatchTheirNumbers) {
    const std::set<std::string_view> distinct(keys::All.begin(), keys::All.end());
    EXPECT_EQ(distinct.size(), keys::All.size());
    // A pinned total: adding or removing a key means changing this number too.
    EXPECT_EQ(keys::All.size(), 73u);

    struct Family {
        std::string_view (*key)(int);
        std::string prefix;
        int first, last;
    };
    const Family families[] = {
        {keys::starKey, "Star", 1, keys::kStageCount},
        {keys::skinKey, "Skin", 1, keys::kSkinCount},
        {keys::levelKey, "Level", keys::kFirstLevelPage, keys::kLastLevelPage},
    };
    for (const Family& f : families) {
        EXPECT_TRUE(f.key(f.first - 1).empty()) << f.prefix;
        EXPECT_TRUE(f.key(f.last + 1).empty()) << f.prefix;
        for (int n = f.first; n <= f.last; ++n) EXPECT_EQ(f.key(n), f.prefix + std::to_string(n));
    }
}

} // namespace
} // namespace rd
