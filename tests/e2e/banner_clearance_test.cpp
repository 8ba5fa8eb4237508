// On every screen where the banner shows, nothing the player must read or press sits under the banner
// strip: no text and no button meets it, in a wide window and on a phone on its side, as the screen
// opens and once its intro has run.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/sim_lib/game_data.hpp"
#include "platform/ads/ad_overlay_layout.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {
namespace {

/// The scene indices that show the banner.
bool bannerShows(int index) { return index == 1 || index == 2 || (index >= 4 && index <= 29); }

bool overlaps(const UiNode& n, const ads::AdBox& b) {
    return n.min.x < b.max.x && n.max.x > b.min.x && n.min.y < b.max.y && n.max.y > b.min.y;
}

/// What of the showing scene meets the banner strip in a window of `window` pixels, one line each.
std::string underTheBanner(Engine& engine, glm::vec2 window) {
    ads::AdOverlay overlay;
    overlay.bannerVisible = true;
    const ads::AdBox banner = ads::layoutAds(overlay, window).bannerBox;
    std::ostringstream found;
    const UiLayout layout = UiLayout::build(engine, window);
    for (const UiNode& n : layout.nodes()) {
        const bool readable = n.text && !n.text->text().empty();
        if ((readable || n.button) && overlaps(n, banner))
            found << "  " << n.object->name() << (readable ? " \"" + n.text->text() + "\"" : " (button)") << " at "
                  << window.x << "x" << window.y << "\n";
    }
    return found.str();
}

TEST(BannerClearance, NothingToReadOrPressSitsUnderTheBannerOnAnyScreenThatShowsIt) {
    GameData data;
    std::string error;
    ASSERT_TRUE(data.load(GameData::builtInFolder(), error)) << error;
    const std::vector<glm::vec2> windows = {{1280, 720}, {844, 390}, {2560, 1080}};
    const std::vector<std::string>& names = data.sceneList();
    int checked = 0;
    for (int index = 0; index < static_cast<int>(names.size()); ++index) {
        if (!bannerShows(index)) continue;
        HeadlessOptions o;
        o.date = LocalDate{2026, 3, 15};
        HeadlessHost host(o, data.scenes(), data.sceneList());
        data.configure(host.engine());
        ASSERT_TRUE(host.start(names[index])) << names[index];
        for (int frame = 0; frame < 4 * 60; ++frame) {
            if (host.engine().scenes().activeName() != names[index]) break; // a screen that moves on at once
            if (frame == 1 || frame == 4 * 60 - 1) {
                for (glm::vec2 w : windows) EXPECT_EQ(underTheBanner(host.engine(), w), "") << names[index] << " frame " << frame;
            }
            host.step();
        }
        ++checked;
    }
    EXPECT_EQ(checked, 28) << "the banner shows on indices 1, 2 and 4 to 29";
}

} // namespace
} // namespace rd
