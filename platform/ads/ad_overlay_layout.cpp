/*
 * Computes the boxes of the visible ads from the overlay's state and the window size alone, so
 * equal input gives equal boxes. Sizes are set in dp and scaled to pixels; what is not showing
 * keeps its default, empty box.
 */
#include "platform/ads/ad_overlay_layout.hpp"

#include <algorithm>

namespace rd::ads {

// A 720 x 1280 window gives 2; one with a short side under 360 stays at 1, so ads never shrink
// below their dp size.
float overlayDp(glm::vec2 window) { return std::max(1.0f, std::min(window.x, window.y) / 360.0f); }

AdLayout layoutAds(const AdOverlay& o, glm::vec2 window) {
    AdLayout l;
    const float dp = overlayDp(window);
    if (o.bannerVisible) {
        glm::vec2 size(320 * dp, 50 * dp);
        if (o.bannerSize == AdSize::SmartBanner) {
            const float tall = window.y / dp;
            // In a 720 x 1280 window dp is 2 and tall is 640, so the strip is 50 dp, or 100
            // pixels, high.
            size = {window.x, (tall <= 400 ? 32 : tall <= 720 ? 50 : 90) * dp};
        }
        // Must come before the placing below: in a 300 pixel window the 320 wide banner is cut to
        // 300 and starts at 0, not at -10.
        size.x = std::min(size.x, window.x);
        glm::vec2 at((window.x - size.x) / 2, 0);
        switch (o.bannerPosition) {
        case AdPosition::Top: break;
        case AdPosition::Bottom: at.y = window.y - size.y; break;
        case AdPosition::TopLeft: at.x = 0; break;
        case AdPosition::TopRight: at.x = window.x - size.x; break;
        case AdPosition::BottomLeft: at = {0, window.y - size.y}; break;
        case AdPosition::BottomRight: at = {window.x - size.x, window.y - size.y}; break;
        case AdPosition::Center: at.y = (window.y - size.y) / 2; break;
        }
        l.banner = true;
        l.bannerBox = {at, at + size};
    }
    if (o.interstitialShowing || o.rewardedShowing) {
        l.fullScreen = true;
        // If both flags are set, the layout counts as an interstitial.
        l.rewarded = o.rewardedShowing && !o.interstitialShowing;
        const float s = 40 * dp, m = 12 * dp;
        l.close = {{window.x - m - s, m}, {window.x - m, m + s}};
        const glm::vec2 card(std::min(window.x * 0.82f, 560 * dp), std::min(window.y * 0.72f, 420 * dp));
        const glm::vec2 c = window * 0.5f;
        l.card = {c - card * 0.5f, c + card * 0.5f};
        const glm::vec2 button(std::min(card.x * 0.6f, 220 * dp), std::min(card.y * 0.16f, 48 * dp));
        l.learnMore = {{c.x - button.x / 2, l.card.max.y - button.y - 18 * dp}, {c.x + button.x / 2, l.card.max.y - 18 * dp}};
    }
    return l;
}

} // namespace rd::ads
