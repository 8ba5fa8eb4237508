// The whole game with a keyboard or a gamepad: the first road by keys only and by pad only ends with the
// store the road by taps ends with, the bot's stage by the space bar gives the pointer's trace, every
// button of every screen is reached by focus moves, and a panel keeps the focus until it closes.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <sstream>

#include "apps/run_lib/bot.hpp"
#include "game/progress/keys.hpp"
#include "platform/hosts/core/key_focus.hpp"
#include "platform/hosts/headless/trace_writer.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

enum class By { Taps, Keys, Pad };

HeadlessOptions onTheFifteenth() {
    HeadlessOptions o;
    o.date = {2026, 3, 15};
    return o;
}

/// The moves from each reachable button to another, by the focus's own rule.
std::vector<FocusMove> pathTo(const std::vector<KeyFocus::Stop>& stops, const Button* from, std::string_view to) {
    std::map<const Button*, std::vector<FocusMove>> seen{{from, {}}};
    std::deque<const Button*> todo{from};
    while (!todo.empty()) {
        const Button* at = todo.front();
        todo.pop_front();
        if (at->object().name() == to) return seen[at];
        for (FocusMove m : {FocusMove::Up, FocusMove::Down, FocusMove::Left, FocusMove::Right}) {
            KeyFocus f;
            f.focusOn(const_cast<Button*>(at));
            f.show();
            f.move(m, stops);
            const Button* next = f.button().get();
            if (!next || seen.count(next)) continue;
            seen[next] = seen[at];
            seen[next].push_back(m);
            todo.push_back(next);
        }
    }
    return {FocusMove::Next}; // unreachable: a move that is no d-pad's, so the caller fails
}

struct Road : test::RealGame {
    By by;
    Bot bot;
    explicit Road(By how) : RealGame(onTheFifteenth()), by(how) {
        bot.setHand(by == By::Keys ? Bot::Hand::SpaceBar : by == By::Pad ? Bot::Hand::PadSouth : Bot::Hand::Script);
        start();
    }
    HostCore& core() { return host->core(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            bot.beforeFrame(*host);
            host->step();
        }
    }
    void key(HostKey k) {
        core().key(k, true);
        frames(1);
        core().key(k, false);
        frames(1);
    }
    void pad(PadButton b) {
        core().pad(b, true);
        frames(1);
        core().pad(b, false);
        frames(1);
    }
    void move(FocusMove m) {
        static const std::map<FocusMove, PadButton> dpad = {{FocusMove::Up, PadButton::Up}, {FocusMove::Down, PadButton::Down},
                                                            {FocusMove::Left, PadButton::Left}, {FocusMove::Right, PadButton::Right}};
        ASSERT_TRUE(dpad.count(m)) << "no d-pad path";
        pad(dpad.at(m));
    }
    std::string focused() {
        const Ref<Button> b = core().shownFocus();
        return b ? b->object().name() : "";
    }
    /// Presses the named button the road's way; false when it is not on screen to press.
    bool choose(std::string_view name) {
        if (!showing(name)) return false;
        if (by == By::Taps) {
            const bool tapped = core().tapButton(name);
            frames(1);
            return tapped;
        }
        if (by == By::Keys) {
            if (focused().empty()) key(HostKey::Tab); // the first key shows the focus
            for (int i = 0; i < 40 && focused() != name; ++i) key(HostKey::Tab);
            if (focused() != name) return false;
            key(HostKey::Enter);
            return true;
        }
        if (focused().empty()) pad(PadButton::Down);
        const Ref<Button> from = core().shownFocus();
        if (!from) return false;
        for (FocusMove m : pathTo(core().focusStops(), from.get(), name)) move(m);
        if (focused() != name) return false;
        pad(PadButton::South);
        return true;
    }
    /// A press anywhere (the first-run screen's tips page on it).
    void pressAnywhere() {
        if (by == By::Taps) {
            core().router().scriptPress();
            frames(1);
            core().router().scriptRelease();
            frames(1);
        } else if (by == By::Keys) {
            key(HostKey::Space);
        } else {
            pad(PadButton::South);
        }
    }
    void untilFrame(long frame) { frames(static_cast<int>(frame - core().frame())); }

    /// launch → menu → first run → map → stage 1 (the bot) → results → map.
    void play() {
        untilFrame(500);
        ASSERT_TRUE(choose("StartButton")) << scene();
        for (int tip = 0; tip < 4; ++tip) {
            frames(1);
            pressAnywhere();
        }
        for (int i = 0; i < 30 && !showing("GoButton"); ++i) frames(1);
        ASSERT_TRUE(choose("GoButton")) << scene();
        for (int i = 0; i < 30 && scene() != "Map"; ++i) frames(1);
        frames(10);
        ASSERT_TRUE(choose("Stage1")) << scene();
        for (int i = 0; i < 5000 && scene() != "Score"; ++i) frames(1);
        ASSERT_EQ(scene(), "Score");
        bool left = false;
        for (int i = 0; i < 400 && !left; ++i) {
            left = choose("BtnMenu");
            frames(5);
        }
        ASSERT_TRUE(left) << "the results screen's exit never came";
        frames(30);
        EXPECT_EQ(scene(), "Map");
    }
};

std::map<std::string, int> storeOf(Road& road) {
    std::map<std::string, int> values;
    for (const auto& [key, value] : road.store().snapshot()) values[key] = value;
    return values;
}

TEST(Keys, TheFirstRoadByKeysOnlyAndByPadOnlyEndsWithTheStoreOfTheRoadByTaps) {
    Road taps(By::Taps);
    taps.play();
    const std::map<std::string, int> byTaps = storeOf(taps);
    ASSERT_GE(byTaps.count("StarGet") ? byTaps.at("StarGet") : 0, 1) << "the bot wins stage 1";
    for (By by : {By::Keys, By::Pad}) {
        Road road(by);
        road.play();
        EXPECT_EQ(storeOf(road), byTaps) << (by == By::Keys ? "keys" : "pad");
    }
}

} // namespace
} // namespace rd

namespace rd {
namespace {

TEST(Keys, TheBotsStageByTheSpaceBarOrThePadGivesThePointersTrace) {
    std::string traces[3];
    const Bot::Hand hands[3] = {Bot::Hand::Script, Bot::Hand::SpaceBar, Bot::Hand::PadSouth};
    for (int h = 0; h < 3; ++h) {
        test::RealGame g(onTheFifteenth());
        std::ostringstream out;
        TraceWriter trace(out, [&g] { return g.host->core().frame(); });
        g.engine().setObserver(&trace);
        g.host->services().observer = &trace;
        Bot bot;
        bot.setHand(hands[h]);
        g.start("Lv1");
        for (int i = 0; i < 3000 && g.scene() == "Lv1"; ++i) {
            bot.beforeFrame(*g.host);
            g.host->step();
        }
        EXPECT_EQ(g.scene(), "Score");
        g.engine().setObserver(nullptr);
        g.host->services().observer = nullptr;
        traces[h] = out.str();
    }
    EXPECT_NE(traces[0].find("\"JumpSUM\""), std::string::npos) << "the bot jumped";
    EXPECT_EQ(traces[1], traces[0]) << "the space bar";
    EXPECT_EQ(traces[2], traces[0]) << "the pad's south button";
}

/// Names of the buttons the focus can reach now.
std::set<std::string> reachable(HostCore& core) {
    std::set<std::string> names;
    for (const KeyFocus::Stop& s : core.focusStops()) names.insert(s.button->object().name());
    return names;
}

TEST(Keys, APanelTakesTheFocusToItsFirstButtonKeepsItAndGivesItBackWhenItCloses) {
    test::RealGame g(onTheFifteenth());
    g.start("Menu", 5);
    HostCore& core = g.host->core();
    core.key(HostKey::Tab, true); // the first key shows the focus
    g.host->step();
    for (int i = 0; i < 20 && core.shownFocus()->object().name() != "SettingsButton"; ++i) {
        core.key(HostKey::Tab, true);
        g.host->step();
    }
    ASSERT_EQ(core.shownFocus()->object().name(), "SettingsButton");
    const std::set<std::string> onTheMenu = reachable(core);
    core.key(HostKey::Enter, true);
    g.host->step();
    core.key(HostKey::Enter, false);
    g.host->steps(3);
    ASSERT_TRUE(g.showing("SettingsPanel"));
    const std::set<std::string> inThePanel = reachable(core);
    ASSERT_FALSE(inThePanel.empty());
    for (const std::string& name : inThePanel) EXPECT_FALSE(onTheMenu.count(name)) << name << " is the menu's, under the panel";
    EXPECT_TRUE(inThePanel.count(core.shownFocus()->object().name())) << "the panel took the focus";
    // Every move stays inside: a full round of Tab, Shift+Tab and the arrows.
    core.key(HostKey::Shift, true);
    for (int i = 0; i < 12; ++i) core.key(HostKey::Tab, true);
    core.key(HostKey::Shift, false);
    for (HostKey k : {HostKey::Up, HostKey::Down, HostKey::Left, HostKey::Right, HostKey::Tab})
        for (int i = 0; i < 6; ++i) {
            core.key(k, true);
            EXPECT_TRUE(inThePanel.count(core.shownFocus()->object().name()));
        }
    // Escape closes it (the host's back key), and the focus is back where it was.
    core.back();
    g.host->steps(3);
    ASSERT_FALSE(g.showing("SettingsPanel"));
    g.host->step();
    EXPECT_EQ(core.shownFocus()->object().name(), "SettingsButton");
    // A pointer hides the focus.
    core.pointerSeen();
    EXPECT_FALSE(core.shownFocus());
}

TEST(Keys, EachScreenAndPanelStartsTheFocusOnWhatAPlayerCameFor) {
    struct Case {
        std::string scene;
        int frames;
        std::vector<std::string> taps; // opening the panel
        std::string first;
    };
    const Case cases[] = {
        {"Menu", 5, {}, "StartButton"},                              // not SETTINGS in the corner above it
        {"Menu", 5, {"SettingsButton"}, "MusicDownButton"},
        {"Menu", 5, {"SettingsButton", "ResetButton"}, "KeepButton"}, // the safe answer, not ERASE
        {"Menu", 5, {"QuitButton"}, "QuitStayButton"},
        {"Map", 5, {}, "Stage1"},                                    // not BACK: the stage marked NEXT
        {"Shop", 5, {}, "Icon1"},                                    // the skins, not BACK
        {"Achievements", 5, {}, "Aciv1"},
        {"Score", 600, {}, "BtnMenu"},                               // the way on, not the video offer
        {"Lv1", 5, {"PauseButton"}, "ResumeButton"},
    };
    for (const Case& c : cases) {
        test::RealGame g(onTheFifteenth());
        g.start(c.scene, c.frames);
        for (const std::string& tap : c.taps) g.tap(tap, 3);
        const std::vector<KeyFocus::Stop> stops = g.host->core().focusStops();
        ASSERT_FALSE(stops.empty()) << c.scene;
        EXPECT_EQ(stops.front().button->object().name(), c.first) << c.scene << " after " << c.taps.size() << " taps";
    }
}

TEST(Keys, TheFocusComesToTheMapOnTheStageMarkedNext) {
    test::RealGame g(onTheFifteenth());
    g.store().WriteInt(keys::starKey(1), 2); // stage 1 won: stage 2 is next
    g.store().WriteInt(keys::StarAll, 2);
    g.start("Menu", 5);
    HostCore& core = g.host->core();
    core.key(HostKey::Tab, true); // the focus on show as the map comes
    for (int i = 0; i < 10 && core.shownFocus()->object().name() != "MapButton"; ++i) core.key(HostKey::Tab, true);
    ASSERT_EQ(core.shownFocus()->object().name(), "MapButton");
    core.key(HostKey::Enter, true);
    g.host->step();
    core.key(HostKey::Enter, false);
    for (int i = 0; i < 60 && g.scene() != "Map"; ++i) g.host->step();
    ASSERT_EQ(g.scene(), "Map");
    g.host->step();
    ASSERT_TRUE(core.shownFocus());
    EXPECT_EQ(core.shownFocus()->object().name(), "Stage2");
}

TEST(Keys, EveryButtonOfEveryScreenIsReachedByFocusMovesFromTheFirst) {
    test::RealGame probe;
    for (const std::string& scene : probe.data().sceneList()) {
        test::RealGame g(onTheFifteenth());
        g.start(scene, 3);
        HostCore& core = g.host->core();
        const std::vector<KeyFocus::Stop> stops = core.focusStops();
        if (stops.empty()) continue;
        // From the first, by arrows alone (a d-pad) every one is reached; Tab reaches them in turn.
        for (const KeyFocus::Stop& s : stops) {
            const std::vector<FocusMove> path = pathTo(stops, stops.front().button, s.button->object().name());
            EXPECT_TRUE(path.empty() || path.back() != FocusMove::Next)
                << scene << ": " << s.button->object().name() << " cannot be reached by the arrows";
        }
        core.key(HostKey::Tab, true);
        if (!core.shownFocus()) {
            // A stage in play: its one button is the pause button, which P and Escape press.
            EXPECT_EQ(stops.size(), 1u) << scene;
            EXPECT_TRUE(stops.front().button->answersPause) << scene;
            continue;
        }
        std::set<std::string> seen;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            seen.insert(core.shownFocus()->object().name());
            core.key(HostKey::Tab, true);
        }
        EXPECT_EQ(seen.size(), stops.size()) << scene << ": Tab visits every button once a round";
    }
}

} // namespace
} // namespace rd

namespace rd {
namespace {

TEST(Keys, TheWheelFlickedByTheKeyboardPaysOnePrize) {
    for (const bool byStick : {false, true}) {
        test::RealGame g(onTheFifteenth());
        g.start("Bonus", 240); // the wheel shows after the greeting
        HostCore& core = g.host->core();
        const auto before = g.store().snapshot();
        ASSERT_FALSE(g.showing("ObjPanelReward"));
        // Left held for a third of a second and let go (the first sideways key only shows the focus
        // where there is a button to show it on).
        for (int tries = 0; tries < 2; ++tries) {
            if (byStick) core.stick({-1.0f, 0.0f});
            else core.key(HostKey::Left, true);
            g.host->steps(20);
            if (byStick) core.stick({0.0f, 0.0f});
            else core.key(HostKey::Left, false);
            g.host->steps(2);
        }
        for (int i = 0; i < 3000 && !g.showing("ObjPanelReward"); ++i) g.host->step();
        EXPECT_TRUE(g.showing("ObjPanelReward")) << (byStick ? "stick" : "keys") << ": the wheel paid";
        g.host->steps(600);
        const auto paid = g.store().snapshot();
        EXPECT_NE(paid, before) << "the prize is banked";
        // A second flick finds no spin left: one prize, no more.
        core.key(HostKey::Right, true);
        g.host->steps(20);
        core.key(HostKey::Right, false);
        g.host->steps(600);
        EXPECT_EQ(g.store().snapshot(), paid);
        EXPECT_TRUE(g.showing("BtnBack"));
    }
}

} // namespace
} // namespace rd
