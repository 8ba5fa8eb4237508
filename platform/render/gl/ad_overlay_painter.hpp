#pragma once
// The simulated advertising SDK's ads drawn over the game, so their flows can be seen and played: the
// banner strip where the SDK puts it, a full-screen interstitial with a close button and a "Learn more"
// button, and a rewarded video with its countdown and a close button, where ads::layoutAds puts them.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/ads/ad_overlay_layout.hpp"

namespace rd::gl {

class UiPainter;

/// Draws them; `seconds` animates the video, `bannerLine` is the banner's line (the host's words).
void paintAds(UiPainter& painter, const ads::AdOverlay& overlay, const ads::AdLayout& layout, glm::vec2 window, double seconds,
              std::string_view bannerLine);

} // namespace rd::gl
