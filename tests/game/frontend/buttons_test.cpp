// The buttons of the front end: scene buttons, show and hide, quit, reset and the first-run marker.

#include <gtest/gtest.h>

#include "game/frontend/klick_close.hpp"
#include "game/frontend/klick_load.hpp"
#include "game/frontend/quit.hpp"
#include "game/frontend/reset.hpp"
#include "game/frontend/set_frist_run.hpp"
#include "game/meta/klick_start.hpp"
#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::label;
using test::make;

/// Gives the object a button that runs the component's action, as a scene file's onClick would.
template <class C>
void bind(Object& o, C& component, void (C::*action)()) {
    // The lambda keeps a reference to the component, so the component must live as long as the
    // button. The menu below adds both to the same object.
    o.addComponent<Button>().onClick.push_back([&component, action] { (component.*action)(); });
}

/// A menu with a button of each kind, each bound as scene data would bind it.
class MenuScreen {
public:
    MenuScreen() : f({"Menu", "Map", "Training", "RingBank"}) {
        f.scenes.scenes["Menu"] = [](Engine& e) {
            // Made inactive, so the first OpenSettings tap is a real change and a CloseSettings
            // tap before it is none.
            Object& panel = make(e, "Settings", nullptr, false);
            label(e, "Figures", "262", &panel);

            Object& bankButton = make(e, "BankButton");
            auto& load = bankButton.addComponent<KlickLoad>();
            load.NamaLv = "RingBank";
            bind(bankButton, load, &KlickLoad::LoadMyScene);

            Object& open = make(e, "OpenSettings");
            auto& opener = open.addComponent<KlickClose>();
            opener.OBJ = panel.ref();
            bind(open, opener, &KlickClose::OpenObj);

            Object& close = make(e, "CloseSettings");
            auto& closer = close.addComponent<KlickClose>();
            closer.OBJ = panel.ref();
            bind(close, closer, &KlickClose::CloseObj);

            Object& quit = make(e, "QuitButton");
            bind(quit, quit.addComponent<Quit>(), &Quit::QuitOn);

            // A child of the hidden panel, unlike the other buttons, so a test opens the settings
            // before tapping it.
            Object& reset = make(e, "ResetButton", &panel);
            bind(reset, reset.addComponent<Reset>(), &Reset::ResetOn);

            Object& done = make(e, "DoneButton");
            bind(done, done.addComponent<SetFristRun>(), &SetFristRun::SetFrist);

            Object& start = make(e, "StartButton");
            // Two targets: while FristPlay reads 0 the tap goes to Training, once it is 1 to Map.
            auto& klick = start.addComponent<KlickStart>();
            klick.NamaLv = "Training";
            klick.NamaLv2 = "Map";
            bind(start, klick, &KlickStart::LoadMyScene);
        };
        f.start("Menu");
        f.frames(1);
    }
    bool tap(std::string_view button) { return f.host().core().tapButton(button); }

    test::ScreenFixture f;
};

TEST(KlickLoad, LoadsItsScene) {
    MenuScreen m;
    ASSERT_TRUE(m.tap("BankButton"));
    m.f.frames(1);
    EXPECT_EQ(m.f.showing(), "RingBank");
}

TEST(KlickClose, OpensAndClosesItsObjectAndRepeatsChangeNothing) {
    MenuScreen m;
    // Closing the inactive panel must raise no "hidden" event, not merely leave it hidden.
    m.tap("CloseSettings");
    EXPECT_TRUE(m.f.seen().of("hidden", "Settings").empty()) << "already closed";
    m.tap("OpenSettings");
    m.tap("OpenSettings");
    EXPECT_TRUE(m.f.visible("Settings"));
    // Two taps, one event: the second finds the panel active and must not announce it again.
    EXPECT_EQ(m.f.seen().of("shown", "Settings").size(), 1u);
    m.tap("CloseSettings");
    EXPECT_FALSE(m.f.visible("Settings"));
    EXPECT_EQ(m.f.seen().of("hidden", "Settings").size(), 1u);
}

TEST(Quit, StoresTheDayTheScreenOpenedAndEndsTheGame) {
    MenuScreen m;
    // The device date moves to the 15th after the screen opened, and the stored value must still
    // be day 1, so Quit has to take the day at opening, not at the tap.
    m.f.device().date = LocalDate{2026, 1, 15}; // past midnight since the menu opened on the 1st
    m.f.frames(1);
    m.tap("QuitButton");
    EXPECT_EQ(m.f.store().ReadInt(keys::SaveLastTime), 1);
    EXPECT_TRUE(m.f.device().quitRequested);
}

TEST(Reset, ClearsEverythingButLeavesTheScreenAsItWas) {
    MenuScreen m;
    // Each key gets a nonzero value first; otherwise a key that was never written could read 0 and
    // pass without a reset.
    for (std::string_view key : keys::All) m.f.store().WriteInt(key, 1);
    m.tap("OpenSettings");
    ASSERT_TRUE(m.tap("ResetButton"));
    for (std::string_view key : keys::All) EXPECT_EQ(m.f.store().ReadInt(key), 0) << key;
    m.f.frames(1);
    EXPECT_EQ(m.f.showing(), "Menu") << "nothing is reloaded";
    EXPECT_TRUE(m.f.visible("Settings"));
    // The label keeps the text it was built with: the reset clears the store and must not refresh
    // the screen.
    EXPECT_EQ(m.f.get<Text>("Figures").text(), "262");
    // Training is the route for a FristPlay of 0, so the reset has to clear that marker too.
    m.tap("StartButton");
    m.f.frames(1);
    EXPECT_EQ(m.f.showing(), "Training") << "the first-run route again";
}

TEST(SetFristRun, MarksTheFirstRunDoneSoStartGoesOn) {
    MenuScreen m;
    m.tap("DoneButton");
    EXPECT_EQ(m.f.store().ReadInt(keys::FristPlay), 1);
    // The marker alone changes the route: the tap that leads a new player to Training now leads to
    // Map.
    m.tap("StartButton");
    m.f.frames(1);
    EXPECT_EQ(m.f.showing(), "Map");
}

} // namespace
} // namespace rd
