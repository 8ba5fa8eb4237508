#pragma once
// IklanFullScreen: the interstitial placement. Loads a full-screen ad when its stage starts; the stage
// shows it when the stage is lost, just before the game returns to the map. The ad stays up over the
// map, so its handlers write only to the game's log, which outlives the stage, and go on hearing it.

#include <string_view>

#include "platform/ads/ad_request.hpp"
#include "platform/ads/ad_sdk.hpp"
#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class IklanFullScreen : public Behaviour {
public:
    static constexpr std::string_view kClassName = "IklanFullScreen";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<IklanFullScreen>&) {}
    /// The configuration key of the interstitial's ad unit identifier.
    static constexpr std::string_view kUnitConfig = "ads.interstitialUnitId";

    void onStart() override { RequestInterstitial(); }
    /// Shows the ad when it has loaded; otherwise says so in the log. Returns at once either way.
    void ShowInterstitial();

    static void HandleInterstitialLoaded(Log& log);
    static void HandleInterstitialFailedToLoad(Log& log, std::string_view message);
    static void HandleInterstitialOpened(Log& log);
    static void HandleInterstitialClosed(Log& log);
    static void HandleInterstitialLeftApplication(Log& log);

private:
    void RequestInterstitial();
    ads::AdRequest CreateAdRequest() const;

    ads::InterstitialAd interstitial;
};

} // namespace rd
