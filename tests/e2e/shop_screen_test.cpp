// The real shop says what it holds: each tile its price, "OWNED" or "WEARING"; the buy button drawn
// disabled while the bank cannot pay, yet pressed it still shows the notice; the use button reading
// "WEARING" for the skin already worn.

#include <gtest/gtest.h>

#include "game/progress/keys.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

TEST(ShopScreen, TilesAndButtonsSayWhatTheSkinIsAndWhatTheBankCanDo) {
    test::RealGame g;
    g.store().WriteInt(keys::RingSaveOld, 1000);
    g.store().WriteInt(keys::skinKey(5), 1);
    g.store().WriteInt(keys::USESkin, 5);
    g.start("Shop", 3);
    EXPECT_EQ(g.text("IconTag1"), "OWNED");
    EXPECT_EQ(g.text("IconTag2"), "1000");
    EXPECT_EQ(g.text("IconTag5"), "WEARING");
    EXPECT_EQ(g.text("IconTag12"), "10000");

    const auto buyColour = [&] { return g.find("BuyButton")->component<Image>()->color; };
    g.tap("Icon6", 2); // 250: the bank pays
    ASSERT_TRUE(g.showing("BuyButton"));
    const glm::vec4 usable = buyColour();
    g.tap("Icon2", 2); // 1000: a bank equal to the price cannot pay
    EXPECT_NE(buyColour(), usable) << "the buy button looks as usable as when the bank can pay";
    g.tap("BuyButton", 1);
    EXPECT_TRUE(g.showing("NotEnogh")) << "pressing the disabled-looking button still tells why";
    EXPECT_EQ(g.store().ReadInt(keys::skinKey(2)), 0);

    g.tap("Icon5", 2);
    EXPECT_EQ(g.text("UseButtonLabel"), "WEARING");
    g.tap("Icon1", 2);
    EXPECT_EQ(g.text("UseButtonLabel"), "USE");
    g.tap("UseButton", 2);
    EXPECT_EQ(g.text("UseButtonLabel"), "WEARING");
    EXPECT_EQ(g.text("IconTag1"), "WEARING");
    EXPECT_EQ(g.text("IconTag5"), "OWNED");
}

} // namespace
} // namespace rd
