// The ring bank screen: its totals, the star total it stores for the map, and the twelve achievement
// notices with their once-only life cycle.

#include <gtest/gtest.h>

#include "game/progress/achievements.hpp"
#include "game/progress/keys.hpp"
#include "game/results/ring_saved.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

using test::label;
using test::make;
using test::refOf;

// The order matters: the totals test pairs entry i with its i-th expected value. The names are
// also those of the scene objects that the component's references are looked up by.
const char* const kLabels[] = {"AllRingUI", "StarUI", "AllGLDRingUI", "AllAkumRingUI", "GoldsumUI",
                               "STARsumUI", "REDsumUI", "FailsumUI",   "AllDaysumUI",   "AllJumpSumUI"};

// A hand-built ring bank scene with helpers to seed the store and to read the labels and the
// notice. The scene is rebuilt at each open(), while the store stays, so a test can close a
// notice, open the screen again and see what was remembered.
class RingBankScreen {
public:
    // With `panelShown` the scene itself starts with the notice panel visible, which lets a test
    // tell a panel left alone from one hidden by the component.
    explicit RingBankScreen(bool panelShown = false) : f({"Menu", "RingBank"}) {
        f.scenes.scenes["RingBank"] = [panelShown](Engine& e) {
            Object& canvas = make(e, "Canvas");
            for (const char* name : kLabels) label(e, name, "", &canvas);
            Object& panel = make(e, "NotivPANEL", &canvas, panelShown);
            label(e, "NotivJUDL", "", &panel);
            label(e, "NotivISI", "", &panel);
            make(e, "AcivIMAGE", &panel).addComponent<Image>();
            RingSaved& r = make(e, "Bank").addComponent<RingSaved>();
            // The references are looked up by name, so the labels and the panel's children have to
            // be created first. The lookup also reaches the children of a hidden panel, which is
            // the usual state here.
            r.AllRingUI = refOf<Text>(*e.find("AllRingUI"));
            r.StarUI = refOf<Text>(*e.find("StarUI"));
            r.AllGLDRingUI = refOf<Text>(*e.find("AllGLDRingUI"));
            r.AllAkumRingUI = refOf<Text>(*e.find("AllAkumRingUI"));
            r.GoldsumUI = refOf<Text>(*e.find("GoldsumUI"));
            r.STARsumUI = refOf<Text>(*e.find("STARsumUI"));
            r.REDsumUI = refOf<Text>(*e.find("REDsumUI"));
            r.FailsumUI = refOf<Text>(*e.find("FailsumUI"));
            r.AllDaysumUI = refOf<Text>(*e.find("AllDaysumUI"));
            r.AllJumpSumUI = refOf<Text>(*e.find("AllJumpSumUI"));
            r.NotivPANEL = panel.ref();
            r.NotivJUDL = refOf<Text>(*e.find("NotivJUDL"));
            r.NotivISI = refOf<Text>(*e.find("NotivISI"));
            r.AcivIMAGE = refOf<Image>(*e.find("AcivIMAGE"));
            // Each achievement gets a different picture name, so the first part of notice() tells
            // which of the twelve is on screen even where titles are the same.
            r.ImSilver = {"silver"};
            r.ImBronze = {"bronze"};
            r.ImGold = {"gold"};
            r.Im1000Ring = {"green1000"};
            r.Im5000Ring = {"green5000"};
            r.Im10000Ring = {"green10000"};
            r.Im100GRing = {"gold100"};
            r.Im500GRing = {"gold500"};
            r.Im1000GRing = {"gold1000"};
            r.Im1Week = {"week"};
            r.Im2Week = {"twoweeks"};
            r.ImMonth = {"month"};
        };
    }

    /// Stores stage stars adding up to `total` (three a stage, the rest on the next).
    void stars(int total) {
        // Fills the stages in order: a total of 20 gives six stages 3 stars, the seventh 2 and the
        // rest 0. Each key is written, zeros included, so a second call replaces the first total
        // instead of adding to it. Whatever exceeds three stars a stage is dropped.
        for (std::string_view key : keys::Star) {
            const int n = std::min(total, 3);
            f.store().WriteInt(key, n);
            total -= n;
        }
    }
    // Starts the scene and runs one frame, enough for the labels to be filled and for earned
    // notices to be stored and shown. A second call is a new visit over the same store.
    void open() {
        f.start("RingBank");
        f.frames(1);
    }
    RingSaved& bank() { return f.get<RingSaved>("Bank"); }
    bool panel() { return f.visible("NotivPANEL"); }
    /// The notice on screen: picture, title and body.
    std::string notice() {
        // The parts are joined with a bar so one comparison covers them all. They are read whether
        // or not the panel is visible, so visibility has to be checked separately with panel().
        return f.get<Image>("AcivIMAGE").sprite() + "|" + f.get<Text>("NotivJUDL").text() + "|" +
               f.get<Text>("NotivISI").text();
    }
    std::string shows(const char* name) { return f.get<Text>(name).text(); }

    test::ScreenFixture f;
};

TEST(RingSaved, AFreshStoreShowsNothingEarned) {
    RingBankScreen s;
    s.open();
    s.f.frames(5);
    for (const char* name : kLabels) EXPECT_EQ(s.shows(name), "0") << name;
    // The write is checked, not the value: a key that was never stored also reads as 0. Frame 0
    // means the total is stored as the screen starts.
    EXPECT_EQ(s.f.writeFrame(keys::StarAll), 0) << "the star total is stored, as 0";
    EXPECT_FALSE(s.panel());
    for (std::string_view flag : keys::NoticeFlags) EXPECT_EQ(s.f.store().ReadInt(flag), 0) << flag;
}

TEST(RingSaved, TheLabelsShowTheStoredTotals) {
    RingBankScreen s;
    s.stars(20);
    PrefStore& st = s.f.store();
    st.WriteInt(keys::RingSaveOld, 262);
    st.WriteInt(keys::AllSaveGreenRings, 812);
    st.WriteInt(keys::AllSaveGoldRings, 41);
    st.WriteInt(keys::AllRed, 6);
    st.WriteInt(keys::AllFail, 9);
    st.WriteInt(keys::DaySUM, 15);
    st.WriteInt(keys::JumpSUM, 733);
    s.open();
    // In the order of kLabels. Gold (41) and the star total (20) each appear twice because two
    // labels show them, and 812 is the lifetime green total, separate from the 262 in the bank.
    const std::vector<std::string> shown = {"262", "20", "41", "812", "41", "20", "6", "9", "15", "733"};
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(s.shows(kLabels[i]), shown[i]) << kLabels[i];
    // The star total is not seeded by the test; the screen adds it up from the stage stars and
    // stores it under its own key.
    EXPECT_EQ(st.ReadInt(keys::StarAll), 20);

    // The bank and the two lifetime ring totals follow the store while the screen is open.
    st.WriteInt(keys::RingSaveOld, 100);
    st.WriteInt(keys::AllSaveGoldRings, 42);
    // The fail count changes in the store together with the two ring totals, but its label keeps
    // the 9 it was given at the start.
    st.WriteInt(keys::AllFail, 10);
    s.f.frames(1);
    EXPECT_EQ(s.shows("AllRingUI"), "100");
    EXPECT_EQ(s.shows("GoldsumUI"), "42");
    EXPECT_EQ(s.shows("FailsumUI"), "9") << "taken when the screen started";
}

struct AwardCase {
    const char* name;
    int stars;
    int32_t streak;
    int32_t green;
    int32_t gold;
    // A flag not listed here must still be 0 after the first frame.
    std::vector<std::string_view> earned; ///< the flags that become 1
    const char* onScreen;                 ///< picture|title|body, or "" for no notice
};

class Awards : public ::testing::TestWithParam<AwardCase> {};

TEST_P(Awards, EachConditionEarnsItsNotice) {
    const AwardCase& c = GetParam();
    RingBankScreen s;
    s.stars(c.stars);
    s.f.store().WriteInt(keys::Daycount, c.streak);
    s.f.store().WriteInt(keys::AllSaveGreenRings, c.green);
    s.f.store().WriteInt(keys::AllSaveGoldRings, c.gold);
    s.open();
    // Goes through all the notice flags, not just the expected ones, so an achievement earned by
    // mistake fails the case too.
    for (std::string_view flag : keys::NoticeFlags) {
        const bool earned = std::find(c.earned.begin(), c.earned.end(), flag) != c.earned.end();
        EXPECT_EQ(s.f.store().ReadInt(flag), earned ? 1 : 0) << flag;
    }
    // An empty string stands for no notice, in which case the panel must stay hidden and its texts
    // are not compared.
    EXPECT_EQ(s.panel(), *c.onScreen != 0);
    if (*c.onScreen) {
        EXPECT_EQ(s.notice(), c.onScreen);
    }
}

// Ring totals earn from the threshold up and cumulatively: 12000 green rings raise three flags,
// with the highest on screen. Star totals and streaks earn only on the exact number, so 26 and 28
// stars give nothing, and a streak of 14 raises TwoWeak but not OneWeak.
INSTANTIATE_TEST_SUITE_P(
    RingSaved, Awards,
    ::testing::Values(
        AwardCase{"Stars27", 27, 0, 0, 0, {keys::Tsilver}, "silver|YOU HAD UNLOCK|SILVER TROPHY"},
        AwardCase{"Stars26", 26, 0, 0, 0, {}, ""},
        AwardCase{"Stars28", 28, 0, 0, 0, {}, ""},
        AwardCase{"Stars48", 48, 0, 0, 0, {keys::TBronze}, "bronze|YOU HAD UNLOCK|BRONZE TROPHY"},
        AwardCase{"Stars57", 57, 0, 0, 0, {keys::TGold}, "gold|YOU HAD UNLOCK|GOLD TROPHY"},
        AwardCase{"Green999", 0, 0, 999, 0, {}, ""},
        AwardCase{"Green1000", 0, 0, 1000, 0, {keys::GRings1000}, "green1000|YOU HAVE REACHED|1000 Green Rings"},
        AwardCase{"Green12000", 0, 0, 12000, 0, {keys::GRings1000, keys::GRings5000, keys::GRings10000},
                  "green10000|YOU HAVE REACHED|10000 Green Rings"},
        AwardCase{"Gold100", 0, 0, 0, 100, {keys::GLDr100}, "gold100|YOU HAVE REACHED|100 Gold Rings"},
        AwardCase{"Gold500", 0, 0, 0, 640, {keys::GLDr100, keys::GLDr500}, "gold500|YOU HAVE REACHED|500 Gold Rings"},
        AwardCase{"Gold1000", 0, 0, 0, 1000, {keys::GLDr100, keys::GLDr500, keys::GLDr1000},
                  "gold1000|YOU HAVE REACHED|1000 Gold Rings"},
        AwardCase{"Streak7", 0, 7, 0, 0, {keys::OneWeak}, "week|YOU HAVE REACHED|OneWeak in row "},
        AwardCase{"Streak8", 0, 8, 0, 0, {}, ""},
        AwardCase{"Streak14", 0, 14, 0, 0, {keys::TwoWeak}, "twoweeks|YOU HAVE REACHED|TwoWeak in row"},
        AwardCase{"Streak30", 0, 30, 0, 0, {keys::OneMonth}, "month|YOU HAVE REACHED|OneMonth in row"},
        // Several at once: the one latest in the table is on screen.
        AwardCase{"StreakOverTrophy", 27, 7, 0, 0, {keys::Tsilver, keys::OneWeak}, "week|YOU HAVE REACHED|OneWeak in row "},
        AwardCase{"GoldOverGreen", 0, 0, 1000, 100, {keys::GRings1000, keys::GLDr100}, "gold100|YOU HAVE REACHED|100 Gold Rings"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every achievement of the one table, at its threshold and either side of it: lifetime totals earn from
// the threshold on, the star total and the streak only at exactly it.
TEST(RingSaved, EveryAchievementOfTheTableIsEarnedAtItsThreshold) {
    using achievements::Measure;
    for (std::size_t id = 0; id < achievements::kAll.size(); ++id) {
        const achievements::Achievement& a = achievements::kAll[id];
        // Three values around each threshold separate the two rules: 1001 green rings still earn
        // their notice, while 28 stars no longer earn silver. A new screen for each value keeps
        // one pass from leaving its flag to the next.
        for (int32_t value : {a.threshold - 1, a.threshold, a.threshold + 1}) {
            if (a.measure == Measure::StarTotal && value > 3 * keys::kStageCount) continue; // no such total
            RingBankScreen s;
            switch (a.measure) {
            case Measure::StarTotal: s.stars(value); break;
            case Measure::GreenRings: s.f.store().WriteInt(keys::AllSaveGreenRings, value); break;
            case Measure::GoldRings: s.f.store().WriteInt(keys::AllSaveGoldRings, value); break;
            case Measure::DayStreak: s.f.store().WriteInt(keys::Daycount, value); break;
            }
            s.open();
            const bool earned = value == a.threshold || (value > a.threshold && achievements::earnsAtOrAbove(a.measure));
            EXPECT_EQ(s.f.store().ReadInt(a.flag), earned ? achievements::kNoticePending : achievements::kNotEarned)
                << a.flag << " at " << value;
            // The texts are compared only at the threshold, where this achievement is the latest
            // one earned. One ring below 5000 the panel shows the 1000-ring notice, and one star
            // above a trophy's total there is no notice.
            if (value == a.threshold) {
                EXPECT_EQ(s.f.get<Text>("NotivJUDL").text(), a.noticeTitle) << a.flag;
                EXPECT_EQ(s.f.get<Text>("NotivISI").text(), a.noticeBody) << a.flag;
            }
        }
    }
}

TEST(RingSaved, AClosedTrophyNeverReturns) {
    RingBankScreen s;
    s.stars(27);
    s.open();
    // A notice does not time out: the panel is still up after 30 more frames.
    s.f.frames(30);
    EXPECT_TRUE(s.panel()) << "shown until closed";
    // Closing takes effect within the call, without a frame in between: the panel goes and the
    // flag moves from pending to closed. The frames after it must not raise the notice again,
    // although the total still meets the condition.
    s.bank().CloseTsilver();
    EXPECT_FALSE(s.panel());
    EXPECT_EQ(s.f.store().ReadInt(keys::Tsilver), achievements::kNoticeClosed);
    s.f.frames(5);
    EXPECT_FALSE(s.panel());

    s.open(); // the total is 27 again
    s.f.frames(5);
    EXPECT_FALSE(s.panel());
    EXPECT_EQ(s.f.store().ReadInt(keys::Tsilver), achievements::kNoticeClosed);
}

TEST(RingSaved, AStarTotalSteppingOver27NeverAwardsSilver) {
    RingBankScreen s;
    s.stars(26);
    s.open();
    // The total jumps from 26 to 28 between two visits, so no visit sees exactly 27 and the silver
    // flag stays at 0.
    s.stars(28);
    s.open();
    s.f.frames(5);
    EXPECT_EQ(s.f.store().ReadInt(keys::Tsilver), 0);
    EXPECT_FALSE(s.panel());
}

TEST(RingSaved, AStreakNoticeAlreadyClosedStaysClosed) {
    RingBankScreen s;
    s.f.store().WriteInt(keys::Daycount, 7);
    // The streak of 7 meets the condition, but the closed flag comes first: it must not fall back
    // to pending, which would show the same notice again.
    s.f.store().WriteInt(keys::OneWeak, achievements::kNoticeClosed);
    s.open();
    s.f.frames(5);
    EXPECT_EQ(s.f.store().ReadInt(keys::OneWeak), achievements::kNoticeClosed);
    EXPECT_FALSE(s.panel());
}

TEST(RingSaved, FiveThousandRingsEarnTwoNoticesClosedOneAtATime) {
    RingBankScreen s;
    s.f.store().WriteInt(keys::AllSaveGreenRings, 5000);
    s.open();
    EXPECT_EQ(s.f.writeFrame(keys::GRings1000), s.f.writeFrame(keys::GRings5000)) << "earned in the same frame";
    // Both notices are pending but the panel holds one at a time, and the one later in the table
    // wins.
    EXPECT_EQ(s.notice(), "green5000|YOU HAVE REACHED|5000 Green Rings");

    // Closing hides the panel even though the 1000-ring notice is still pending. Nothing else is
    // shown until the next frame looks for pending flags again, hence the check on either side of
    // frames(1).
    s.bank().Close5000Grings();
    EXPECT_FALSE(s.panel());
    s.f.frames(1);
    EXPECT_TRUE(s.panel()) << "the notice beneath comes back in the next frame";
    EXPECT_EQ(s.notice(), "green1000|YOU HAVE REACHED|1000 Green Rings");

    s.bank().Close1000Grings();
    s.f.frames(10);
    EXPECT_FALSE(s.panel());
    EXPECT_EQ(s.f.store().ReadInt(keys::GRings1000), achievements::kNoticeClosed);
    EXPECT_EQ(s.f.store().ReadInt(keys::GRings5000), achievements::kNoticeClosed);
    // Closing the others leaves the unearned 10000-ring flag at 0, so it can still be earned
    // later.
    EXPECT_EQ(s.f.store().ReadInt(keys::GRings10000), 0);
}

TEST(RingSaved, CloseAllClosesEveryPendingNoticeAtOnce) {
    RingBankScreen s;
    s.stars(27);
    s.f.store().WriteInt(keys::AllSaveGreenRings, 5000);
    s.f.store().WriteInt(keys::AllSaveGoldRings, 100);
    s.open();
    // Four notices are pending here: silver, 1000 and 5000 green rings, and 100 gold rings.
    // Closing only the visible one would bring the next back a frame later, so ten frames without
    // a panel show that all four went together.
    s.bank().CLOSEnotiv();
    s.f.frames(10);
    EXPECT_FALSE(s.panel());
    for (std::string_view flag : {keys::Tsilver, keys::GRings1000, keys::GRings5000, keys::GLDr100})
        EXPECT_EQ(s.f.store().ReadInt(flag), achievements::kNoticeClosed) << flag;
    EXPECT_EQ(s.f.store().ReadInt(keys::GRings10000), 0) << "a notice not earned is not closed";
}

TEST(RingSaved, CloseAllWithNothingPendingLeavesThePanelAlone) {
    // The panel is visible from the scene itself and the store is empty, so no notice is behind
    // it.
    RingBankScreen s(true);
    s.open();
    s.bank().CLOSEnotiv();
    s.f.frames(1);
    EXPECT_TRUE(s.panel());
    // The log of hide events must be empty as well; otherwise a panel hidden and shown again
    // within the frame would pass.
    EXPECT_TRUE(s.f.seen().of("hidden", "NotivPANEL").empty());
    for (std::string_view flag : keys::NoticeFlags) EXPECT_EQ(s.f.store().ReadInt(flag), 0) << flag;
}

TEST(RingSaved, AddRingsShowsTheThousandRingNoticeInTheNextFrame) {
    RingBankScreen s;
    s.open();
    // The store is raised by 1000 within the call, while the label and the notice only follow when
    // the next frame reads the total.
    s.bank().addRings();
    EXPECT_EQ(s.f.store().ReadInt(keys::AllSaveGreenRings), 1000);
    s.f.frames(1);
    EXPECT_EQ(s.shows("AllAkumRingUI"), "1000");
    EXPECT_EQ(s.notice(), "green1000|YOU HAVE REACHED|1000 Green Rings");
}

TEST(RingSaved, AddGoldRingsAddsFifty) {
    RingBankScreen s;
    // 60 is chosen so that one call crosses a threshold: 60 + 50 = 110 passes 100 and earns the
    // first gold notice.
    s.f.store().WriteInt(keys::AllSaveGoldRings, 60);
    s.open();
    s.bank().addGRings();
    s.f.frames(1);
    EXPECT_EQ(s.f.store().ReadInt(keys::AllSaveGoldRings), 110);
    EXPECT_EQ(s.shows("AllGLDRingUI"), "110");
    EXPECT_EQ(s.f.store().ReadInt(keys::GLDr100), 1);
}

TEST(RingSaved, AddStarRaisesTheTotalsUntilTheScreenStartsAgain) {
    RingBankScreen s;
    s.stars(10);
    // One day short of a week, so the single day that addStar adds brings the streak to exactly 7.
    s.f.store().WriteInt(keys::Daycount, 6);
    s.f.store().WriteInt(keys::DaySUM, 3);
    s.open();
    // Changed in the store after the start, when the screen had already read 3. The label must
    // show the 4 once addStar has run.
    s.f.store().WriteInt(keys::DaySUM, 4);
    s.bank().addStar();
    EXPECT_EQ(s.f.store().ReadInt(keys::StarAll), 11);
    EXPECT_EQ(s.f.store().ReadInt(keys::Daycount), 7);
    s.f.frames(1);
    EXPECT_EQ(s.shows("StarUI"), "11");
    EXPECT_EQ(s.shows("AllDaysumUI"), "4");
    EXPECT_EQ(s.notice(), "week|YOU HAVE REACHED|OneWeak in row ") << "the raised streak earns its notice";

    // addStar raised the stored total but not the stars of a stage. A new start adds the stages up
    // again, so 11 falls back to 10.
    s.open();
    EXPECT_EQ(s.f.store().ReadInt(keys::StarAll), 10) << "recomputed from the stage stars";
    EXPECT_EQ(s.shows("StarUI"), "10");
}

TEST(RingSaved, BackGoesToTheMenu) {
    // Runs the real game because the hand-built scene above has no back button; the test covers
    // the button's wiring as well as the scene change.
    test::RealGame game;
    game.start("RingBank", 2);
    game.tap("BackButton");
    EXPECT_EQ(game.scene(), "Menu");
}

} // namespace
} // namespace rd
