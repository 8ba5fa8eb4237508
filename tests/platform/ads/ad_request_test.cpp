/*
 * Builds ad requests through the chained builder and reads every field back. The builder collects
 * values across calls, and build() hands out a request that later builder calls leave alone.
 */
#include "platform/ads/ad_request.hpp"

#include <gtest/gtest.h>

namespace rd::ads {
namespace {

// The tag is set to false on purpose: it must come back as an optional holding false, which
// differs from an empty optional.
TEST(AdRequestBuilder, RequestHoldsExactlyWhatWasSet) {
    const AdRequest request = AdRequestBuilder()
                                  .addKeyword("game")
                                  .setGender(Gender::Male)
                                  .setBirthday(1985, 1, 1, 0, 0)
                                  .tagForChildDirectedTreatment(false)
                                  .addExtra("color_bg", "9B30FF")
                                  .build();

    EXPECT_EQ(request.keywords(), (std::vector<std::string>{"game"}));
    EXPECT_EQ(request.gender(), Gender::Male);
    EXPECT_EQ(request.birthday(), (Birthday{1985, 1, 1, 0, 0}));
    EXPECT_EQ(request.childDirectedTreatment(), std::optional<bool>(false));
    EXPECT_EQ(request.extras(), (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
}

// One builder makes two requests. The first is taken before anything is set, so it shows the
// defaults and also proves that the later calls do not reach it.
TEST(AdRequestBuilder, UnsetFieldsStayUnsetAndBuiltRequestsDoNotChange) {
    AdRequestBuilder builder;
    const AdRequest empty = builder.build();
    builder.addKeyword("a").addKeyword("b").setBirthday(2001, 12, 31, 23, 59).addExtra("k", "1").addExtra("k", "2");
    const AdRequest later = builder.build();

    EXPECT_TRUE(empty.keywords().empty());
    EXPECT_EQ(empty.gender(), Gender::Unknown);
    EXPECT_FALSE(empty.birthday().has_value());
    // Untagged is not the same as tagged false: the SDK's default then decides.
    EXPECT_FALSE(empty.childDirectedTreatment().has_value());
    EXPECT_TRUE(empty.extras().empty());

    EXPECT_EQ(later.keywords(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(later.birthday(), (Birthday{2001, 12, 31, 23, 59}));
    // Giving an extra key twice keeps the last value, while keywords pile up in call order.
    EXPECT_EQ(later.extras().at("k"), "2");
}

} // namespace
} // namespace rd::ads
