#pragma once
// Where the simulated SDK's ads sit on a screen: the banner strip where the SDK puts it, and a
// full-screen interstitial or rewarded video with its close button and click-through. Plain data, so a
// host can send a press to what was drawn (or, without a screen, to what would be), and the painter
// draws from the same boxes.

#include <glm/glm.hpp>

#include "platform/ads/simulated_ad_sdk.hpp"

namespace rd::ads {

struct AdBox {
    glm::vec2 min{0.0f}, max{0.0f}; ///< window pixels, y down
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

struct AdLayout {
    bool banner = false;
    AdBox bannerBox;
    bool fullScreen = false;  ///< an interstitial or a video covers the game and takes every click
    bool rewarded = false;
    AdBox close;              ///< the full-screen ad's close button
    AdBox learnMore;          ///< the interstitial's click-through
    AdBox card;               ///< the full-screen ad's picture
};

/// Where the ads on screen go in a window of `window` pixels.
AdLayout layoutAds(const AdOverlay& overlay, glm::vec2 window);
/// A density-independent pixel in window pixels, as phones size their ads: a 360 dp wide phone.
float overlayDp(glm::vec2 window);

} // namespace rd::ads
