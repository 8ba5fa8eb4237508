#include "game/ads/iklan_full_screen.hpp"

#include <string>

#include "game/ads/game_ad_request.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace rd {

ads::AdRequest IklanFullScreen::CreateAdRequest() const { return buildGameAdRequest(); }

void IklanFullScreen::RequestInterstitial() {
    ads::AdSdk* sdk = engine().ads();
    if (!sdk) return;
    if (interstitial) interstitial.destroy();
    interstitial = sdk->createInterstitial(engine().setting(kUnitSetting));
    // Handlers run on the game thread between frames; this behaviour outlives its ad, which it owns.
    interstitial.setHandlers(ads::AdHandlers{
        [this] { HandleInterstitialLoaded(); },
        [this](std::string_view message) { HandleInterstitialFailedToLoad(message); },
        [this] { HandleInterstitialOpened(); },
        [this] { HandleInterstitialClosed(); },
        [this] { HandleInterstitialLeftApplication(); },
    });
    interstitial.load(CreateAdRequest());
}

void IklanFullScreen::ShowInterstitial() {
    if (interstitial && interstitial.isLoaded()) interstitial.show();
    else log().write("Interstitial is not ready yet");
}

void IklanFullScreen::HandleInterstitialLoaded() { log().write("HandleInterstitialLoaded event received"); }

void IklanFullScreen::HandleInterstitialFailedToLoad(std::string_view message) {
    log().write("HandleInterstitialFailedToLoad event received with message: " + std::string(message));
}

void IklanFullScreen::HandleInterstitialOpened() { log().write("HandleInterstitialOpened event received"); }
void IklanFullScreen::HandleInterstitialClosed() { log().write("HandleInterstitialClosed event received"); }
void IklanFullScreen::HandleInterstitialLeftApplication() {
    log().write("HandleInterstitialLeftApplication event received");
}

} // namespace rd
