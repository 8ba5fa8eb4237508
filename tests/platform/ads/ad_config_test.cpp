/*
 * Checks how ad identifiers are read from a file or a string into an AdConfig plus a list of error
 * lines. Parsing does not stop at the first bad field: each one adds its own line, and the good
 * ones are still filled in. The label passed beside the text, or the path of the file, starts each
 * error line.
 */
#include "platform/ads/ad_config.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rd::ads {
namespace {

TEST(AdConfig, CommittedDefaultFileHoldsFourDistinctIdentifiers) {
    const AdConfigResult result = loadAdConfig(std::string(RD_SOURCE_DIR) + "/config/ads.json");
    // The message is built only on failure, so front() is not reached while the error list is
    // empty.
    ASSERT_TRUE(result.ok()) << result.errors.front();
    const AdConfig& c = result.config;
    EXPECT_FALSE(c.appId.empty());
    EXPECT_NE(c.bannerUnitId, c.interstitialUnitId);
    EXPECT_NE(c.interstitialUnitId, c.rewardedUnitId);
    EXPECT_NE(c.bannerUnitId, c.rewardedUnitId);
}

// Four different values would expose two swapped fields, and the unknown key "note" must be
// ignored without an error.
TEST(AdConfig, ReadsEachFieldIntoItsOwnValue) {
    const AdConfigResult result = parseAdConfig(
        R"({"appId":"app","bannerUnitId":"b","interstitialUnitId":"i","rewardedUnitId":"r","note":1})", "x.json");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.config, (AdConfig{"app", "b", "i", "r"}));
}

TEST(AdConfig, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    };
    // Byte positions count from 1: in {"appId":x the stray x is the tenth byte. The last case has
    // three bad fields and expects three lines, in field order.
    const Case cases[] = {
        {R"({"appId":x})", {"ads.json: not valid JSON (at byte 10)"}},
        {R"(["a","b"])", {"ads.json: must hold one JSON object, found array"}},
        {R"({"appId":"a","bannerUnitId":"b","interstitialUnitId":"i"})",
         {"ads.json: field \"rewardedUnitId\" is missing"}},
        {R"({"appId":7,"bannerUnitId":"","interstitialUnitId":null,"rewardedUnitId":"r"})",
         {"ads.json: field \"appId\" must be a string, found number", "ads.json: field \"bannerUnitId\" is empty",
          "ads.json: field \"interstitialUnitId\" must be a string, found null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseAdConfig(c.text, "ads.json").errors, c.errors);
    }
}

TEST(AdConfig, GoodFieldsSurviveABadOne) {
    const AdConfigResult result =
        parseAdConfig(R"({"appId":"app","bannerUnitId":3,"interstitialUnitId":"i","rewardedUnitId":"r"})", "f");
    EXPECT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.config, (AdConfig{"app", "", "i", "r"}));
}

TEST(AdConfig, MissingFileIsNamed) {
    const AdConfigResult result = loadAdConfig("/nonexistent/ads.json");
    EXPECT_EQ(result.errors, std::vector<std::string>{"/nonexistent/ads.json: cannot be opened"});
}

} // namespace
} // namespace rd::ads
