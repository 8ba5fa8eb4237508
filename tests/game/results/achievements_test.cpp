// The achievements and trophies screens, and the flag-driven Rewards object.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/progress/achievements.hpp"
#include "game/progress/keys.hpp"
#include "game/results/acivment.hpp"
#include "game/results/rewards.hpp"
#include "game/results/trtophy.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::label;
using test::make;
using test::refOf;

// Builds the two scenes by hand, so a test meets only the component under test and the objects
// wired to it here. The builders run again at each start, which gives every visit fresh
// components, while the store in `f` carries over from one visit to the next.
class Screens {
public:
    Screens() : f({"Achievements", "Trophies", "Menu"}) {
        f.scenes.scenes["Achievements"] = [](Engine& e) {
            Text& info = label(e, "InfoText");
            auto& a = make(e, "Achievements").addComponent<Acivment>();
            // The three arrays are parallel: index n picks the slot, its earned picture and its
            // click handler together. Their order has to match, or a slot would show or explain a
            // neighbour's achievement.
            Ref<Object> Acivment::*slots[] = {&Acivment::Aciv1, &Acivment::Aciv2, &Acivment::Aciv3,
                                              &Acivment::Aciv4, &Acivment::Aciv5, &Acivment::Aciv6,
                                              &Acivment::Aciv7, &Acivment::Aciv8, &Acivment::Aciv9};
            SpriteAsset Acivment::*pictures[] = {&Acivment::ONAciv1, &Acivment::ONAciv2, &Acivment::ONAciv3,
                                                 &Acivment::ONAciv4, &Acivment::ONAciv5, &Acivment::ONAciv6,
                                                 &Acivment::ONAciv7, &Acivment::ONAciv8, &Acivment::ONAciv9};
            void (Acivment::*clicks[])() = {&Acivment::klickAciv1, &Acivment::klickAciv2, &Acivment::klickAciv3,
                                            &Acivment::klickAciv4, &Acivment::klickAciv5, &Acivment::klickAciv6,
                                            &Acivment::klickAciv7, &Acivment::klickAciv8, &Acivment::klickAciv9};
            for (int n = 0; n < 9; ++n) {
                Object& slot = make(e, "Slot" + std::to_string(n + 1));
                slot.addComponent<Image>().initSprite("placeholder");
                auto click = clicks[n];
                // The handler is copied into the closure because `click` ends with the loop pass.
                // The component is held by reference, which works because it belongs to the same
                // scene as the button.
                slot.addComponent<Button>().onClick.push_back([&a, click] { (a.*click)(); });
                a.*slots[n] = slot.ref();
                a.*pictures[n] = SpriteAsset{"earned" + std::to_string(n + 1)};
            }
            a.BtDisable = SpriteAsset{"locked"};
            a.InfoText = refOf<Text>(info.object());
        };
        f.scenes.scenes["Trophies"] = [](Engine& e) {
            // The trophies and the confetti start hidden, so whatever a test later sees on display
            // was put there by the component.
            Object& silver = make(e, "Trophy1", nullptr, false);
            Object& bronze = make(e, "Trophy2", nullptr, false);
            Object& gold = make(e, "Trophy3", nullptr, false);
            Object& extra = make(e, "Confetti", nullptr, false);
            Text& name = label(e, "TrophyName");
            auto& t = make(e, "TrophyRoom").addComponent<Trtophy>();
            t.Trophy1 = silver.ref();
            t.Trophy2 = bronze.ref();
            t.Trophy3 = gold.ref();
            t.Trophy3sAMPAH = extra.ref();
            t.TNameText = refOf<Text>(name.object());
            // The same parallel order as above: button n runs action n, giving silver, bronze and
            // gold the numbers 1, 2 and 3.
            Ref<Button> Trtophy::*buttons[] = {&Trtophy::TSilver, &Trtophy::TBronze, &Trtophy::TGold};
            void (Trtophy::*actions[])() = {&Trtophy::TrophyNO1, &Trtophy::TrophyNO2, &Trtophy::TrophyNO3};
            const char* names[] = {"TSilver", "TBronze", "TGold"};
            for (int n = 0; n < 3; ++n) {
                Object& b = make(e, names[n]);
                auto& button = b.addComponent<Button>();
                auto action = actions[n];
                button.onClick.push_back([&t, action] { (t.*action)(); });
                t.*buttons[n] = refOf<Button>(b);
            }
            // The banner is not created hidden as the trophies are, so finding it hidden after the
            // first frame shows that Rewards lowered it.
            Object& banner = make(e, "Banner");
            make(e, "Rewards").addComponent<Rewards>().RewardsOBJ = banner.ref();
        };
    }
    // Starts the scene and runs one frame. Saved values a screen reads at its start must be
    // written before this call; calling it again makes a second visit over the same store.
    void open(std::string_view scene) {
        f.start(scene);
        f.frames(1);
    }
    /// The slots showing their earned picture, in order.
    std::vector<int> earnedSlots() {
        std::vector<int> out;
        for (int n = 1; n <= 9; ++n) {
            const std::string& sprite = f.get<Image>("Slot" + std::to_string(n)).sprite();
            // A slot counts as earned only with the picture of its own number. A different sprite
            // must be "locked", so a neighbour's picture or the leftover "placeholder" fails the
            // test at that slot while the remaining slots are still checked.
            if (sprite == "earned" + std::to_string(n)) out.push_back(n);
            else EXPECT_EQ(sprite, "locked") << "slot " << n;
        }
        return out;
    }
    bool usable(std::string_view button) { return f.get<Button>(button).interactable(); }
    // Joins the names of the visible objects in a fixed order, so one comparison covers both what
    // shows and what does not: gold gives "Trophy3 Confetti", and an empty display gives "".
    std::string shownTrophies() {
        std::string out;
        for (const char* name : {"Trophy1", "Trophy2", "Trophy3", "Confetti"})
            if (f.visible(name)) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }

    test::ScreenFixture f;
};

struct SlotCase {
    const char* name;
    // Written to the store before the screen opens; a key left out is simply never written.
    std::map<std::string_view, int32_t> saved;
    std::vector<int> earned;
};

class Slots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(Slots, ShowTheirOwnPictureOnlyOnceEarned) {
    const SlotCase& c = GetParam();
    Screens s;
    for (auto& [key, value] : c.saved) s.f.store().WriteInt(key, value);
    s.open("Achievements");
    EXPECT_EQ(s.earnedSlots(), c.earned);
}

// Ring slots follow the saved totals and are cumulative: 10000 green rings earn slots 1, 2 and 3,
// and 500 gold rings earn 4 and 5. Streak slots follow their notice flag instead, and a pending
// notice is not enough: slot 7 stays locked until that notice has been closed.
INSTANTIATE_TEST_SUITE_P(
    Acivment, Slots,
    ::testing::Values(SlotCase{"FreshStore", {}, {}},
                      SlotCase{"Green999", {{keys::AllSaveGreenRings, 999}}, {}},
                      SlotCase{"Green1000", {{keys::AllSaveGreenRings, 1000}}, {1}},
                      SlotCase{"Green10000", {{keys::AllSaveGreenRings, 10000}}, {1, 2, 3}},
                      SlotCase{"Gold500", {{keys::AllSaveGoldRings, 500}}, {4, 5}},
                      SlotCase{"OneWeekNoticePending", {{keys::OneWeak, achievements::kNoticePending}}, {}},
                      SlotCase{"OneWeekNoticeClosed", {{keys::OneWeak, achievements::kNoticeClosed}}, {7}},
                      SlotCase{"StreaksClosedAndOnePending", {{keys::TwoWeak, achievements::kNoticeClosed}, {keys::OneMonth, achievements::kNoticePending}}, {8}},
                      SlotCase{"Everything",
                               {{keys::AllSaveGreenRings, 20000}, {keys::AllSaveGoldRings, 1000}, {keys::OneWeak, achievements::kNoticeClosed},
                                {keys::TwoWeak, achievements::kNoticeClosed}, {keys::OneMonth, achievements::kNoticeClosed}},
                               {1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Slots 1 to 6 are the six ring totals of the achievements table, in its order.
TEST(Acivment, ARingSlotIsEarnedFromItsTableThresholdOn) {
    for (int slot = 1; slot <= 6; ++slot) {
        // Relies on the six ring entries standing next to each other in the table, from
        // GreenRings1000 on: slot 1 reads that entry and slot 6 the fifth one after it.
        const auto& a = achievements::kAll[achievements::GreenRings1000 + static_cast<std::size_t>(slot - 1)];
        const std::string_view total =
            a.measure == achievements::Measure::GoldRings ? keys::AllSaveGoldRings : keys::AllSaveGreenRings;
        // One below the threshold and the threshold itself, 999 and 1000 for slot 1. Each value
        // gets its own Screens, so no total carries over from the pass before.
        for (int32_t value : {a.threshold - 1, a.threshold}) {
            Screens s;
            s.f.store().WriteInt(total, value);
            s.open("Achievements");
            const std::vector<int> earned = s.earnedSlots();
            // Only the slot in question is counted, because a higher total earns the lower slots
            // as well: at 9999 green rings slot 3 is missing, but slots 1 and 2 are in the list.
            EXPECT_EQ(std::count(earned.begin(), earned.end(), slot), value >= a.threshold ? 1 : 0)
                << "slot " << slot << " at " << value;
        }
    }
}

TEST(Acivment, PicturesAreSetOnceAndAClosedNoticeShowsOnTheNextVisit) {
    Screens s;
    s.f.store().WriteInt(keys::OneWeak, achievements::kNoticePending);
    s.open("Achievements");
    // The flag changes while the screen is open. Five more frames leave slot 7 locked, since the
    // pictures are chosen at the start and not refreshed; the second open() picks the change up.
    s.f.store().WriteInt(keys::OneWeak, achievements::kNoticeClosed);
    s.f.frames(5);
    EXPECT_EQ(s.earnedSlots(), std::vector<int>{});
    s.open("Achievements");
    EXPECT_EQ(s.earnedSlots(), std::vector<int>{7});
}

TEST(Acivment, EachSlotSaysHowToEarnIt) {
    Screens s;
    // 5000 green rings earn slots 1 and 2 but not 3, so the list below covers both earned and
    // locked slots. The texts are compared exactly, trailing space included.
    s.f.store().WriteInt(keys::AllSaveGreenRings, 5000);
    s.open("Achievements");
    const std::vector<std::pair<const char*, const char*>> infos = {
        {"Slot1", "Get 1000 Green Rings to unlock this Achievment "},
        {"Slot3", "Get 10000 Green Rings to unlock this Achievment "},
        {"Slot6", "Get 1000 Gold Rings to unlock this Achievment "},
        {"Slot7", "PLAY ONE WEEK in a Row to to unlock this Achievment "},
        {"Slot8", "PLAY TWO WEEK in a Row to to unlock this Achievment "},
        {"Slot9", "PLAY ONE MONTH in a Row to to unlock this Achievment "},
        {"Slot2", "Get 5000 Green Rings to unlock this Achievment "}, // earned: the same text
    };
    for (auto& [slot, text] : infos) {
        // A tap goes through the button's own onClick list, so this also checks that a locked slot
        // can still be tapped. Each text replaces the one from the tap before.
        ASSERT_TRUE(s.f.host().core().tapButton(slot));
        EXPECT_EQ(s.f.get<Text>("InfoText").text(), text) << slot;
    }
}

TEST(Trtophy, AFreshStoreHasNoUsableTrophyAndAnEmptyDisplay) {
    Screens s;
    s.open("Trophies");
    EXPECT_FALSE(s.usable("TSilver"));
    EXPECT_FALSE(s.usable("TBronze"));
    EXPECT_FALSE(s.usable("TGold"));
    // tapButton reports false for a button that is not interactable, so no action runs and the
    // frame after it still has nothing to display.
    EXPECT_FALSE(s.f.host().core().tapButton("TSilver"));
    s.f.frames(1);
    EXPECT_EQ(s.shownTrophies(), "");
    EXPECT_EQ(s.f.get<Text>("TrophyName").text(), "");
}

TEST(Trtophy, AnAwardedTrophyIsUsableWhetherOrNotItsNoticeIsClosed) {
    // Both flag values mean the trophy was awarded, unlike the streak slots, which need the closed
    // one. Bronze gets no flag and serves as the counterexample in each pass.
    for (int32_t flag : {achievements::kNoticePending, achievements::kNoticeClosed}) {
        Screens s;
        s.f.store().WriteInt(keys::Tsilver, flag);
        s.f.store().WriteInt(keys::TGold, flag);
        s.open("Trophies");
        EXPECT_TRUE(s.usable("TSilver")) << flag;
        EXPECT_FALSE(s.usable("TBronze")) << flag;
        EXPECT_TRUE(s.usable("TGold")) << flag;

        // The tap only records which trophy was chosen; the objects and the name change in the
        // next frame. That is why the display is checked once before and once after a frame.
        ASSERT_TRUE(s.f.host().core().tapButton("TSilver"));
        EXPECT_EQ(s.shownTrophies(), "") << "the next frame shows it";
        s.f.frames(1);
        EXPECT_EQ(s.shownTrophies(), "Trophy1");
        EXPECT_EQ(s.f.get<Text>("TrophyName").text(), "SILVER Trophy");

        ASSERT_TRUE(s.f.host().core().tapButton("TGold"));
        s.f.frames(1);
        // Choosing gold also takes silver off the display, and the confetti comes with gold alone.
        EXPECT_EQ(s.shownTrophies(), "Trophy3 Confetti");
        EXPECT_EQ(s.f.get<Text>("TrophyName").text(), "GOLD Trophy");
    }
}

TEST(Trtophy, AValueOutsideTheTableLeavesTheDisplayAsItWas) {
    Screens s;
    s.f.store().WriteInt(keys::TBronze, 1);
    s.open("Trophies");
    ASSERT_TRUE(s.f.host().core().tapButton("TBronze"));
    s.f.frames(1);
    // Sets the selection directly to a number no button produces. The frame after it must keep
    // bronze and its name rather than clear the display.
    s.f.get<Trtophy>("TrophyRoom").Notrophy = 7;
    s.f.frames(1);
    EXPECT_EQ(s.shownTrophies(), "Trophy2");
    EXPECT_EQ(s.f.get<Text>("TrophyName").text(), "BRONZE Trophy");
    s.open("Trophies");
    EXPECT_EQ(s.f.get<Trtophy>("TrophyRoom").Notrophy, 0) << "every visit starts with nothing on display";
    EXPECT_EQ(s.shownTrophies(), "");
}

TEST(Rewards, ItsObjectShowsOnlyWhileTheFlagIsRaisedAndEachStartLowersIt) {
    Screens s;
    // The Rewards object is reached through the engine, so a flag can be raised before the scene
    // exists and would survive into it. Starting the component has to lower it, or the banner
    // would show on arrival.
    Rewards::shared(s.f.engine()).RewardsON = true; // left raised from before the scene
    s.open("Trophies");
    EXPECT_FALSE(s.f.visible("Banner")) << "hidden from the first frame on";
    // Raised again after the start, the flag now counts: the banner follows it in the next frame,
    // in both directions.
    Rewards::shared(s.f.engine()).RewardsON = true;
    s.f.frames(1);
    EXPECT_TRUE(s.f.visible("Banner"));
    Rewards::shared(s.f.engine()).RewardsON = false;
    s.f.frames(1);
    EXPECT_FALSE(s.f.visible("Banner"));
}

} // namespace
} // namespace rd
