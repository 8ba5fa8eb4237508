/*
 * Requests one interstitial from the ad SDK, reports its events to the log and shows it on demand.
 * RequestInterstitial creates the ad, attaches the handlers and only then starts the load;
 * ShowInterstitial later asks the same handle whether that load has finished. The event handlers
 * are static and take the log as an argument, so they touch nothing of the object that asked for
 * the ad.
 */
#include "game/ads/iklan_full_screen.hpp"

#include <string>

#include "game/ads/game_ad_request.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace rd {

ads::AdRequest IklanFullScreen::CreateAdRequest() const { return buildGameAdRequest(); }

void IklanFullScreen::RequestInterstitial() {
    ads::AdSdk* sdk = ads();
    if (!sdk) return;
    const std::string& unit = configValue(kUnitConfig);
    if (unit.empty()) {
        log().write("No interstitial: the ad configuration names no interstitial identifier");
        return;
    }
    // A repeated request destroys the ad still held before its handle is overwritten, so this
    // object holds one interstitial at a time.
    if (interstitial) interstitial.destroy();
    interstitial = sdk->createInterstitial(unit);
    // Handlers run on the game thread between frames. They reach only the engine's log, so they may
    // outlive this behaviour and report the ad that stays up after the stage has gone.
    Log* out = &log();
    interstitial.setHandlers(ads::AdHandlers{
        .loaded = [out] { HandleInterstitialLoaded(*out); },
        .failedToLoad = [out](std::string_view message) { HandleInterstitialFailedToLoad(*out, message); },
        .opening = [out] { HandleInterstitialOpened(*out); },
        .closed = [out] { HandleInterstitialClosed(*out); },
        .leftApplication = [out] { HandleInterstitialLeftApplication(*out); },
        .outliveHandle = true,
    });
    // Loading starts after the handlers are set, so the result has somewhere to go.
    interstitial.load(CreateAdRequest());
}

void IklanFullScreen::ShowInterstitial() {
    // The handle stays empty when there was no SDK or no configured identifier, so it is tested
    // before isLoaded.
    if (interstitial && interstitial.isLoaded()) interstitial.show();
    else log().write("Interstitial is not ready yet", LogLevel::Info);
}

void IklanFullScreen::HandleInterstitialLoaded(Log& log) { log.write("HandleInterstitialLoaded event received", LogLevel::Info); }

void IklanFullScreen::HandleInterstitialFailedToLoad(Log& log, std::string_view message) {
    log.write("HandleInterstitialFailedToLoad event received with message: " + std::string(message), LogLevel::Info);
}

void IklanFullScreen::HandleInterstitialOpened(Log& log) { log.write("HandleInterstitialOpened event received", LogLevel::Info); }
void IklanFullScreen::HandleInterstitialClosed(Log& log) { log.write("HandleInterstitialClosed event received", LogLevel::Info); }
void IklanFullScreen::HandleInterstitialLeftApplication(Log& log) {
    log.write("HandleInterstitialLeftApplication event received", LogLevel::Info);
}

} // namespace rd
