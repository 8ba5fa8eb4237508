#pragma once
// AdSdk: the advertising SDK as the ad placements see it, and the handles through which they hold ads.
//
// Every call is made on the game thread and returns at once; results arrive later as events. An SDK
// may raise its events on a thread of its own, but handlers run only inside pumpEvents(), which the
// engine calls on the game thread between frames, so handlers may touch scene objects freely.
//
// A handle owns its ad. destroy() removes the ad at once. Letting the handle go (its owner ended with
// its scene) stops the ad's events, but a full-screen ad already on screen runs its course, so a scene
// can load behind an interstitial; handlers marked outliveHandle go on hearing such an ad until it
// closes. Calls through a handle whose ad is gone are ignored.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ads/ad_request.hpp"

namespace rd::ads {

/// Names one ad within one SDK; never reused, 0 names none.
using AdId = std::uint64_t;

enum class AdSize {
    Banner,      ///< the standard 320 x 50 banner
    SmartBanner, ///< the full screen width, height by screen size
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct Reward {
    std::string type;
    double amount = 0;

    bool operator==(const Reward&) const = default;
};

/// Handlers of a banner or an interstitial. An empty handler ignores its event; messages are transient.
struct AdHandlers {
    std::function<void()> loaded;
    std::function<void(std::string_view message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
    /// Set: an ad let go while on screen still runs these until it closes, so they must refer to
    /// nothing that ends with the handle's owner.
    bool outliveHandle = false;
};

/// Handlers of the rewarded video. An empty handler ignores its event; messages are transient.
struct RewardedVideoHandlers {
    std::function<void()> loaded;
    std::function<void(std::string_view message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(std::string_view message)> failedToShow;
    std::function<void(const Reward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
    /// As AdHandlers::outliveHandle.
    bool outliveHandle = false;
};

class AdSdk;

/// Owns one ad of an SDK; move-only. The SDK must outlive every handle it gave out.
class AdHandle {
public:
    AdHandle() = default;
    AdHandle(AdHandle&& other) noexcept;
    AdHandle& operator=(AdHandle&& other) noexcept;
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;
    ~AdHandle(); ///< lets the ad go: its events stop, a full-screen ad on screen finishes (see outliveHandle)

    /// True from creation until destroy() through this handle.
    explicit operator bool() const { return m_id != 0; }
    /// The ad's id within its SDK, 0 for none.
    AdId id() const { return m_id; }

protected:
    AdHandle(AdSdk* sdk, AdId id) : m_sdk(sdk), m_id(id) {}
    void destroyAd();

    AdSdk* m_sdk = nullptr;
    AdId m_id = 0;
};

class BannerAd : public AdHandle {
public:
    BannerAd() = default;
    /// Replaces the handlers; attach them before load(). They run on the game thread in pumpEvents().
    void setHandlers(AdHandlers handlers);
    /// Starts a load and returns at once; the result arrives as loaded or failedToLoad.
    void load(const AdRequest& request);
    /// Shows the banner when it has loaded; may be called every frame, also before it has loaded.
    void show();
    /// Hides the banner and keeps it loaded for a later show().
    void hide();
    /// Removes the banner at once; its events stop and the handle holds none.
    void destroy() { destroyAd(); }

private:
    friend class AdSdk;
    BannerAd(AdSdk* sdk, AdId id) : AdHandle(sdk, id) {}
};

class InterstitialAd : public AdHandle {
public:
    InterstitialAd() = default;
    /// Replaces the handlers; attach them before load(). They run on the game thread in pumpEvents().
    void setHandlers(AdHandlers handlers);
    /// Starts a load and returns at once; the result arrives as loaded or failedToLoad.
    void load(const AdRequest& request);
    /// True from the loaded event until show().
    bool isLoaded() const;
    /// Covers the game with the loaded ad and returns at once; ignored when not loaded.
    void show();
    /// Removes the interstitial at once, also from the screen; its events stop and the handle holds none.
    void destroy() { destroyAd(); }

private:
    friend class AdSdk;
    InterstitialAd(AdSdk* sdk, AdId id) : AdHandle(sdk, id) {}
};

class RewardedVideoAd : public AdHandle {
public:
    RewardedVideoAd() = default;
    /// Replaces the handlers; attach them before load(). They run on the game thread in pumpEvents().
    void setHandlers(RewardedVideoHandlers handlers);
    /// Starts loading a video of the ad unit and returns at once; the result arrives as loaded or failedToLoad.
    void load(const AdRequest& request, std::string_view unitId);
    /// True from the loaded event until show().
    bool isLoaded() const;
    /// Covers the game with the loaded video and returns at once; when it cannot, failedToShow follows.
    void show();

private:
    friend class AdSdk;
    RewardedVideoAd(AdSdk* sdk, AdId id) : AdHandle(sdk, id) {}
};

class AdSdk {
public:
    AdSdk() = default;
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;
    virtual ~AdSdk() = default;

    /// Starts the SDK for the app; returns at once and its completion is not reported. Game thread.
    virtual void initialize(std::string_view appId) = 0;
    /// Whether the app pauses while a full-screen ad covers it; only some platforms honour it. Game thread.
    virtual void setPauseWhileFullScreenAd(bool pause) = 0;

    /// A new banner, not loaded; nothing shows before it has loaded. Game thread.
    BannerAd createBanner(std::string_view unitId, AdSize size, AdPosition position) {
        return BannerAd(this, newBanner(unitId, size, position));
    }
    /// A new interstitial, not loaded. Game thread.
    InterstitialAd createInterstitial(std::string_view unitId) {
        return InterstitialAd(this, newInterstitial(unitId));
    }
    /// The SDK's single rewarded video under a new handle, not loaded; an earlier handle is let go. Game thread.
    RewardedVideoAd claimRewardedVideo() { return RewardedVideoAd(this, newRewardedVideoClaim()); }

    /// Engine only, between frames: the host's time in seconds since start, never decreasing.
    virtual void advanceTo(double seconds) = 0;
    /// Engine only, between frames: runs the handlers of the events raised so far, in arrival order, on
    /// the calling thread; returns how many events reached a live ad.
    virtual std::size_t pumpEvents() = 0;

protected:
    friend class AdHandle;
    friend class BannerAd;
    friend class InterstitialAd;
    friend class RewardedVideoAd;

    virtual AdId newBanner(std::string_view unitId, AdSize size, AdPosition position) = 0;
    virtual AdId newInterstitial(std::string_view unitId) = 0;
    virtual AdId newRewardedVideoClaim() = 0;
    // Banners and interstitials keep their handlers here too; they never raise the rewarded-only events.
    virtual void setHandlers(AdId id, RewardedVideoHandlers handlers) = 0;
    virtual void load(AdId id, const AdRequest& request) = 0;
    virtual void loadRewardedVideo(AdId id, const AdRequest& request, std::string_view unitId) = 0;
    virtual bool isLoaded(AdId id) const = 0;
    virtual void show(AdId id) = 0;
    virtual void hide(AdId id) = 0;
    virtual void destroy(AdId id) = 0;
    virtual void release(AdId id) = 0;
};

} // namespace rd::ads
