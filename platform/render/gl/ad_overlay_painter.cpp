/*
 * Draws the advertising overlay on top of the interface as a stack of rectangles, sprites and
 * texts, where whatever is painted later covers what came before. Where things go and which ad
 * shows come from the layout; the overlay supplies only unit names and the seconds left, so both
 * must describe the same frame. The banner comes first, then, if a full-screen ad is up, a veil,
 * its card and the close button. FramePainter::draw calls it between the painter's begin() and
 * end(), after the interface and before the toast.
 */
#include "platform/render/gl/ad_overlay_painter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/gl/ui_painter.hpp"

namespace rd::gl {

void paintAds(UiPainter& p, const ads::AdOverlay& o, const ads::AdLayout& l, glm::vec2 window, double seconds,
              std::string_view bannerLine) {
    const float dp = ads::overlayDp(window);
    if (l.banner) {
        const ads::AdBox& b = l.bannerBox;
        const float h = b.max.y - b.min.y;
        p.rect(b.min, b.max, {0.10f, 0.14f, 0.22f, 0.97f});
        // Window y runs down, so max.y is the bottom edge and this line fills the strip's lowest 2
        // dp.
        p.rect({b.min.x, b.max.y - 2 * dp}, b.max, {1.0f, 0.78f, 0.18f, 1.0f});
        // The badge takes the middle half of the strip's height and is 0.8 of that height wide: in
        // a strip 50 px high it is 40 by 25 px.
        const glm::vec2 badge0(b.min.x + 8 * dp, b.min.y + h * 0.25f), badge1(badge0.x + h * 0.8f, b.max.y - h * 0.25f);
        p.sprite("button", badge0, badge1, {1.0f, 0.80f, 0.2f, 1.0f}, {}, dp * 0.3f);
        p.text("AD", h * 0.3f, true, badge0, badge1, TextAlign::Center, {0.15f, 0.1f, 0.0f, 1.0f}, false);
        // This box and the unit name's below overlap between 0.5h and 0.62h, but their middles lie
        // at 0.31h and 0.75h, which keeps single centred lines apart.
        p.text(bannerLine, h * 0.34f, true, {badge1.x + 10 * dp, b.min.y}, {b.max.x - 8 * dp, b.min.y + h * 0.62f},
               TextAlign::Left, {1, 1, 1, 1}, false);
        p.text(o.bannerUnit.empty() ? "simulated ad" : o.bannerUnit, h * 0.22f, false, {badge1.x + 10 * dp, b.min.y + h * 0.5f},
               {b.max.x - 8 * dp, b.max.y}, TextAlign::Left, {0.7f, 0.78f, 0.9f, 1.0f}, false);
    }
    if (!l.fullScreen) return;
    // The veil covers the whole window, so a banner painted above is dimmed along with the game.
    p.rect({0, 0}, window, {0.04f, 0.07f, 0.12f, 0.94f});
    const ads::AdBox& c = l.card;
    const glm::vec2 size = c.max - c.min;
    if (l.rewarded) {
        // A stand-in for the video: drifting bands of colour.
        p.rect(c.min, c.max, {0.12f, 0.2f, 0.35f, 1.0f});
        for (int i = 0; i < 6; ++i) {
            // Six bands start a sixth of the card apart, move right at 60 dp a second and wrap at
            // the card's width. On a card 600 px wide with dp 1, band 4 after 5 seconds is at 300
            // + 400 = 700, which wraps to 100.
            const float x = std::fmod(static_cast<float>(seconds) * 60.0f * dp + i * size.x / 6.0f, size.x);
            // A band is a twelfth of the card wide; std::min cuts it at the right edge so that it
            // does not run out over the veil.
            p.rect({c.min.x + x, c.min.y}, {std::min(c.max.x, c.min.x + x + size.x / 12), c.max.y},
                   {0.25f + 0.1f * i, 0.45f, 0.9f - 0.08f * i, 0.35f});
        }
        p.sprite("star_on", {c.min.x + size.x * 0.4f, c.min.y + size.y * 0.18f}, {c.min.x + size.x * 0.6f, c.min.y + size.y * 0.48f},
                 {1, 1, 1, 1});
        p.text("Rewarded video", size.y * 0.1f, true, {c.min.x, c.min.y + size.y * 0.5f}, {c.max.x, c.min.y + size.y * 0.66f},
               TextAlign::Center, {1, 1, 1, 1}, true);
        // Rounded up, so 0.2 seconds left still reads "Reward in 1 s" and "Reward earned" waits
        // until nothing is left.
        const int left = static_cast<int>(std::ceil(o.rewardedSecondsLeft));
        const std::string count = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
        p.text(count, size.y * 0.075f, false, {c.min.x, c.min.y + size.y * 0.68f}, {c.max.x, c.min.y + size.y * 0.8f},
               TextAlign::Center, {1.0f, 0.85f, 0.3f, 1.0f}, true);
        p.text("Closing now gives no reward", size.y * 0.05f, false, {c.min.x, c.min.y + size.y * 0.82f},
               {c.max.x, c.min.y + size.y * 0.92f}, TextAlign::Center, {0.75f, 0.8f, 0.9f, 1.0f}, false);
    } else {
        p.sprite("panel", c.min, c.max, {1, 1, 1, 1}, {}, dp * 0.6f);
        p.sprite("ring_gold", {c.min.x + size.x * 0.38f, c.min.y + size.y * 0.08f},
                 {c.min.x + size.x * 0.62f, c.min.y + size.y * 0.38f}, {1, 1, 1, 1});
        p.text("Test interstitial", size.y * 0.1f, true, {c.min.x, c.min.y + size.y * 0.4f}, {c.max.x, c.min.y + size.y * 0.55f},
               TextAlign::Center, {0.1f, 0.16f, 0.28f, 1.0f}, false);
        p.text(o.interstitialUnit.empty() ? "simulated ad" : o.interstitialUnit, size.y * 0.05f, false,
               {c.min.x, c.min.y + size.y * 0.56f}, {c.max.x, c.min.y + size.y * 0.64f}, TextAlign::Center,
               {0.4f, 0.45f, 0.55f, 1.0f}, false);
        p.sprite("button", l.learnMore.min, l.learnMore.max, {0.24f, 0.56f, 1.0f, 1.0f}, {}, dp * 0.5f);
        p.text("Learn more", (l.learnMore.max.y - l.learnMore.min.y) * 0.42f, true, l.learnMore.min, l.learnMore.max,
               TextAlign::Center, {1, 1, 1, 1}, false);
    }
    // Painted last and for both kinds of full-screen ad, so the card's artwork cannot cover it.
    p.sprite("close", l.close.min, l.close.max, {1, 1, 1, 1});
}

} // namespace rd::gl
