#pragma once
// SimulatedAdSdk: the advertising SDK without a network, for the hosts and tests.
//
// Loads fill, go unfilled or fail after a configured latency; an interstitial stays up for a set
// display time, a rewarded video for a set watch time, after which it grants its reward and closes.
// Time is the host's: advanceTo() moves it, and every event that has come due is raised into a queue
// that pumpEvents() empties on the game thread. Events due at the same moment keep the order of the
// calls that caused them.
//
// With deterministic clocking advanceTo() raises everything due by then itself, on the caller's thread,
// and nothing is raised between advances, so which events a frame sees follows from the calls and times
// alone. Real-time clocking raises events from the SDK's own thread as soon as it gets to them, the way
// a real SDK's callbacks arrive, and advanceTo() does not wait for it.
//
// The hosts draw overlay() over the game so the ads can be seen and played (userClosesAd, userClicksAd).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_request.hpp"
#include "platform/ads/ad_sdk.hpp"

namespace rd::ads {

enum class Outcome { Fill, NoFill, Fail };

/// How loads of one ad unit turn out.
struct SimulatedOutcome {
    Outcome outcome = Outcome::Fill;
    /// Host seconds from load() to its loaded or failed-to-load event.
    double latencySeconds = 1.0;
    /// The failed-to-load message of Outcome::Fail; Outcome::NoFill always reports kNoFillMessage.
    std::string failureMessage = "Internal error";
    /// Set: a rewarded video of this unit fails to show with this message instead of playing.
    std::optional<std::string> showFailureMessage;
};

enum class SimulatedClock { Deterministic, RealTime };

struct SimulatedAdSdkOptions {
    SimulatedClock clock = SimulatedClock::Deterministic;
    /// For every ad unit without an outcome of its own.
    SimulatedOutcome outcome;
    /// Host seconds an interstitial stays up unless the user closes it.
    double interstitialDisplaySeconds = 5.0;
    /// Host seconds a rewarded video plays before it grants the reward and closes.
    double rewardedWatchSeconds = 15.0;
    Reward reward{"coins", 100.0};
};

/// What the SDK has on screen now, for the hosts to draw.
struct AdOverlay {
    bool bannerVisible = false;
    std::string bannerUnit;
    AdSize bannerSize = AdSize::Banner;
    AdPosition bannerPosition = AdPosition::Top;
    bool interstitialShowing = false;
    std::string interstitialUnit;
    bool rewardedShowing = false;
    std::string rewardedUnit;
    /// Host seconds until the video showing grants its reward and closes; 0 when none shows.
    double rewardedSecondsLeft = 0;
};

enum class AdKind { Banner, Interstitial, RewardedVideo };

/// One load() as the SDK received it.
struct LoadRecord {
    AdKind kind;
    std::string unitId;
    AdRequest request;
    /// Host time of the call.
    double seconds;
};

class SimulatedAdSdk final : public AdSdk {
public:
    static constexpr std::string_view kNoFillMessage = "No fill";
    static constexpr std::string_view kNotReadyMessage = "Ad is not ready";

    explicit SimulatedAdSdk(SimulatedAdSdkOptions options = {});
    ~SimulatedAdSdk() override; ///< stops raising (and the real-time thread); events not yet pumped are dropped

    void initialize(std::string_view appId) override;
    void setPauseWhileFullScreenAd(bool pause) override;
    void advanceTo(double seconds) override;
    std::size_t pumpEvents() override;

    /// Sets how later loads of the ad unit turn out; loads in flight keep theirs. Game thread.
    void setOutcome(std::string unitId, SimulatedOutcome outcome);
    /// The user closes the full-screen ad on top: a video closed before its end grants no reward. Game thread.
    void userClosesAd();
    /// The user taps the ad on top (full-screen ad, else the visible banner) and leaves the app. Game thread.
    void userClicksAd();

    /// What is on screen at the host time of the last advanceTo().
    AdOverlay overlay() const;
    /// The newest kKeptLoads load()s, oldest first (a long game makes thousands).
    std::vector<LoadRecord> loads() const;
    static constexpr std::size_t kKeptLoads = 256;
    /// Every load() so far, counted.
    std::uint64_t loadCount() const;
    /// The app id given to initialize(), empty before.
    std::string appId() const;
    bool pausesWhileFullScreenAd() const;

protected:
    AdId newBanner(std::string_view unitId, AdSize size, AdPosition position) override;
    AdId newInterstitial(std::string_view unitId) override;
    AdId newRewardedVideoClaim() override;
    void setHandlers(AdId id, RewardedVideoHandlers handlers) override;
    void load(AdId id, const AdRequest& request) override;
    void loadRewardedVideo(AdId id, const AdRequest& request, std::string_view unitId) override;
    bool isLoaded(AdId id) const override;
    void show(AdId id) override;
    void hide(AdId id) override;
    void destroy(AdId id) override;
    void release(AdId id) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace rd::ads
