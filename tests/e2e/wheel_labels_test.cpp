// The real reward wheel labels its segments with what they pay: every label reads its segment's prize
// from the wheel's own table, follows the segment round as the wheel turns, and the label that stops
// under the needle names the prize the panel then shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/widgets.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

TEST(WheelLabels, TheLabelUnderTheNeedleNamesThePrizePaid) {
    std::set<std::string> paid;
    for (float pixels : {23.0f, 31.0f, 37.0f, 44.0f, 52.0f, 61.0f}) {
        SCOPED_TRACE(std::to_string(pixels) + " px flick");
        test::RealGame g;
        g.start("Bonus", 200); // the wheel takes a flick once its intro is over
        EXPECT_EQ(g.text("PrizeLabel2"), "+50") << "green";
        EXPECT_EQ(g.text("PrizeLabel5"), "+10\nGOLD");
        g.host->core().router().scriptTouchBegin();
        g.host->step();
        g.host->core().router().scriptTouchMove({pixels, 0});
        g.host->step();
        g.host->core().router().scriptTouchEnd();
        ASSERT_TRUE(g.runUntilShowing("ObjPanelReward", 1200));
        g.host->step();
        // The label straight under the needle: the one whose segment's direction from the hub is nearest
        // the needle's (the segments' volumes overlap a little at their edges, where either may pay, so a
        // stop that close to an edge proves nothing and is passed over).
        const glm::vec3 hub = g.find("Wheel")->transform().position();
        const glm::vec3 up = glm::normalize(g.find("Jarum")->transform().position() - hub);
        std::vector<std::pair<float, std::string>> byAngle;
        for (int n = 1; n <= 10; ++n) {
            Object* label = g.find("PrizeLabel" + std::to_string(n));
            glm::vec3 d = label->transform().position() - hub;
            d.x = 0;
            byAngle.emplace_back(std::acos(std::clamp(glm::dot(glm::normalize(d), up), -1.0f, 1.0f)), label->component<Text>()->text());
        }
        std::sort(byAngle.begin(), byAngle.end());
        if (byAngle[1].first - byAngle[0].first < glm::radians(12.0f)) continue;
        const std::string& under = byAngle[0].second;
        EXPECT_EQ(under.substr(0, under.find('\n')), g.text("RewardIU"));
        EXPECT_EQ(under.find("GOLD") != std::string::npos, g.text("ColorIU") == "Gold");
        paid.insert(g.text("ColorIU"));
    }
    EXPECT_GE(paid.size(), 2u) << "the flicks should stop on different prizes";
}

} // namespace
} // namespace rd
