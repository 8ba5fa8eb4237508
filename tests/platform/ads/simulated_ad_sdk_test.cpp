/*
 * Drives the simulated ad SDK by setting its clock and compares the handler calls, written as text
 * lines, with the expected ones. A test makes an ad, gives it handlers from a Trace and loads it;
 * advanceTo then raises what has come due and pumpEvents runs the handlers, so both are needed
 * before a line appears. With real-time clocking the events come from another thread, so those
 * tests poll. Where no outcome is set, the expected times rest on a load of 1 second, an
 * interstitial of 5 and a video of 15.
 */
#include "platform/ads/simulated_ad_sdk.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace rd::ads {
namespace {

using Lines = std::vector<std::string>;

// Records every event as "<ad> <event>[ <data>]" with the thread that ran the handler.
class Trace {
public:
    // The handlers hold a pointer to this Trace and their own copy of the name, so the Trace must
    // stay in place for as long as the SDK can call them.
    AdHandlers ad(const std::string& name) {
        return {
            .loaded = [this, name] { add(name + " loaded"); },
            .failedToLoad = [this, name](std::string_view m) { add(name + " failedToLoad " + std::string(m)); },
            .opening = [this, name] { add(name + " opening"); },
            .closed = [this, name] { add(name + " closed"); },
            .leftApplication = [this, name] { add(name + " leftApplication"); },
        };
    }
    // Same line format as for the other ads, with three more events: started, failedToShow and
    // rewarded. A reward of 100 coins becomes "r rewarded coins 100".
    RewardedVideoHandlers video(const std::string& name) {
        return {
            .loaded = [this, name] { add(name + " loaded"); },
            .failedToLoad = [this, name](std::string_view m) { add(name + " failedToLoad " + std::string(m)); },
            .opening = [this, name] { add(name + " opening"); },
            .started = [this, name] { add(name + " started"); },
            .failedToShow = [this, name](std::string_view m) { add(name + " failedToShow " + std::string(m)); },
            .rewarded =
                [this, name](const Reward& r) {
                    std::ostringstream out;
                    out << name << " rewarded " << r.type << ' ' << r.amount;
                    add(out.str());
                },
            .closed = [this, name] { add(name + " closed"); },
            .leftApplication = [this, name] { add(name + " leftApplication"); },
        };
    }
    void add(std::string line) {
        // Lines and thread ids grow together, but take() empties only the lines, so the ids cover
        // the whole life of the Trace. There is no lock: handlers must run on one thread at a
        // time, and other threads may read only after a join.
        m_lines.push_back(std::move(line));
        m_threads.push_back(std::this_thread::get_id());
    }
    // Hands over the lines and leaves an empty list, so the next check sees only newer events.
    Lines take() { return std::exchange(m_lines, {}); }
    const std::vector<std::thread::id>& threads() const { return m_threads; }

private:
    Lines m_lines;
    std::vector<std::thread::id> m_threads;
};

AdRequest testRequest() { return AdRequestBuilder().addKeyword("game").build(); }

// One host frame boundary: move the SDK's clock, then deliver what came due.
Lines at(SimulatedAdSdk& sdk, Trace& trace, double seconds) {
    // The order matters: pumping first would deliver only what earlier advances had raised, and
    // this frame's events would arrive one call late.
    sdk.advanceTo(seconds);
    sdk.pumpEvents();
    return trace.take();
}

class SimulatedAdSdkTest : public ::testing::Test {
protected:
    // The namespace is spelled out because this member hides the free function of the same name.
    Lines at(double seconds) { return ads::at(sdk, trace, seconds); }

    Trace trace; // outlives the SDK, whose handlers point into it
    SimulatedAdSdk sdk;
};

// The load is made at time 0 and takes 1 second, so 0.5 and 0.999 are too early and 1.0 is just
// enough.
TEST_F(SimulatedAdSdkTest, FillRaisesLoadedOnlyOnceHostTimeReachesTheLatency) {
    InterstitialAd ad = sdk.createInterstitial("unit-i");
    ad.setHandlers(trace.ad("i"));
    ad.load(testRequest());

    EXPECT_EQ(at(0.5), Lines{});
    EXPECT_EQ(at(0.999), Lines{});
    EXPECT_FALSE(ad.isLoaded());

    sdk.advanceTo(1.0);
    EXPECT_EQ(trace.take(), Lines{}) << "handlers run only inside pumpEvents";
    // The return value counts the events delivered by this call.
    EXPECT_EQ(sdk.pumpEvents(), 1u);
    EXPECT_EQ(trace.take(), Lines{"i loaded"});
    EXPECT_TRUE(ad.isLoaded());
    // Moving on to 5.0 must not repeat the event.
    EXPECT_EQ(at(5.0), Lines{});
}

// An unfilled load reports the fixed text "No fill" and ignores the message in its outcome; a
// failed load passes its own message on.
TEST_F(SimulatedAdSdkTest, UnfilledAndFailedLoadsReportTheirMessageForEveryKind) {
    struct Case {
        SimulatedOutcome outcome;
        std::string line;
    };
    const Case cases[] = {
        {{Outcome::NoFill, 0.5, "unused", {}}, "failedToLoad No fill"},
        {{Outcome::Fail, 0.5, "Network error", {}}, "failedToLoad Network error"},
    };
    double t = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set before the loads below, and one unit name serves all three kinds, so a single
        // outcome covers them.
        sdk.setOutcome("unit", c.outcome);
        BannerAd banner = sdk.createBanner("unit", AdSize::SmartBanner, AdPosition::Top);
        banner.setHandlers(trace.ad("b"));
        InterstitialAd interstitial = sdk.createInterstitial("unit");
        interstitial.setHandlers(trace.ad("i"));
        RewardedVideoAd video = sdk.claimRewardedVideo();
        video.setHandlers(trace.video("r"));
        banner.load(testRequest());
        interstitial.load(testRequest());
        video.load(testRequest(), "unit");

        // The SDK lives through both rounds and its clock runs on, so the results are due at 0.5
        // and then at 1.0.
        t += 0.5;
        EXPECT_EQ(at(t), (Lines{"b " + c.line, "i " + c.line, "r " + c.line}));
        // Asking a banner with no ad to show must leave the overlay empty.
        banner.show();
        EXPECT_FALSE(interstitial.isLoaded());
        EXPECT_FALSE(video.isLoaded());
        EXPECT_FALSE(sdk.overlay().bannerVisible);
    }
}

// Real-time clocking raises events on the SDK's own thread, whenever it gets to them: pumps until
// `count` lines have arrived (or a generous while has passed).
Lines arrived(SimulatedAdSdk& sdk, Trace& trace, double seconds, std::size_t count) {
    // The time is set once; the loop then only waits for the other thread. With 500 tries and 10
    // ms sleeps it gives up after about 5 seconds and returns what it has, so a missing event
    // shows up as a failed comparison and not as a hang.
    sdk.advanceTo(seconds);
    Lines seen;
    for (int tries = 0; tries < 500 && seen.size() < count; ++tries) {
        sdk.pumpEvents();
        for (std::string& line : trace.take()) seen.push_back(std::move(line));
        if (seen.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return seen;
}

TEST(SimulatedAdSdk, HandlersRunOnThePumpingThreadInArrivalOrder) {
    Trace trace;
    // Written on the game thread and read after join(), so it needs no lock.
    std::thread::id gameThread;
    // The game loop runs on a thread of its own here, so handlers run on neither the SDK's thread
    // (real-time clocking raises from there) nor the thread that made the SDK.
    std::thread game([&] {
        gameThread = std::this_thread::get_id();
        SimulatedAdSdkOptions options;
        options.clock = SimulatedClock::RealTime;
        SimulatedAdSdk sdk(options);
        // Delays of 0.3, 0.1 and 0.2 seconds run against the order in which the ads are loaded, so
        // the expected lines prove sorting by due time.
        sdk.setOutcome("slow", {Outcome::Fill, 0.3, {}, {}});
        sdk.setOutcome("fast", {Outcome::Fail, 0.1, "boom", {}});
        sdk.setOutcome("mid", {Outcome::Fill, 0.2, {}, {}});
        BannerAd banner = sdk.createBanner("slow", AdSize::Banner, AdPosition::Top);
        InterstitialAd first = sdk.createInterstitial("fast");
        InterstitialAd second = sdk.createInterstitial("fast");
        RewardedVideoAd video = sdk.claimRewardedVideo();
        banner.setHandlers(trace.ad("b"));
        first.setHandlers(trace.ad("i1"));
        second.setHandlers(trace.ad("i2"));
        video.setHandlers(trace.video("r"));
        banner.load(testRequest());
        // Loaded before the first one on purpose: the tie at 0.1 must follow the order of the
        // loads, not of creation.
        second.load(testRequest());
        first.load(testRequest());
        video.load(testRequest(), "mid");

        // All four come due within one frame; same-time events keep the order of their calls.
        EXPECT_EQ(arrived(sdk, trace, 1.0, 4),
                  (Lines{"i2 failedToLoad boom", "i1 failedToLoad boom", "r loaded", "b loaded"}));
        video.show();
        EXPECT_EQ(arrived(sdk, trace, 1.0, 2), (Lines{"r opening", "r started"}));
    });
    game.join();
    // Four load results and two video events. The count also keeps the loop below from passing on
    // an empty list.
    ASSERT_EQ(trace.threads().size(), 6u);
    for (std::thread::id id : trace.threads()) EXPECT_EQ(id, gameThread);
}

// Destroys ads at four moments: before the result is due, after it is raised but not delivered,
// from another ad's handler during delivery, and by leaving the scope of the handle.
TEST_F(SimulatedAdSdkTest, DestroyedAdRaisesNoMoreEvents) {
    InterstitialAd early = sdk.createInterstitial("u");
    InterstitialAd queued = sdk.createInterstitial("u");
    InterstitialAd victim = sdk.createInterstitial("u");
    InterstitialAd killer = sdk.createInterstitial("u");
    early.setHandlers(trace.ad("early"));
    queued.setHandlers(trace.ad("queued"));
    victim.setHandlers(trace.ad("victim"));
    AdHandlers killerHandlers = trace.ad("killer");
    // Replaces just the loaded handler; the others still come from the Trace. It captures the
    // victim by reference, so the victim must outlive the delivery.
    killerHandlers.loaded = [&] {
        trace.add("killer loaded");
        victim.destroy();
    };
    killer.setHandlers(std::move(killerHandlers));
    // The killer loads before the victim, so with equal delays its event is delivered first and
    // can still silence the one behind it.
    for (InterstitialAd* ad : {&early, &queued, &killer, &victim}) ad->load(testRequest());

    early.destroy(); // before its result is due
    sdk.advanceTo(1.0);
    queued.destroy(); // raised, not yet delivered
    sdk.pumpEvents();
    // The victim's loaded event was already queued behind the killer's when the killer destroyed it.
    EXPECT_EQ(trace.take(), Lines{"killer loaded"});

    // A destroyed handle tests false, and calls on it do nothing.
    EXPECT_FALSE(victim);
    EXPECT_FALSE(victim.isLoaded());
    victim.load(testRequest());
    victim.show();
    {
        InterstitialAd dropped = sdk.createInterstitial("u");
        dropped.setHandlers(trace.ad("dropped"));
        dropped.load(testRequest());
    } // its owner went away before the load finished
    EXPECT_EQ(at(10.0), Lines{});
    // Four loads in the loop and one from the dropped ad. The load called on the destroyed victim
    // is not recorded.
    EXPECT_EQ(sdk.loads().size(), 5u);
}

TEST_F(SimulatedAdSdkTest, InterstitialOpensAtOnceAndClosesAfterItsDisplayTime) {
    InterstitialAd ad = sdk.createInterstitial("unit-i");
    ad.setHandlers(trace.ad("i"));
    ad.load(testRequest());
    ASSERT_EQ(at(1.0), Lines{"i loaded"});

    ad.show();
    // Showing uses up the loaded ad, so another show needs a new load.
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_TRUE(sdk.overlay().interstitialShowing) << "covers the game at once";
    EXPECT_EQ(sdk.overlay().interstitialUnit, "unit-i");
    // Opening is due now, but nothing is raised between advances: a frame's events follow from the
    // calls and times alone.
    EXPECT_EQ(sdk.pumpEvents(), 0u);
    EXPECT_EQ(at(1.0), Lines{"i opening"});
    // Shown at 1.0 with 5 seconds on screen, the ad is still open at 5.9 and closes at 6.0.
    EXPECT_EQ(at(5.9), Lines{});
    EXPECT_TRUE(sdk.overlay().interstitialShowing);
    EXPECT_EQ(at(6.0), Lines{"i closed"});
    EXPECT_FALSE(sdk.overlay().interstitialShowing);

    ad.show(); // spent: nothing happens
    EXPECT_EQ(at(20.0), Lines{});
}

// Letting go of the handle silences the handlers but does not take the ad off the screen: it still
// runs from 1.0 to 6.0.
TEST_F(SimulatedAdSdkTest, InterstitialLetGoWhileShowingStaysOnScreenUnheard) {
    {
        InterstitialAd ad = sdk.createInterstitial("unit-i");
        ad.setHandlers(trace.ad("i"));
        ad.load(testRequest());
        ASSERT_EQ(at(1.0), Lines{"i loaded"});
        ad.show();
    } // the stage ends and the map loads behind the ad
    EXPECT_EQ(at(3.0), Lines{});
    EXPECT_TRUE(sdk.overlay().interstitialShowing);
    EXPECT_EQ(at(6.0), Lines{});
    EXPECT_FALSE(sdk.overlay().interstitialShowing);
}

TEST_F(SimulatedAdSdkTest, HandlersThatOutliveTheirHandleHearTheAdOnScreenToItsClose) {
    for (bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped" : "left to close");
        // Both rounds share one SDK whose clock has reached 20 after the first, so the second
        // works from 100. Its ad loads long before 101, but the 5 seconds count from the show,
        // which gives a close at 106.
        const double t0 = tapped ? 100.0 : 0.0;
        {
            InterstitialAd ad = sdk.createInterstitial("unit-i");
            AdHandlers handlers = trace.ad("i");
            // Without this flag the handlers fall silent with the handle, as in the test above.
            handlers.outliveHandle = true;
            ad.setHandlers(std::move(handlers));
            ad.load(testRequest());
            ASSERT_EQ(at(t0 + 1.0), Lines{"i loaded"});
            ad.show();
        } // the stage ends and the map loads behind the ad
        // The click comes before opening has been raised, yet opening must still be delivered
        // first.
        if (tapped) sdk.userClicksAd();
        EXPECT_EQ(at(t0 + 1.0), tapped ? (Lines{"i opening", "i leftApplication"}) : Lines{"i opening"});
        EXPECT_EQ(at(t0 + 6.0), Lines{"i closed"});
        EXPECT_FALSE(sdk.overlay().interstitialShowing);
        EXPECT_EQ(at(t0 + 20.0), Lines{}) << "gone once closed";
    }
    // An ad let go before it showed is dropped as before, outliving handlers or not.
    {
        InterstitialAd ad = sdk.createInterstitial("unit-i");
        AdHandlers handlers = trace.ad("j");
        handlers.outliveHandle = true;
        ad.setHandlers(std::move(handlers));
        ad.load(testRequest());
    }
    EXPECT_EQ(at(300.0), Lines{});
}

// Shown at 1.0 and 15 seconds long, the video has 6 seconds left at 10.0 and ends at 16.0. The
// reward comes before the close, within the same frame.
TEST_F(SimulatedAdSdkTest, RewardedVideoOpensStartsRewardsThenCloses) {
    RewardedVideoAd video = sdk.claimRewardedVideo();
    video.setHandlers(trace.video("r"));
    video.load(testRequest(), "unit-r");
    ASSERT_EQ(at(1.0), Lines{"r loaded"});
    ASSERT_TRUE(video.isLoaded());

    video.show();
    EXPECT_FALSE(video.isLoaded());
    EXPECT_EQ(at(1.0), (Lines{"r opening", "r started"}));
    EXPECT_EQ(at(10.0), Lines{});
    // A copy of the state at 10.0, so the three checks look at the same moment.
    const AdOverlay overlay = sdk.overlay();
    EXPECT_TRUE(overlay.rewardedShowing);
    EXPECT_EQ(overlay.rewardedUnit, "unit-r");
    EXPECT_DOUBLE_EQ(overlay.rewardedSecondsLeft, 6.0);
    EXPECT_EQ(at(16.0), (Lines{"r rewarded coins 100", "r closed"}));
    EXPECT_FALSE(sdk.overlay().rewardedShowing);
    EXPECT_EQ(sdk.loads().at(0).unitId, "unit-r");
    EXPECT_EQ(sdk.loads().at(0).kind, AdKind::RewardedVideo);
}

// The close at 3.0 comes well before the end at 16.0. Running on to 30.0 shows that the reward is
// dropped and not just late.
TEST_F(SimulatedAdSdkTest, RewardedVideoClosedEarlyGrantsNoReward) {
    RewardedVideoAd video = sdk.claimRewardedVideo();
    video.setHandlers(trace.video("r"));
    video.load(testRequest(), "unit-r");
    ASSERT_EQ(at(1.0), Lines{"r loaded"});
    video.show();
    EXPECT_EQ(at(3.0), (Lines{"r opening", "r started"}));
    sdk.userClosesAd();
    EXPECT_EQ(at(3.0), Lines{"r closed"});
    EXPECT_EQ(at(30.0), Lines{});
}

TEST_F(SimulatedAdSdkTest, RewardedVideoThatCannotShowSaysWhy) {
    // The last value is a message for showing: the load succeeds and only the show fails.
    sdk.setOutcome("broken", {Outcome::Fill, 1.0, {}, "Video codec unavailable"});
    RewardedVideoAd video = sdk.claimRewardedVideo();
    video.setHandlers(trace.video("r"));
    // Nothing is loaded yet. A video reports this through failedToShow, whereas an interstitial
    // with no ad ready stays silent.
    video.show();
    EXPECT_EQ(at(0.0), Lines{"r failedToShow Ad is not ready"});
    video.load(testRequest(), "broken");
    ASSERT_EQ(at(1.0), Lines{"r loaded"});
    video.show();
    EXPECT_EQ(at(1.0), Lines{"r failedToShow Video codec unavailable"});
    EXPECT_FALSE(sdk.overlay().rewardedShowing);
}

// The rewarded video has one holder at a time. A new claim drops the first holder's pending load,
// and its later show() raises nothing, not even failedToShow, and leaves the second holder's ad
// loaded.
TEST_F(SimulatedAdSdkTest, ANewClaimOfTheRewardedVideoSilencesTheOldOne) {
    RewardedVideoAd first = sdk.claimRewardedVideo();
    first.setHandlers(trace.video("first"));
    first.load(testRequest(), "unit-r");
    RewardedVideoAd second = sdk.claimRewardedVideo();
    second.setHandlers(trace.video("second"));
    second.load(testRequest(), "unit-r");
    EXPECT_EQ(at(1.0), Lines{"second loaded"});
    EXPECT_FALSE(first.isLoaded());
    first.show();
    EXPECT_EQ(at(2.0), Lines{});
    EXPECT_TRUE(second.isLoaded());
}

TEST_F(SimulatedAdSdkTest, BannerShowsOnceLoadedAndHidingKeepsIt) {
    sdk.initialize("app-id");
    BannerAd banner = sdk.createBanner("unit-b", AdSize::SmartBanner, AdPosition::Top);
    banner.setHandlers(trace.ad("b"));
    banner.show(); // before the load: harmless
    banner.load(testRequest());
    EXPECT_FALSE(sdk.overlay().bannerVisible);
    ASSERT_EQ(at(1.0), Lines{"b loaded"});
    AdOverlay overlay = sdk.overlay();
    EXPECT_TRUE(overlay.bannerVisible);
    EXPECT_EQ(overlay.bannerUnit, "unit-b");
    EXPECT_EQ(overlay.bannerSize, AdSize::SmartBanner);
    EXPECT_EQ(overlay.bannerPosition, AdPosition::Top);

    // Hiding keeps the loaded ad, so the next show needs no load and the record stays at one
    // entry.
    banner.hide();
    EXPECT_FALSE(sdk.overlay().bannerVisible);
    banner.show();
    EXPECT_TRUE(sdk.overlay().bannerVisible) << "shown again without a new load";
    EXPECT_EQ(sdk.loads().size(), 1u);

    sdk.userClicksAd();
    // A click on a banner gives the whole sequence within one frame, and the banner needs no
    // closing by the user.
    EXPECT_EQ(at(2.0), (Lines{"b opening", "b leftApplication", "b closed"}));
    banner.destroy();
    EXPECT_FALSE(sdk.overlay().bannerVisible);
    EXPECT_EQ(sdk.appId(), "app-id");
}

// A frame loop of a scripted run: every event and every overlay change, stamped with its frame.
std::string scriptedRun(SimulatedAdSdk& sdk, Trace& trace) {
    // Delays differ per unit; "i" has no outcome set and takes the default. Handlers for "i-fail"
    // write as "f", which keeps its lines apart from the other interstitial's.
    sdk.setOutcome("b", {Outcome::Fill, 0.7, {}, {}});
    sdk.setOutcome("i-fail", {Outcome::Fail, 0.7, "Timeout", {}});
    sdk.setOutcome("r", {Outcome::Fill, 1.3, {}, {}});
    std::ostringstream out;
    BannerAd banner = sdk.createBanner("b", AdSize::Banner, AdPosition::Top);
    banner.setHandlers(trace.ad("b"));
    banner.load(testRequest());
    InterstitialAd interstitial;
    RewardedVideoAd video;
    for (int frame = 0; frame < 900; ++frame) {
        // Time comes from the frame number and not from a real clock, so each run passes the same
        // values: 900 frames at 30 per second are 30 seconds.
        const double t = frame / 30.0;
        switch (frame) {
        case 10:
            interstitial = sdk.createInterstitial("i");
            interstitial.setHandlers(trace.ad("i"));
            interstitial.load(testRequest());
            break;
        case 21: {
            InterstitialAd failing = sdk.createInterstitial("i-fail");
            failing.setHandlers(trace.ad("f"));
            failing.load(testRequest());
            interstitial.show(); // still loading: ignored
            // Moving in the new ad lets go of the first one, still loading, so its result is never
            // heard.
            interstitial = std::move(failing);
            break;
        }
        case 40:
            video = sdk.claimRewardedVideo();
            video.setHandlers(trace.video("r"));
            video.load(testRequest(), "r");
            break;
        case 100: video.show(); break;
        case 200:
            interstitial = sdk.createInterstitial("i");
            interstitial.setHandlers(trace.ad("i"));
            interstitial.load(testRequest());
            break;
        // The video shown at frame 100 runs for 15 seconds, to about frame 549, so both ads are on
        // screen here. The click at 320 and the close at 330 go to the interstitial, and the video
        // still earns its reward.
        case 300: interstitial.show(); break;
        case 320: sdk.userClicksAd(); break;
        case 330: sdk.userClosesAd(); break;
        }
        // The banner is hidden at frames 0, 50, 100 and shown at 25, 75, 125, which switches it
        // every 25 frames.
        if (frame % 50 == 0) banner.hide();
        if (frame % 50 == 25) banner.show();
        sdk.advanceTo(t);
        sdk.pumpEvents();
        const AdOverlay o = sdk.overlay();
        // Each line starts with the frame, three flags of 0 or 1 for banner, interstitial and
        // video, and the seconds left.
        out << frame << ':' << o.bannerVisible << o.interstitialShowing << o.rewardedShowing << ' '
            << o.rewardedSecondsLeft;
        for (const std::string& line : trace.take()) out << " | " << line;
        out << '\n';
    }
    return out.str();
}

// Takes one run alone as the reference, then runs two SDKs at once on two threads, ten times over.
// State shared between SDKs, or a dependence on thread timing, would make a trace differ.
TEST(SimulatedAdSdk, SameScriptGivesTheSameTraceEveryRunAlsoWithTwoSdksSideBySide) {
    Trace referenceTrace;
    std::string reference;
    {
        SimulatedAdSdk sdk;
        reference = scriptedRun(sdk, referenceTrace);
    }
    // Equal traces prove little if they lack the events that matter, so the reference must hold a
    // reward, a failure and a click.
    EXPECT_NE(reference.find("r rewarded coins 100"), std::string::npos);
    EXPECT_NE(reference.find("f failedToLoad Timeout"), std::string::npos);
    EXPECT_NE(reference.find("i leftApplication"), std::string::npos);
    for (int run = 0; run < 10; ++run) {
        Trace traceA;
        Trace traceB;
        SimulatedAdSdk a;
        SimulatedAdSdk b;
        std::string runA;
        std::thread other([&] {
            runA = scriptedRun(a, traceA);
        });
        const std::string runB = scriptedRun(b, traceB);
        // The other thread writes its result until it ends, so the comparison has to wait for the
        // join.
        other.join();
        ASSERT_EQ(runA, reference) << "run " << run;
        ASSERT_EQ(runB, reference) << "run " << run;
    }
}

TEST(SimulatedAdSdk, RealTimeClockingDeliversWithoutBeingWaitedFor) {
    Trace trace;
    SimulatedAdSdkOptions options;
    options.clock = SimulatedClock::RealTime;
    SimulatedAdSdk sdk(options);
    InterstitialAd ad = sdk.createInterstitial("u");
    ad.setHandlers(trace.ad("i"));
    ad.load(testRequest());
    // Well past the 1 second load, but the event may not be queued yet when this returns, hence
    // the polling below.
    sdk.advanceTo(2.0);
    Lines seen;
    for (int tries = 0; tries < 500 && seen.empty(); ++tries) {
        sdk.pumpEvents();
        seen = trace.take();
        if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, Lines{"i loaded"});
}

} // namespace
} // namespace rd::ads
