// The start-up daily check, the start button's day streak and the bonus screen's intro.

#include <gtest/gtest.h>

#include "game/meta/cekbonus.hpp"
#include "game/meta/dayly_r.hpp"
#include "game/meta/klick_start.hpp"
#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::make;

/// The launch screen with the daily check, and the menu with the start button.
class StartUp {
public:
    // Bonus, Training and Map get no content: the tests only ask which of them is showing.
    StartUp() : f({"Launch", "Menu", "Bonus", "Training", "Map"}) {
        f.scenes.scenes["Launch"] = [](Engine& e) { make(e, "DailyCheck").addComponent<Cekbonus>(); };
        f.scenes.scenes["Menu"] = [](Engine& e) {
            Object& o = make(e, "StartButton");
            auto& k = o.addComponent<KlickStart>();
            k.NamaLv = "Training";
            k.NamaLv2 = "Map";
            o.addComponent<Button>().onClick.push_back([&k] { k.LoadMyScene(); });
        };
    }
    // The store holds the day of the month alone, so going from 31 to 1 stands for a new month
    // although the month set here stays March.
    void on(int day) { f.device().date = LocalDate{2026, 3, day}; }
    /// Opens the launch screen and lets the check run its course.
    void launch() {
        f.start("Launch");
        // 8 seconds at 60 frames a second are 480 frames; the next scene is showing after one
        // more.
        f.frames(481);
    }
    /// Opens the menu and presses start.
    void menuAndStart() {
        // The menu's first frame brings the streak up to date, before the button is pressed. The
        // press then saves the day and asks for the next scene, which is showing after the second
        // frame.
        f.start("Menu");
        f.frames(1);
        f.host().core().tapButton("StartButton");
        f.frames(1);
    }
    int32_t read(std::string_view key) { return f.store().ReadInt(key); }

    test::ScreenFixture f;
};

struct CheckCase {
    const char* name;
    int32_t savedDay;
    // 1 means the first run is over; the cases below show that 0 and 2 both count as not over.
    int32_t firstPlay;
    int today;
    int32_t visits; ///< "DaySUM" before
    const char* goes;
    int32_t savedAfter;
};

class DailyCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DailyCheck, SendsAReturningPlayerToTheBonusOnALaterDay) {
    const CheckCase& c = GetParam();
    StartUp s;
    s.f.store().WriteInt(keys::SaveLastTime, c.savedDay);
    s.f.store().WriteInt(keys::FristPlay, c.firstPlay);
    s.f.store().WriteInt(keys::DaySUM, c.visits);
    s.on(c.today);
    s.f.start("Launch");
    s.f.frames(1);
    EXPECT_EQ(s.read(keys::SaveLastTime), c.savedAfter) << "the bonus records the day at once";
    EXPECT_EQ(s.read(keys::DaySUM), c.visits + 1);
    s.f.frames(479);
    EXPECT_EQ(s.f.showing(), "Launch");
    s.f.frames(1);
    EXPECT_EQ(s.f.showing(), c.goes) << "8 seconds after the screen started";
    EXPECT_EQ(s.read(keys::SaveLastTime), c.savedAfter);
}

// The bonus comes only in the rows where the first run is over and today's number is larger than
// the saved one: 14 to 28 goes to Bonus and saves 28. From 31 to 1 the number is smaller, so the
// menu follows and 31 stays saved.
INSTANTIATE_TEST_SUITE_P(
    Cekbonus, DailyCheck,
    ::testing::Values(CheckCase{"FreshInstall", 0, 0, 15, 0, "Menu", 0},
                      CheckCase{"SameDay", 15, 1, 15, 4, "Menu", 15},
                      CheckCase{"ReturningTheNextDay", 14, 1, 15, 4, "Bonus", 15},
                      CheckCase{"ReturningLaterInTheMonth", 14, 1, 28, 4, "Bonus", 28},
                      CheckCase{"SavedOnThe31stBackOnThe1st", 31, 1, 1, 4, "Menu", 31},
                      CheckCase{"FirstRunNotDone", 14, 0, 15, 4, "Menu", 14},
                      CheckCase{"FirstRunMarkNotOne", 14, 2, 15, 4, "Menu", 14}),
    [](const auto& info) { return std::string(info.param.name); });

struct StreakCase {
    const char* name;
    int32_t savedDay;
    int today;
    int32_t streak;
    int32_t streakAfter;
};

class Streak : public ::testing::TestWithParam<StreakCase> {};

TEST_P(Streak, TheStartScreenKeepsTheStreakAgainstTheLastDay) {
    const StreakCase& c = GetParam();
    StartUp s;
    s.f.store().WriteInt(keys::SaveLastTime, c.savedDay);
    s.f.store().WriteInt(keys::Daycount, c.streak);
    s.on(c.today);
    s.f.start("Menu");
    s.f.frames(1);
    EXPECT_EQ(s.read(keys::Daycount), c.streakAfter);
    if (c.savedDay == c.today) {
        // The value alone cannot tell an untouched streak from one rewritten with the same 4, so
        // the recorded writes are asked as well.
        EXPECT_EQ(s.f.writeFrame(keys::Daycount, 1), -1) << "not touched on the same day";
    }
}

// The streak grows by one when today is the saved day plus one, stays on the same day and falls to
// 0 otherwise. An unsaved day reads as 0, so on the 1st it passes for the day before (0 + 1 = 1)
// and the streak becomes 1, while on the 10th it counts as a gap.
INSTANTIATE_TEST_SUITE_P(KlickStart, Streak,
                         ::testing::Values(StreakCase{"NextDay", 9, 10, 4, 5}, StreakCase{"SameDay", 10, 10, 4, 4},
                                           StreakCase{"MissedADay", 8, 10, 4, 0},
                                           StreakCase{"EarlierInTheMonth", 20, 10, 4, 0},
                                           StreakCase{"NewMonth", 31, 1, 4, 0}, StreakCase{"NeverSaved", 0, 10, 4, 0},
                                           StreakCase{"NeverSavedOnThe1st", 0, 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KlickStart, ConsecutiveDaysCountOneTwoThreeAndAGapStartsAgain) {
    StartUp s; // a player still in the first run: the daily check never offers the bonus
    std::vector<int32_t> streaks;
    // Without the bonus, the start button is what saves the day. Day 5 finds nothing saved and
    // gives 0; 6, 7 and 8 each follow the saved day and give 1, 2, 3; 10 comes after 8 and gives
    // 0; 11 gives 1.
    for (int day : {5, 6, 7, 8, 10, 11}) {
        s.on(day);
        s.launch();
        ASSERT_EQ(s.f.showing(), "Menu");
        s.menuAndStart();
        EXPECT_EQ(s.f.showing(), "Training");
        streaks.push_back(s.read(keys::Daycount));
    }
    EXPECT_EQ(streaks, (std::vector<int32_t>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(s.read(keys::DaySUM), 6);
}

TEST(KlickStart, ReturningPlayersKeepTheirStreakThroughTheBonus) {
    StartUp s;
    s.f.store().WriteInt(keys::FristPlay, 1);
    s.f.store().WriteInt(keys::SaveLastTime, 9);
    std::vector<int32_t> streaks;
    // The bonus has already saved today before the menu opens, so the streak has to be right
    // although the saved day then equals today. It starts from 9, counts 1, 2, 3, and 14 after 12
    // breaks it.
    for (int day : {10, 11, 12, 14}) {
        s.on(day);
        s.launch();
        ASSERT_EQ(s.f.showing(), "Bonus");
        s.menuAndStart(); // back from the wheel to the menu
        EXPECT_EQ(s.f.showing(), "Map");
        streaks.push_back(s.read(keys::Daycount));
    }
    EXPECT_EQ(streaks, (std::vector<int32_t>{1, 2, 3, 0}));
}

TEST(KlickStart, AMenuKeptOpenPastMidnightSavesTheDayItOpened) {
    StartUp s;
    s.on(20);
    s.f.start("Menu");
    s.f.frames(1);
    s.on(21);
    s.f.frames(1);
    s.f.host().core().tapButton("StartButton");
    // Read right after the tap, with no frame between: the press itself saves. Had it saved 21,
    // the menu opened next would see the same day and leave the streak at 3.
    EXPECT_EQ(s.read(keys::SaveLastTime), 20);

    s.f.store().WriteInt(keys::Daycount, 3);
    s.f.start("Menu");
    s.f.frames(1);
    EXPECT_EQ(s.read(keys::Daycount), 4) << "the 21st follows the 20th";
}

TEST(KlickStart, TheFirstRunSceneUntilTheFirstRunIsOver) {
    StartUp s;
    s.menuAndStart();
    EXPECT_EQ(s.f.showing(), "Training");
    s.f.store().WriteInt(keys::FristPlay, 1);
    s.menuAndStart();
    EXPECT_EQ(s.f.showing(), "Map");
}

TEST(DaylyR, BringsTheWheelOnAfterItsPause) {
    test::ScreenFixture f({"Bonus"});
    f.scenes.scenes["Bonus"] = [](Engine& e) {
        Object& op = make(e, "OpText");
        Object& wheel = make(e, "Rulet", nullptr, false);
        Object& fade = make(e, "fADEIN");
        auto& d = make(e, "Intro").addComponent<DaylyR>();
        d.OpText = op.ref();
        d.Rulet = wheel.ref();
        d.fADEIN = fade.ref();
        d.Time = 2.5f;
    };
    f.start("Bonus");
    // 2.5 s at 60 frames a second are 150 frames; the change comes on the one after.
    f.frames(150);
    EXPECT_TRUE(f.visible("OpText"));
    EXPECT_FALSE(f.visible("Rulet"));
    f.frames(1);
    EXPECT_FALSE(f.visible("OpText"));
    EXPECT_TRUE(f.visible("Rulet"));
    EXPECT_FALSE(f.visible("fADEIN"));
    std::vector<std::string> order;
    // Collected over the whole run, so the comparison also shows that nothing was switched before
    // the pause ended.
    for (auto& e : f.seen().events)
        if (e.kind == "shown" || e.kind == "hidden") order.push_back(e.kind + " " + e.object);
    EXPECT_EQ(order, (std::vector<std::string>{"hidden OpText", "shown Rulet", "hidden fADEIN"}));
}

} // namespace
} // namespace rd
