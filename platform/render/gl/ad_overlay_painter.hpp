#pragma once
// The simulated advertising SDK's ads drawn over the game, so their flows can be seen and played: the
// banner strip where the SDK puts it, a full-screen interstitial with a close button and a "Learn more"
// button, and a rewarded video with its countdown and a close button. The layout is plain data so the
// host can test a click against what was drawn.

#include <glm/glm.hpp>

#include "platform/ads/simulated_ad_sdk.hpp"

namespace rd::gl {

class UiPainter;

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
AdLayout layoutAds(const ads::AdOverlay& overlay, glm::vec2 window);
/// Draws them; `seconds` animates the video.
void paintAds(UiPainter& painter, const ads::AdOverlay& overlay, const AdLayout& layout, glm::vec2 window, double seconds);

} // namespace rd::gl
