// The stage map: stage buttons with their star strips and star gate, the lock overlays, and the page
// selector.

#include <gtest/gtest.h>

#include "game/meta/level_unlock.hpp"
#include "game/meta/load_lv_btn.hpp"
#include "game/meta/lv_select.hpp"
#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

using test::label;
using test::make;
using test::refOf;

// The map's star thresholds, Lock2 first. They climb unevenly (27 not 26, 48 not 47, 54 not 53), so the
// totals below sit on and just under the uneven steps.
const int32_t kThresholds[18] = {2, 5, 8, 11, 14, 17, 20, 23, 27, 29, 32, 35, 38, 41, 44, 48, 50, 54};

/// A map with one stage button (stage 5, needing `allstar`) and the lock controller over 18 overlays.
class MapScreen {
public:
    // The scene is built by a lambda that runs when the fixture starts "Map", after this
    // constructor has returned, so `allstar` is captured by value.
    explicit MapScreen(int32_t allstar = 11) : f({"Map", "Load", "Menu"}) {
        f.scenes.scenes["Map"] = [allstar](Engine& e) {
            Object& canvas = make(e, "Canvas");
            Object& button = make(e, "Stage5", &canvas);
            FilledImage& strip = make(e, "Stars5", &button).addComponent<FilledImage>();
            strip.initFill(1); // the art shows a full strip until the button sets it
            // The panel starts hidden, so seeing it later proves that a tap opened it.
            Object& panel = make(e, "MustHave", &canvas, false);
            label(e, "StarNom", "?", &panel);
            // Stage 1 has no overlay. The eighteen locks run from Lock2 to Lock19 and all start
            // shown, so a hidden one was hidden by the controller.
            for (int n = 2; n <= 19; ++n) make(e, "Lock" + std::to_string(n), &canvas);

            auto& b = button.addComponent<LoadLvBTN>();
            b.NoLv = 5;
            b.StarSave = "Star5";
            b.StarUI = refOf<FilledImage>(*e.find("Stars5"));
            b.Allstar = allstar;
            b.MustHave = panel.ref();
            b.StarNom = refOf<Text>(*e.find("StarNom"));
            // The handler holds a reference to the component itself, so it is only good for as
            // long as the scene that owns the button.
            button.addComponent<Button>().onClick.push_back([&b] { b.LoadLEVEL(); });

            auto& u = make(e, "Locks").addComponent<LevelUnlock>();
            // The order matters: the loop below takes entry n - 2 as stage n, so Lock2 is entry 0
            // and Lock19 is entry 17, the same indexing as kThresholds.
            Ref<Object>* locks[] = {&u.Lock2,  &u.Lock3,  &u.Lock4,  &u.Lock5,  &u.Lock6,  &u.Lock7,
                                    &u.Lock8,  &u.Lock9,  &u.Lock10, &u.Lock11, &u.Lock12, &u.Lock13,
                                    &u.Lock14, &u.Lock15, &u.Lock16, &u.Lock17, &u.Lock18, &u.Lock19};
            for (int n = 2; n <= 19; ++n) *locks[n - 2] = e.find("Lock" + std::to_string(n))->ref();
            u.MustHave = panel.ref();
        };
    }
    // The total is stored before the scene starts, so the first frame already works with it; that
    // one frame gives the lock controller its chance to hide overlays.
    void open(int32_t starAll) {
        f.store().WriteInt(keys::StarAll, starAll);
        f.start("Map");
        f.frames(1);
    }
    /// The stages (2..19) whose lock overlay is hidden.
    std::vector<int> unlocked() {
        // Stages are gathered in ascending order, so a test can compare the whole list with an
        // expected one.
        std::vector<int> out;
        for (int n = 2; n <= 19; ++n)
            if (!f.visible("Lock" + std::to_string(n))) out.push_back(n);
        return out;
    }

    test::ScreenFixture f;
};

// One star total set against one stage requirement. `needed` is read only when `starts` is false,
// so the starting cases leave it empty.
struct GateCase {
    int32_t starAll;
    int32_t allstar;
    bool starts;
    const char* needed; ///< the must-have panel's number when it opens
};

class StarGate : public ::testing::TestWithParam<GateCase> {};

// Goes through the real button, so the gate is checked in LoadLEVEL and not by whether the button
// can be tapped: the tap must land in the refused cases too.
TEST_P(StarGate, TheStarTotalDecidesWhetherTheStageStarts) {
    const GateCase& c = GetParam();
    MapScreen m(c.allstar);
    m.open(c.starAll);
    ASSERT_TRUE(m.f.host().core().tapButton("Stage5"));
    // The tap only asks for the change; the outcome is looked at after a frame has run.
    m.f.frames(1);
    if (c.starts) {
        EXPECT_EQ(m.f.showing(), "Load");
        EXPECT_EQ(m.f.store().ReadInt(keys::NoLv), 5);
    } else {
        EXPECT_EQ(m.f.showing(), "Map");
        EXPECT_TRUE(m.f.visible("MustHave"));
        EXPECT_EQ(m.f.get<Text>("StarNom").text(), c.needed);
        // A key that was never written reads as 0, so 0 here means the refused tap did not record
        // stage 5 as chosen.
        EXPECT_EQ(m.f.store().ReadInt(keys::NoLv), 0) << "nothing written";
    }
}

// The pairs sit on both sides of the limit: 12 of 12 starts, 11 of 12 does not. A total of -3 is
// refused even by a requirement of 0, and the panel then shows "0", so a zero requirement is
// compared like any other number.
INSTANTIATE_TEST_SUITE_P(LoadLvBTN, StarGate,
                         ::testing::Values(GateCase{12, 12, true, ""}, GateCase{11, 12, false, "12"},
                                           GateCase{0, 0, true, ""}, GateCase{57, 54, true, ""},
                                           GateCase{53, 54, false, "54"}, GateCase{-3, 0, false, "0"}));

// The two limits are separate. Stage 5's overlay needs 11 stars (kThresholds[3]) and stays up at a
// total of 0, while the button goes by its own Allstar, here 0, and loads the stage.
TEST(LoadLvBTN, TheLockOverlayPlaysNoPartInStarting) {
    MapScreen m(0);
    m.open(0);
    ASSERT_TRUE(m.f.visible("Lock5"));
    m.f.host().core().tapButton("Stage5");
    m.f.frames(1);
    EXPECT_EQ(m.f.showing(), "Load");
}

struct StripCase {
    int32_t stars;
    float fill;
};

class StarStrip : public ::testing::TestWithParam<StripCase> {};

// The star keys count from zero, so Star[4] belongs to stage 5. The fill is compared exactly
// because each star count has a fixed value. As the strip starts full, the expected zeros also
// show that the button really set it.
TEST_P(StarStrip, TheStripShowsTheStagesBest) {
    MapScreen m;
    m.f.store().WriteInt(keys::Star[4], GetParam().stars);
    m.open(0);
    EXPECT_EQ(m.f.get<FilledImage>("Stars5").fillAmount(), GetParam().fill);
}

// The steps are not exact thirds: one star fills 0.336 and two fill 0.655. Counts outside 0 to 3
// empty the strip instead of being clamped, so 4 gives 0 and not a full strip.
INSTANTIATE_TEST_SUITE_P(LoadLvBTN, StarStrip,
                         ::testing::Values(StripCase{0, 0.0f}, StripCase{1, 0.336f}, StripCase{2, 0.655f},
                                           StripCase{3, 1.0f}, StripCase{4, 0.0f}, StripCase{-1, 0.0f}));

TEST(LevelUnlock, TheMustHavePanelCloses) {
    test::RealGame game; // a fresh store: no stars, so stage 5 is locked
    game.start("Map", 2);
    game.tap("Stage5");
    ASSERT_TRUE(game.showing("MustHave"));
    game.tap("MustHaveOk");
    EXPECT_FALSE(game.showing("MustHave"));
    EXPECT_EQ(game.scene(), "Map");
}

class LockThresholds : public ::testing::TestWithParam<int32_t> {};

// The expected list is worked out from kThresholds with "at least". A total of 26 opens stages 2
// to 9, whose last threshold is 23, and 27 adds stage 10.
TEST_P(LockThresholds, ATotalOpensEveryStageWhoseThresholdItReaches) {
    const int32_t total = GetParam();
    MapScreen m;
    m.open(total);
    std::vector<int> expected;
    for (int n = 2; n <= 19; ++n)
        if (total >= kThresholds[n - 2]) expected.push_back(n);
    EXPECT_EQ(m.unlocked(), expected);
}

// 0 and 1 open nothing, 2 opens the first locked stage, 54 opens the last one and 57 lies beyond
// every threshold.
INSTANTIATE_TEST_SUITE_P(LevelUnlock, LockThresholds, ::testing::Values(0, 1, 2, 23, 26, 27, 47, 48, 53, 54, 57));

// The controller looks at the stored total again while the map is open, and it only ever hides
// overlays. With 4 stars only the threshold 2 is met; with 9 the thresholds 5 and 8 are met as
// well.
TEST(LevelUnlock, AChangeWhileTheMapIsOpenShowsInTheNextFrameAndLocksNeverReturn) {
    MapScreen m;
    m.open(4);
    EXPECT_EQ(m.unlocked(), (std::vector<int>{2}));
    m.f.store().WriteInt(keys::StarAll, 9);
    m.f.frames(1);
    EXPECT_EQ(m.unlocked(), (std::vector<int>{2, 3, 4}));
    // Dropping the total to 0 would lock everything if overlays were recomputed both ways; the
    // three opened stages must stay open.
    m.f.store().WriteInt(keys::StarAll, 0);
    m.f.frames(1);
    EXPECT_EQ(m.unlocked(), (std::vector<int>{2, 3, 4}));
}

/// The page selector: twelve page buttons and the way back.
class PageSelector {
public:
    // Every scene an action can load is named here. The first page's scene is plain "Level",
    // without a number.
    explicit PageSelector(bool firstUsable) : f({"Pages", "Menu", "Level", "Level2", "Level3", "Level4", "Level5", "Level6",
                                                 "Level7", "Level8", "Level9", "Level10", "Level11", "Level12"}) {
        f.scenes.scenes["Pages"] = [firstUsable](Engine& e) {
            auto& s = make(e, "Selector").addComponent<LvSelect>();
            // Entry n - 1 is page n, so the order of this list ties each button object to its
            // field.
            Ref<Button>* buttons[] = {&s.BtnLv1, &s.BtnLv2, &s.BtnLv3,  &s.BtnLv4,  &s.BtnLv5,  &s.BtnLv6,
                                      &s.BtnLv7, &s.BtnLv8, &s.BtnLv9, &s.BtnLv10, &s.BtnLv11, &s.BtnLv12};
            for (int n = 1; n <= 12; ++n) {
                Object& o = make(e, "Page" + std::to_string(n));
                Button& b = o.addComponent<Button>();
                // Only page 1 is given a starting state, because it is the one page whose state
                // the selector is expected to leave alone.
                if (n == 1) b.initInteractable(firstUsable);
                *buttons[n - 1] = refOf<Button>(o);
            }
        };
    }
    std::vector<bool> usable() {
        std::vector<bool> out;
        for (int n = 1; n <= 12; ++n) out.push_back(f.get<Button>("Page" + std::to_string(n)).interactable());
        return out;
    }

    test::ScreenFixture f;
};

// Both starting states are tried: a selector that always enabled page 1 would pass with true and
// fail with false.
TEST(LvSelect, OnAFreshInstallOnlyTheFirstPageCanBeUsed) {
    for (bool first : {true, false}) {
        PageSelector p(first);
        p.f.start("Pages");
        p.f.frames(1);
        std::vector<bool> expected(12, false);
        expected[0] = first; // page 1 keeps its configured state
        EXPECT_EQ(p.usable(), expected);
    }
}

// The key must equal one exactly. Page 3 holds 2 and stays shut, while pages 5 and 12 hold 1 and
// open. The keys are written before the scene starts.
TEST(LvSelect, APageOpensOnlyWhenItsKeyHoldsOne) {
    PageSelector p(true);
    p.f.store().WriteInt(keys::levelKey(5), 1);
    p.f.store().WriteInt(keys::levelKey(3), 2);
    p.f.store().WriteInt(keys::levelKey(12), 1);
    p.f.start("Pages");
    p.f.frames(1);
    EXPECT_EQ(p.usable(), (std::vector<bool>{true, false, false, false, true, false, false, false, false, false, false, true}));
}

// The actions are called directly, with no page keys stored, so pages 2 to 12 are shut at this
// point. They load all the same: the guard is the button's state, not the action.
TEST(LvSelect, EachActionLoadsItsPage) {
    using Action = void (LvSelect::*)();
    const std::pair<Action, const char*> actions[] = {
        {&LvSelect::lV1, "Level"},    {&LvSelect::lV2, "Level2"},   {&LvSelect::lV3, "Level3"},
        {&LvSelect::lV4, "Level4"},   {&LvSelect::lV5, "Level5"},   {&LvSelect::lV6, "Level6"},
        {&LvSelect::lV7, "Level7"},   {&LvSelect::lV8, "Level8"},   {&LvSelect::lV9, "Level9"},
        {&LvSelect::lV10, "Level10"}, {&LvSelect::lV11, "Level11"}, {&LvSelect::lV12, "Level12"},
        {&LvSelect::KeMenu, "Menu"},
    };
    for (auto& [action, scene] : actions) {
        // Each action leaves the selector scene, so every round needs a new one.
        PageSelector p(true);
        p.f.start("Pages");
        p.f.frames(1);
        (p.f.get<LvSelect>("Selector").*action)();
        p.f.frames(1);
        EXPECT_EQ(p.f.showing(), scene);
    }
}

} // namespace
} // namespace rd
