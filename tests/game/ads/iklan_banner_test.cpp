// The banner: one request per run from the screen that keeps it, shown or hidden every frame by the
// showing scene's index, and its events in the log.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/ads/game_ad_request.hpp"
#include "game/ads/iklan_banner.hpp"
#include "game/scene_table.hpp"
#include "platform/core/scene_manager.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::make;

/// A run of 31 scenes "S0" .. "S30", the banner kept on the first.
class BannerRun {
public:
    // Identifiers go in before any frame runs, because the banner takes them up in the first
    // frame: constructing the run starts S0 but steps nothing, so a test can still look at the
    // state before set-up.
    explicit BannerRun(HeadlessOptions options = {}, std::string unit = "unit-banner", std::string app = "app-1")
        : f(names(), withQuickAds(std::move(options))) {
        // S0 alone gets a banner object, so loading S0 a second time builds a second copy, which
        // must not ask for another ad.
        f.scenes.scenes["S0"] = [](Engine& e) { make(e, "Banner").addComponent<IklanBanner>(); };
        f.engine().setConfigValue(std::string(IklanBanner::kAppConfig), app);
        f.engine().setConfigValue(std::string(IklanBanner::kUnitConfig), unit);
        f.start("S0");
    }
    /// Loads scene S<index> and runs two frames in it.
    bool bannerAt(int index) {
        // A scene's name carries its place in the list, so S4 is expected to have active index 4;
        // the check below keeps the two from drifting apart.
        f.engine().scenes().load("S" + std::to_string(index));
        f.frames(2);
        EXPECT_EQ(f.engine().scenes().activeIndex(), index);
        return f.host().core().ads().overlay().bannerVisible;
    }
    std::vector<std::string> adLines() {
        std::vector<std::string> out;
        for (auto& l : f.seen().texts("log"))
            if (l.starts_with("Handle") || l.starts_with("No banner")) out.push_back(l);
        return out;
    }
    // Counts load requests, not successes, so a failed load counts too.
    std::size_t bannerLoads() {
        std::size_t n = 0;
        for (auto& l : f.host().core().ads().loads()) n += l.kind == ads::AdKind::Banner;
        return n;
    }

    test::ScreenFixture f;

private:
    // Static, like the helper below, because both run in the constructor's initializer list before
    // the fixture exists.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 0; i <= 30; ++i) out.push_back("S" + std::to_string(i));
        return out;
    }
    static HeadlessOptions withQuickAds(HeadlessOptions o) {
        // Replaces the caller's latency but keeps its outcome and message, which the failing run
        // depends on. At 60 frames a second, 0.5 s is 30 frames, so the tests' waits of 40 or 60
        // frames outlast it.
        o.ads.outcome.latencySeconds = 0.5;
        return o;
    }
};

TEST(IklanBanner, VisibilityFollowsTheSceneIndexTable) {
    // Runs two past each end of S0 to S30, where a null row must read as hidden.
    for (int i = -2; i <= 32; ++i) {
        const scene_table::Row* row = scene_table::rowAt(i);
        EXPECT_EQ(IklanBanner::ShownAt(i), row && row->banner) << "index " << i << " (hidden past the table)";
    }

    BannerRun run;
    run.f.frames(60); // loaded
    // Scene 2 comes again at the end to check it after the banner has passed through the other
    // scenes.
    for (int index : {0, 2, 3, 4, 29, 30, 2}) EXPECT_EQ(run.bannerAt(index), IklanBanner::ShownAt(index)) << index;
    EXPECT_EQ(run.f.host().core().ads().overlay().bannerUnit, "unit-banner");
}

TEST(IklanBanner, OneRequestPerRunWithTheGameRequestAndTheSameBannerAfterAHiddenScreen) {
    BannerRun run;
    EXPECT_EQ(run.f.host().core().ads().appId(), "");
    run.f.frames(1); // the keeping screen starts: set-up, then the request
    EXPECT_EQ(run.f.host().core().ads().appId(), "app-1");
    EXPECT_TRUE(run.f.host().core().ads().pausesWhileFullScreenAd());
    run.f.frames(60);
    EXPECT_TRUE(run.bannerAt(1));
    EXPECT_FALSE(run.bannerAt(3));
    EXPECT_TRUE(run.bannerAt(4)) << "shown again from the screen before without a new load";
    EXPECT_FALSE(run.bannerAt(0)) << "the keeping screen again: its copy is discarded, nothing new requested";
    EXPECT_TRUE(run.bannerAt(5));
    // Stops the test on a wrong count, since front() on an empty list would be undefined.
    ASSERT_EQ(run.bannerLoads(), 1u);
    const ads::LoadRecord load = run.f.host().core().ads().loads().front();
    EXPECT_EQ(load.unitId, "unit-banner");
    EXPECT_EQ(load.request, buildGameAdRequest());
    EXPECT_EQ(run.adLines(), std::vector<std::string>{"HandleAdLoaded event received"});
}

TEST(IklanBanner, AFailedBannerIsNeverShownNorRequestedAgain) {
    HeadlessOptions options;
    options.ads.outcome.outcome = ads::Outcome::Fail;
    options.ads.outcome.failureMessage = "Timeout";
    BannerRun run(options);
    run.f.frames(60);
    // Scenes 1, 4 and 5 show a loaded banner in the test above, so there the failure alone hides
    // it; 3 is hidden either way.
    for (int index : {1, 2, 4, 29, 3, 5}) EXPECT_FALSE(run.bannerAt(index)) << index;
    // Leaves ample time for a retry, which would raise the count to 2.
    run.f.frames(600);
    EXPECT_EQ(run.bannerLoads(), 1u);
    EXPECT_EQ(run.adLines(), std::vector<std::string>{"HandleFailedToReceiveAd event received with message: Timeout"});
}

TEST(IklanBanner, ATappedBannerReportsOpenedLeftAndClosed) {
    BannerRun run;
    run.f.frames(60);
    // The tap needs a banner on screen, so the test ends here without one.
    ASSERT_TRUE(run.bannerAt(1));
    run.f.host().core().ads().userClicksAd();
    run.f.frames(2);
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(run.adLines(), (std::vector<std::string>{"HandleAdLoaded event received", "HandleAdOpened event received",
                                                       "HandleAdLeftApplication event received",
                                                       "HandleAdClosed event received"}));
}

TEST(IklanBanner, WithoutAnIdentifierTheRunGoesOnWithoutABannerAndSaysWhy) {
    // One identifier is missing at a time; either gap stops the request and gives the same log
    // line.
    for (auto [unit, app] : {std::pair{"", "app-1"}, std::pair{"unit-banner", ""}}) {
        BannerRun run({}, unit, app);
        run.f.frames(60);
        EXPECT_FALSE(run.bannerAt(1));
        EXPECT_TRUE(run.f.host().core().ads().loads().empty());
        EXPECT_EQ(run.adLines(),
                  std::vector<std::string>{"No banner: the ad configuration names no app or banner identifier"});
    }
}

// The SDK raises its events on a thread of its own; the banner's and any other placement's handlers
// run on the game thread, between frames, in the order the events arrived.
TEST(IklanBanner, HandlersRunOnTheGameThreadInArrivalOrder) {
    // Filled during the run and read after join(), which orders the writes before the reads.
    std::vector<std::pair<std::string, std::thread::id>> seen;
    std::thread::id gameThread;
    // The whole run lives and ends on this thread, so the ids compared below differ from the
    // test's own thread.
    std::thread game([&] {
        gameThread = std::this_thread::get_id();
        BannerRun run;
        // Added before the first frame, so the banner's load line cannot be missed; the view is
        // copied into a string because it may not outlive the call.
        run.f.engine().log().addSink([&](std::string_view line) { seen.emplace_back(line, std::this_thread::get_id()); });
        // The same 0.5 s as the first banner, so both results fall due together and only arrival
        // order separates them.
        run.f.host().core().ads().setOutcome("second", {ads::Outcome::Fail, 0.5, "late", {}});
        // This frame sends the first banner's request; the second follows before another frame
        // passes.
        run.f.frames(1);
        // A second banner asked for in the same frame and due at the same moment reports after the first.
        ads::BannerAd other = run.f.host().core().ads().createBanner("second", ads::AdSize::Banner, ads::AdPosition::Bottom);
        ads::AdHandlers handlers;
        handlers.failedToLoad = [&](std::string_view m) { run.f.engine().log().write("second " + std::string(m)); };
        other.setHandlers(std::move(handlers));
        other.load(buildGameAdRequest());
        run.f.frames(40);
    });
    game.join();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "HandleAdLoaded event received");
    EXPECT_EQ(seen[1].first, "second late");
    for (auto& [line, thread] : seen) EXPECT_EQ(thread, gameThread) << line;
}

} // namespace
} // namespace rd
