#pragma once
// IklanBanner: the banner placement. One banner for the whole run, at the top edge of the screen,
// requested when the scene that holds it first starts and then shown or hidden every frame by the
// index of the showing scene. Its object survives every scene load, so the scene that holds it is one
// loaded once per run.

#include <string_view>

#include "platform/ads/ad_request.hpp"
#include "platform/ads/ad_sdk.hpp"
#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class IklanBanner : public Behaviour {
public:
    static constexpr std::string_view kClassName = "IklanBanner";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<IklanBanner>& c);
    /// The configuration keys of the app identifier and the banner's ad unit identifier.
    static constexpr std::string_view kAppConfig = "ads.appId";
    static constexpr std::string_view kUnitConfig = "ads.bannerUnitId";

    /// Whether the banner shows on the screen at this scene index.
    static bool ShownAt(int sceneIndex);

    void onCreate() override { keepAlive(); }
    void onStart() override;
    void onUpdate() override;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string_view message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

private:
    void RequestBanner();
    ads::AdRequest CreateAdRequest() const;

    /// The current banner; none until the first request.
    ads::BannerAd bannerView;
};

} // namespace rd
