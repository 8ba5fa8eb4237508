// The player's settings in the real game: the menu's settings panel, what each setting changes (levels
// reaching the mixer, buzzes, ring marks, reduced motion) and that each survives a restart; erasing
// progress leaves them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/run_lib/run_support.hpp"
#include "apps/run_lib/sim_runner.hpp"
#include "game/frontend/ring_marker.hpp"
#include "platform/ads/ad_overlay_layout.hpp"
#include "platform/animation/animation_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/camera_view.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

/// The mixer as the engine drives it.
struct RecordingAudio : AudioOut {
    // Levels start at -1, outside the 0 to 1 range the tests expect, so a level that was not sent
    // cannot pass for a muted 0.
    float master = -1, music = -1, sound = -1;
    std::vector<float> oneShots;
    void playOneShot(const Object&, std::string_view, float volume) override { oneShots.push_back(volume); }
    void setMasterVolume(float volume) override { master = volume; }
    // Both levels arrive in one call, so a change to one of them sends the other again with its
    // current value.
    void setMixVolumes(float m, float s) override {
        music = m;
        sound = s;
    }
};

/// The real game on a store file in a folder of its own, so it can be closed and opened again.
HeadlessOptions onStore(const sim::TempFolder& folder, bool vibrator) {
    // The same folder gives the same store path each time, which is how a second Game on that
    // folder reads what the first one saved.
    HeadlessOptions o;
    o.storePath = folder.path() / "progress.store";
    o.vibrator = vibrator;
    return o;
}

// Wraps the shared test game so that a failed start or tap is reported where it happens. A fatal
// assertion inside these helpers returns from the helper alone; the calling test carries on with
// its next line.
class Game : public test::RealGame {
public:
    explicit Game(const sim::TempFolder& folder, bool vibrator = false) : RealGame(onStore(folder, vibrator)) {}
    void start(std::string_view scene, int frames = 3) { ASSERT_TRUE(RealGame::start(scene, frames)); }
    void tap(std::string_view button, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(RealGame::tap(button)) << button;
    }
    PlayerSettings& settings() { return host->core().settings(); }
};

/// The settings file a game on this store file opens, for a test to set before the game starts.
std::unique_ptr<PlayerSettings> settingsBeside(const std::filesystem::path& store) {
    // Callers use the result as a temporary, so the settings object is gone at the end of that
    // statement, before the game or simulation under test opens the same file.
    PrefStoreOptions o;
    o.path = PlayerSettings::besideStore(store);
    return std::make_unique<PlayerSettings>(o);
}

std::string runSim(std::vector<std::string> args) {
    std::ostringstream out, err;
    // A non-fatal check is needed because fatal assertions do not compile in a function that
    // returns a value. After a failed run the output so far is still returned, and the error text
    // goes into the message.
    EXPECT_EQ(sim::runSimulation(args, out, err), 0) << err.str();
    return out.str();
}

long count(const std::string& text, const std::string& what) {
    long n = 0;
    // The search resumes one character after the last hit, so overlapping matches count
    // separately: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(Settings, ThePanelChangesEachSettingAtOnceAndARestartKeepsThem) {
    const sim::TempFolder folder;
    // What the panel shows after the taps below, and again after a restart.
    auto expectShown = [](Game& g) {
        EXPECT_EQ(g.text("MusicValue"), "70%");
        EXPECT_EQ(g.text("SoundValue"), "60%");
        EXPECT_EQ(g.text("VibrationButtonLabel"), "OFF");
        EXPECT_EQ(g.text("RingMarksButtonLabel"), "ON");
        EXPECT_EQ(g.text("ReducedMotionButtonLabel"), "ON");
        // On and off differ in colour too, so a toggle reads without its word.
        const auto face = [&](const char* button) { return g.host->core().engine().find(button)->component<Image>()->color; };
        EXPECT_NE(face("VibrationButton"), face("RingMarksButton"));
        EXPECT_EQ(face("RingMarksButton"), face("ReducedMotionButton"));
    };
    {
        Game g(folder, /*vibrator=*/true);
        g.start("Menu");
        g.tap("SettingsButton");
        ASSERT_TRUE(g.showing("VibrationButton")) << "a device that vibrates offers the toggle";
        // Each tap takes ten off the starting 100, so three taps leave the 70 that expectShown
        // looks for.
        g.tap("MusicDownButton", 3);
        g.tap("SoundDownButton");
        // Sound goes 100, 90, 100, 100 and then down four steps to 60. If the second tap up were
        // not capped it would reach 110, and the end value would be 70.
        g.tap("SoundUpButton", 2); // already full: stays at 100
        g.tap("SoundDownButton", 4);
        g.tap("VibrationButton");
        g.tap("RingMarksButton");
        g.tap("ReducedMotionButton");
        expectShown(g);
        EXPECT_EQ(g.settings().musicVolume(), 70);
        EXPECT_EQ(g.settings().soundVolume(), 60);
        for (const auto& [key, value] : g.host->core().store().snapshot())
            EXPECT_EQ(key, "Daycount") << "no setting goes into saved progress";
    }
    // The first game was destroyed with the block above, so what this one shows comes from the
    // files and not from memory.
    Game again(folder, /*vibrator=*/true);
    again.start("Menu");
    again.tap("SettingsButton");
    expectShown(again);
    EXPECT_TRUE(again.host->core().storeReports().empty());
}

TEST(Settings, OnAPhoneOnItsSideEveryControlIsThumbSizedReadableAndClearOfTheBanner) {
    const sim::TempFolder folder;
    Game g(folder, /*vibrator=*/true);
    g.start("Menu");
    g.tap("SettingsButton");
    const glm::vec2 phone(844, 390); // CSS pixels
    ads::AdOverlay overlay;
    overlay.bannerVisible = true;
    // The banner is laid out for the same screen size as the UI below, so the two sets of boxes
    // can be compared directly.
    const ads::AdBox banner = ads::layoutAds(overlay, phone).bannerBox;
    const UiLayout layout = UiLayout::build(g.host->core().engine(), phone);
    int controls = 0;
    for (const UiNode& n : layout.nodes()) {
        Object* panel = g.host->core().engine().find("SettingsPanelBox");
        bool inPanel = false;
        // Climbs from the node itself up to the root, so the panel box counts as part of the panel
        // and must fit the screen too. With no panel found, nothing would match and the control
        // count at the end would fail.
        for (const Transform* t = &n.object->transform(); t; t = t->parent()) inPanel |= &t->object() == panel;
        if (!inPanel) continue;
        SCOPED_TRACE(n.object->name());
        // Strict comparisons mean that a box which just touches the banner's edge is not under it.
        const bool underBanner =
            n.min.x < banner.max.x && n.max.x > banner.min.x && n.min.y < banner.max.y && n.max.y > banner.min.y;
        if (n.button) {
            ++controls;
            EXPECT_GE(n.max.x - n.min.x, 44.0f);
            EXPECT_GE(n.max.y - n.min.y, 44.0f);
            EXPECT_FALSE(underBanner);
        }
        if (n.text && !n.text->text().empty()) {
            // The font size is in layout units and the scale turns it into screen pixels: at a
            // scale of 0.5, a text needs size 22 to pass.
            EXPECT_GE(n.text->fontSize * layout.scale(), 11.0f);
            EXPECT_FALSE(underBanner);
        }
        EXPECT_GE(n.min.x, 0.0f);
        EXPECT_GE(n.min.y, 0.0f);
        EXPECT_LE(n.max.x, phone.x);
        EXPECT_LE(n.max.y, phone.y);
    }
    // The count also shows that the loop looked at something; without it, a panel with no nodes
    // would pass every check above.
    EXPECT_EQ(controls, 12) << "four stepper buttons, five toggles, reset, save file and close";
}

TEST(Settings, ADamagedSettingsFileIsToldInTheLogAndTheDefaultsAreUsed) {
    const sim::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the bad text is on disk before
    // the game opens the file.
    std::ofstream(PlayerSettings::besideStore(folder.path() / "progress.store")) << "scribbled over";
    Game g(folder);
    const std::vector<std::string> reports = g.host->core().storeReports();
    // Must be fatal, since the next line reads the first report.
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].find("settings.store is damaged"), std::string::npos) << reports[0];
    EXPECT_EQ(g.settings().musicVolume(), 100);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.store.damaged-1"));
}

TEST(Settings, TheVibrationToggleIsHiddenWhereTheDeviceCannotVibrate) {
    const sim::TempFolder folder;
    Game g(folder, /*vibrator=*/false);
    g.start("Menu");
    g.tap("SettingsButton");
    EXPECT_TRUE(g.showing("SettingsPanel"));
    EXPECT_FALSE(g.showing("VibrationButton"));
    EXPECT_FALSE(g.showing("VibrationCaption"));
    // A control that does not depend on the vibrator still shows, so the two checks above are not
    // met merely by an empty panel.
    EXPECT_TRUE(g.showing("RingMarksButton"));
}

TEST(Settings, ErasingProgressLeavesTheSettings) {
    const sim::TempFolder folder;
    {
        Game g(folder);
        // Gives the erase something to remove; the reopened game below must read 0 here instead of
        // 500.
        g.host->core().store().WriteInt("RingSaveOld", 500);
        g.start("Menu");
        g.tap("SettingsButton");
        g.tap("MusicDownButton", 5);
        g.tap("RingMarksButton");
        g.tap("ResetButton");
        // Erasing takes two taps: the reset button first, then this one.
        g.tap("EraseButton");
        EXPECT_TRUE(g.host->core().store().snapshot().empty());
        EXPECT_EQ(g.settings().musicVolume(), 50);
        EXPECT_TRUE(g.settings().isOn(RingMarker::kSetting));
    }
    Game again(folder);
    EXPECT_EQ(again.host->core().store().ReadInt("RingSaveOld"), 0);
    EXPECT_EQ(again.settings().musicVolume(), 50);
    EXPECT_TRUE(again.settings().isOn(RingMarker::kSetting));
}

TEST(Settings, ThePlayersLevelsReachTheMixerAndTheGateMutesThemOfflineAndGivesThemBack) {
    const sim::TempFolder folder;
    Game g(folder);
    // Declared after the game, so it is destroyed first. The test must therefore detach it on its
    // last line, or the engine would keep a pointer to a dead object.
    RecordingAudio mixer;
    g.settings().setMusicVolume(40);
    g.settings().setSoundVolume(60);
    g.host->core().engine().mixer().setOutput(&mixer);
    EXPECT_FLOAT_EQ(mixer.music, 0.4f) << "a new output gets the levels at once";
    EXPECT_FLOAT_EQ(mixer.sound, 0.6f);
    g.start("Launch");
    Object& speaker = g.host->core().engine().createObject("Speaker");
    AudioSource& source = speaker.addComponent<AudioSource>();
    source.volume = 0.5f;

    source.playOneShot("click");
    EXPECT_FLOAT_EQ(mixer.oneShots.back(), 0.5f * 0.6f) << "a sound plays at its volume times the sound level";
    g.settings().setSoundVolume(20);
    // No frame runs between the setting and this check, so the level has to be passed on by the
    // setter and not by a later update.
    EXPECT_FLOAT_EQ(mixer.sound, 0.2f) << "applied at once";
    source.playOneShot("click");
    EXPECT_FLOAT_EQ(mixer.oneShots.back(), 0.5f * 0.2f);

    g.host->services().online = false;
    g.host->steps(2);
    EXPECT_FLOAT_EQ(mixer.master, 0.0f) << "offline, the gate silences everything";
    source.playOneShot("click");
    // The previous entry was 0.1, so this also proves that a muted sound still reaches the output,
    // with volume 0.
    EXPECT_FLOAT_EQ(mixer.oneShots.back(), 0.0f);

    g.host->services().online = true;
    g.host->steps(2);
    EXPECT_FLOAT_EQ(mixer.master, 1.0f);
    EXPECT_FLOAT_EQ(mixer.music, 0.4f) << "back online: the player's levels, not full volume";
    EXPECT_FLOAT_EQ(mixer.sound, 0.2f);
    source.playOneShot("click");
    EXPECT_FLOAT_EQ(mixer.oneShots.back(), 0.5f * 0.2f);
    g.host->core().engine().mixer().setOutput(nullptr);
}

TEST(Settings, AChangedLevelIsTracedOnceAndDefaultLevelsAddNothingToATrace) {
    const sim::TempFolder folder;
    const std::string store = (folder.path() / "progress.store").string();
    const std::string script = (folder.path() / "taps.txt").string();
    // The panel is opened at frame 5 because the two level buttons tapped later are inside it.
    std::ofstream(script) << "at 5 tap SettingsButton\nat 10 tap MusicDownButton\nat 12 tap SoundDownButton\n";
    const std::string trace = runSim({"--scene", "Menu", "--store", store, "--script", script, "--frames", "20", "--trace", "-"});
    // One step down from 100 is 90, traced as 0.9. The event carries both levels, so the untouched
    // sound appears as 1 here and as 0.9 two frames later.
    EXPECT_NE(trace.find(R"({"frame":10,"event":"mix","music":0.9,"sound":1})"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"({"frame":12,"event":"mix","music":0.9,"sound":0.9})"), std::string::npos) << trace;
    // This run is given no store, so it starts from default levels and not from those lowered
    // above.
    EXPECT_EQ(count(runSim({"--scene", "Menu", "--frames", "20", "--trace", "-"}), "\"mix\""), 0);
}

/// Stage 10 lost with no input (lives go on obstacles) and stage 1 played by the bot (combos).
struct BuzzCase {
    const char* name;
    bool vibrator;
    bool vibrationOn;
    bool buzzes;
};

TEST(Settings, ALostLifeAndAComboBuzzOnlyWhereTheDeviceCanAndThePlayerWants) {
    const BuzzCase cases[] = {
        {"a phone with vibration on", true, true, true},
        {"a phone with vibration off", true, false, false},
        {"a device without a vibrator", false, true, false},
    };
    for (const BuzzCase& c : cases) {
        SCOPED_TRACE(c.name);
        const sim::TempFolder folder;
        const std::string store = (folder.path() / "progress.store").string();
        // Written before either run starts; both runs get this store path and so find the settings
        // beside it.
        settingsBeside(store)->setVibration(c.vibrationOn);
        std::vector<std::string> lost = {"--scene", "Lv10", "--set", "NoLv=10", "--store", store, "--until-scene",
                                         "Map", "--frames", "1500", "--trace", "-"};
        std::vector<std::string> combos = {"--scene", "Lv1", "--set", "NoLv=1", "--store", store, "--bot",
                                           "--frames", "600", "--trace", "-"};
        // A device without a vibrator is expressed by leaving the flag out.
        if (c.vibrator) {
            lost.push_back("--vibrator");
            combos.push_back("--vibrator");
        }
        const std::string hits = runSim(lost);
        const std::string play = runSim(combos);
        if (c.buzzes) {
            // Every life lost buzzes: three to a stage that is lost, one at a time or three at once.
            EXPECT_GE(count(hits, R"("event":"vibrate","ms":150})") + count(hits, R"("event":"vibrate","ms":350})"), 1);
            EXPECT_GE(count(play, R"("event":"vibrate","ms":60})"), 1) << "a combo";
        } else {
            // Matches the event name without a duration, so a buzz of any length in either run
            // fails the case.
            EXPECT_EQ(count(hits + play, "\"vibrate\""), 0);
        }
    }
}

TEST(Settings, RingMarksShowOnEveryRingAndRingIconWhenOnAndNowhereWhenOff) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "marks on" : "marks off");
        const sim::TempFolder folder;
        settingsBeside(folder.path() / "progress.store")->set(RingMarker::kSetting, on);
        Game g(folder);
        g.host->core().store().WriteInt("NoLv", 4);
        g.start("Lv4");
        int rings = 0, marked = 0;
        for (const auto& o : g.host->core().engine().objects()) {
            if (o->tag() != "RingGreen" && o->tag() != "RingRed" && o->tag() != "Ringgold") continue;
            ++rings;
            for (const Transform* child : o->transform().children())
                if (child->object().name() == "Mark" && child->object().activeInHierarchy()) ++marked;
        }
        // Without this, a stage with no rings would satisfy the comparison below with 0 equal to
        // 0.
        EXPECT_GT(rings, 10);
        EXPECT_EQ(marked, on ? rings : 0);
        Object* icon = g.host->core().engine().find("RingIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->component<Image>()->sprite(), on ? "ring_icon_marked" : "ring_icon");

        g.start("RingBank");
        Object* gold = g.host->core().engine().find("GoldCounterIcon");
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->component<Image>()->sprite(), on ? "gold_icon_marked" : "gold_icon");
    }
}

TEST(Settings, WithRingMarksTheWheelsPrizeShowsThePictureOfTheRingItPays) {
    const sim::TempFolder folder;
    settingsBeside(folder.path() / "progress.store")->set(RingMarker::kSetting, true);
    Game g(folder);
    // Flicks of growing strength until one stops on each kind of prize.
    std::map<std::string, std::string> pictures; // prize colour -> the picture beside it after the panel settled
    // Strengths run 8, 11, 14 and so on up to 398, at most 131 tries, and the loop ends early once
    // both colours have been seen.
    for (float pixels = 8; pixels < 400 && pictures.size() < 2; pixels += 3) {
        g.start("Bonus", 200); // the wheel takes a flick once its 3 s intro is over
        // Begin and move each get a frame of their own, so the wheel sees a drag over time; the
        // waiting loop below supplies the frames after the release.
        g.host->core().router().scriptTouchBegin();
        g.host->step();
        g.host->core().router().scriptTouchMove({pixels, 0});
        g.host->step();
        g.host->core().router().scriptTouchEnd();
        for (int n = 0; n < 1200 && !g.showing("ObjPanelReward"); ++n) g.host->step();
        // A flick that brings up no prize panel within 1200 frames is skipped, and the next
        // strength is tried on a freshly started scene.
        if (!g.showing("ObjPanelReward")) continue;
        g.host->steps(3); // the panel's own behaviours start in the frame after it shows
        const std::string colour = g.text("ColorIU");
        if (colour != "Gold" && colour != "GREEN") continue;
        // Keeps the first picture seen for a colour; later wins of the same colour change nothing.
        pictures.emplace(colour, g.host->core().engine().find("RingIMG")->component<Image>()->sprite());
    }
    // Fatal because the lookups below would otherwise insert an empty picture for a missing colour
    // and report a misleading mismatch.
    ASSERT_EQ(pictures.size(), 2u) << "no flick stopped on both a gold and a green prize";
    EXPECT_EQ(pictures["Gold"], "gold_icon_marked");
    EXPECT_EQ(pictures["GREEN"], "ring_icon_marked");
}

TEST(Settings, ReducedMotionDropsTheZoomKickButPlaysTheSameGame) {
    std::string traces[2];
    float narrowest[2] = {0, 0};
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        const sim::TempFolder folder;
        const std::string store = (folder.path() / "progress.store").string();
        settingsBeside(store)->setReducedMotion(reduced);
        // Date, stage and bot are the same in both passes, so the setting is the one intended
        // difference between the two traces. The flag serves as the index: 0 for full motion, 1
        // for reduced.
        traces[reduced] = runSim({"--date", "2026-03-15", "--scene", "Lv1", "--set", "NoLv=1", "--store", store,
                                  "--bot", "--until-scene", "Score", "--seconds", "120", "--trace", "-"});

        // The combo's camera kick, as the drawing hosts see it.
        Game g(folder);
        g.host->core().store().WriteInt("NoLv", 1);
        g.start("Lv1");
        Object* camera = nullptr;
        for (const auto& o : g.host->core().engine().objects())
            if (o->component<Camera>() && o->component<Animator>()) camera = o.get();
        ASSERT_NE(camera, nullptr);
        // Measured before the trigger, as the reference for the smallest view angle seen in the 60
        // frames that follow.
        const float still = cameraView(g.host->core().engine(), 16.0f / 9.0f).fieldOfView;
        camera->component<Animator>()->setTrigger("Zoom");
        narrowest[reduced] = still;
        for (int frame = 0; frame < 60; ++frame) {
            g.host->step();
            narrowest[reduced] = std::min(narrowest[reduced], cameraView(g.host->core().engine(), 16.0f / 9.0f).fieldOfView);
        }
        // Starting from the still angle, the minimum can only stay or fall. Full motion must drop
        // by more than a tenth: from 60 degrees, to below 54.
        if (reduced) EXPECT_FLOAT_EQ(narrowest[reduced], still) << "no zoom kick";
        else EXPECT_LT(narrowest[reduced], still * 0.9f) << "the kick narrows the view";
    }
    // Equal traces would prove little about the kick if the bot's run never triggered one.
    EXPECT_GE(count(traces[0], "\"Zoom\""), 1) << "the run has combos";
    // Compared as a plain condition, so a failure does not print both long traces.
    EXPECT_TRUE(traces[0] == traces[1]) << "reduced motion changes nothing of the game's rules or timing";
}

} // namespace
} // namespace rd
