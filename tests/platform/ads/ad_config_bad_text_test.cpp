// Ad identifiers from a file nobody checked: text the JSON library would throw on is an error line.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

#include "platform/ads/ad_config.hpp"

namespace rd::ads {
namespace {

using ::testing::HasSubstr;

// Each text must come back as exactly one error with nothing thrown. 1e309 lies above the largest
// double, about 1.8e308, and 100000 open brackets go far past the limit of 32 levels.
TEST(AdConfigBadText, NumbersBeyondADoubleDeepNestingAndTwiceGivenKeysAreErrorsNotCrashes) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"1e309", "ads.json: line 1, column 1: the number 1e309 is too large for a double"},
        {R"({"appId": "a", "bannerUnitId": "b", "interstitialUnitId": "c", "rewardedUnitId": "d", "x": 1e309})",
         "the number 1e309 is too large"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 32 levels"},
        {R"({"appId": "a", "appId": "b"})", "key \"appId\" appears twice in one object"},
    };
    for (const auto& c : cases) {
        // Declared outside the macro so the checks below can read it; after a throw it stays empty
        // and the size check stops the test.
        AdConfigResult r;
        EXPECT_NO_THROW(r = parseAdConfig(c.text, "ads.json")) << c.error;
        ASSERT_EQ(r.errors.size(), 1u) << c.error;
        EXPECT_THAT(r.errors[0], HasSubstr(c.error));
        // The second text holds four good fields, yet none is kept: an error in the text itself
        // empties the whole configuration.
        EXPECT_EQ(r.config, AdConfig{});
    }
}

} // namespace
} // namespace rd::ads
