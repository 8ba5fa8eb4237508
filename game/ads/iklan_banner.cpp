/*
 * Keeps one ad banner for the whole run and shows it only in scenes whose table row asks for it.
 * Start-up checks for an ad service and two configured identifiers, initializes the service, then
 * creates the banner and starts its load. Each update sets the visibility from the active scene,
 * while the ad events are only logged.
 */
#include "game/ads/iklan_banner.hpp"

#include <string>

#include "game/ads/game_ad_request.hpp"
#include "game/scene_table.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void IklanBanner::describe(ClassBuilder<IklanBanner>& c) { c.keepsAlive(); }

// An index without a table row counts as a scene without a banner.
bool IklanBanner::ShownAt(int sceneIndex) {
    const scene_table::Row* row = scene_table::rowAt(sceneIndex);
    return row && row->banner;
}

ads::AdRequest IklanBanner::CreateAdRequest() const { return buildGameAdRequest(); }

void IklanBanner::onStart() {
    ads::AdSdk* sdk = ads();
    if (!sdk) return;
    const std::string& appId = configValue(kAppConfig);
    if (appId.empty() || configValue(kUnitConfig).empty()) {
        // The configuration already said what is missing; a banner without identifiers cannot load.
        log().write("No banner: the ad configuration names no app or banner identifier");
        return;
    }
    sdk->setPauseWhileFullScreenAd(true);
    sdk->initialize(appId);
    RequestBanner();
}

void IklanBanner::RequestBanner() {
    // Without this, a second request would replace the handle while the earlier banner had not
    // been destroyed.
    if (bannerView) bannerView.destroy();
    bannerView = ads()->createBanner(configValue(kUnitConfig), ads::AdSize::Banner, ads::AdPosition::Top);
    // Handlers run on the game thread between frames; this behaviour lives as long as the run.
    bannerView.setHandlers(ads::AdHandlers{
        .loaded = [this] { HandleAdLoaded(); },
        .failedToLoad = [this](std::string_view message) { HandleAdFailedToLoad(message); },
        .opening = [this] { HandleAdOpened(); },
        .closed = [this] { HandleAdClosed(); },
        .leftApplication = [this] { HandleAdLeftApplication(); },
    });
    // Loading comes last so that the handlers are already in place when its result arrives.
    bannerView.load(CreateAdRequest());
}

// Visibility is set again on each update instead of on scene changes, so a new active scene takes
// effect at the next update.
void IklanBanner::onUpdate() {
    if (ShownAt(scenes().activeIndex())) bannerView.show();
    else bannerView.hide();
}

void IklanBanner::HandleAdLoaded() { log().write("HandleAdLoaded event received", LogLevel::Info); }

void IklanBanner::HandleAdFailedToLoad(std::string_view message) {
    log().write("HandleFailedToReceiveAd event received with message: " + std::string(message), LogLevel::Info);
}

void IklanBanner::HandleAdOpened() { log().write("HandleAdOpened event received", LogLevel::Info); }
void IklanBanner::HandleAdClosed() { log().write("HandleAdClosed event received", LogLevel::Info); }
void IklanBanner::HandleAdLeftApplication() { log().write("HandleAdLeftApplication event received", LogLevel::Info); }

} // namespace rd
