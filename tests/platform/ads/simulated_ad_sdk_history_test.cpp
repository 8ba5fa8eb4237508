// A game left running loads an ad after every lost stage for hours: what the SDK keeps of that stays small.

#include <gtest/gtest.h>

#include "platform/ads/simulated_ad_sdk.hpp"

namespace rd::ads {
namespace {

TEST(SimulatedAdSdkHistory, KeepsTheNewestLoadsAndCountsAllOfThem) {
    SimulatedAdSdk sdk;
    InterstitialAd ad = sdk.createInterstitial("unit-i");
    int loaded = 0;
    AdHandlers handlers;
    handlers.loaded = [&] { ++loaded; };
    ad.setHandlers(handlers);
    const AdRequest request = AdRequestBuilder().addKeyword("game").build();
    constexpr int kLoads = 10000;
    double t = 0.0;
    for (int i = 0; i < kLoads; ++i) {
        ad.load(request);
        t += 10.0;
        sdk.advanceTo(t);
        sdk.pumpEvents();
    }
    EXPECT_EQ(loaded, kLoads);
    EXPECT_EQ(sdk.loadCount(), static_cast<std::uint64_t>(kLoads));
    const std::vector<LoadRecord> kept = sdk.loads();
    ASSERT_EQ(kept.size(), SimulatedAdSdk::kKeptLoads);
    EXPECT_DOUBLE_EQ(kept.back().seconds, t - 10.0) << "the newest load is kept";
    EXPECT_DOUBLE_EQ(kept.front().seconds, t - 10.0 * SimulatedAdSdk::kKeptLoads);
}

} // namespace
} // namespace rd::ads
