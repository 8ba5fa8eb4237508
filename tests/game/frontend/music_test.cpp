// Music by scene index, and the connectivity gate: both kept from the launch screen for the whole run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/chec_conrect.hpp"
#include "game/frontend/music.hpp"
#include "game/scene_table.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_manager.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::make;

const char* const kPieces[] = {"MusicMenu", "MusicGame", "MusicMap", "MusicGame2", "MusicGame3", "MusicGameFin"};

std::vector<std::string> sceneNames() {
    std::vector<std::string> out;
    for (int i = 0; i <= 30; ++i) out.push_back("S" + std::to_string(i));
    return out;
}

/// 31 scenes "S0" .. "S30"; the first keeps the switcher with its six pieces (all off, the further
/// piece on, as scene data might leave them) and the gate with its panel and loading object.
class SurvivorsRun {
public:
    explicit SurvivorsRun(bool online = true) : f(sceneNames(), options(online)) {
        f.scenes.scenes["S0"] = [](Engine& e) {
            Object& holder = make(e, "Music");
            Music& m = holder.addComponent<Music>();
            Ref<Object>* fields[] = {&m.MusicMenu, &m.MusicGame, &m.MusicMap, &m.MusicGame2, &m.MusicGame3, &m.MusicGameFin};
            for (int k = 0; k < 6; ++k) {
                Object& piece = make(e, kPieces[k], &holder, k == 5);
                AudioSource& a = piece.addComponent<AudioSource>();
                a.clip = "music_" + std::to_string(k);
                a.loop = a.playOnAwake = true;
                *fields[k] = piece.ref();
            }
            Object& gate = make(e, "Gate");
            ChecConrect& c = gate.addComponent<ChecConrect>();
            c.ceknetUIOBJ = make(e, "NoConnection", &gate, false).ref();
            c.LoadObj = make(e, "Loading", &gate).ref();
        };
        f.start("S0");
    }
    /// Asks for scene S<index> (it replaces the showing one at the end of the frame) and runs the new
    /// scene's first frame.
    void go(int index) {
        f.engine().scenes().load("S" + std::to_string(index));
        f.frames(2);
    }
    /// The pieces on, by name.
    std::vector<std::string> on() {
        std::vector<std::string> out;
        for (const char* p : kPieces)
            if (f.object(p).activeSelf()) out.push_back(p);
        return out;
    }
    /// How often a piece was switched on (a start of its music) since the frame given.
    int starts(const char* piece, long from = 0) {
        int n = 0;
        for (long frame : f.framesOf("shown", piece)) n += frame >= from;
        return n;
    }

    test::ScreenFixture f;

private:
    static HeadlessOptions options(bool online) {
        HeadlessOptions o;
        o.online = online;
        return o;
    }
};

using Names = std::vector<std::string>;

TEST(Music, EachIndexSwitchesOnThePieceOfItsSceneTableRow) {
    for (int i = -20; i <= 40; ++i) {
        const scene_table::Row* r = scene_table::rowAt(i);
        const auto row = Music::RowFor(i);
        ASSERT_EQ(row.has_value(), r && r->music) << "index " << i << " plays on exactly where the table says";
        if (!row) continue;
        for (std::size_t k = 0; k < scene_table::kPieceCount; ++k)
            EXPECT_EQ((*row)[k], k == static_cast<std::size_t>(*r->music)) << r->scene << " piece " << k;
    }
    EXPECT_FALSE(Music::RowFor(500)) << "an index past the table plays on";
}

TEST(Music, SwitchesOnTheFirstFrameOfANewRowAndNeverRestartsAPieceThatPlaysOn) {
    SurvivorsRun run;
    run.f.frames(1);
    EXPECT_EQ(run.on(), Names{"MusicMenu"});
    run.go(5);
    EXPECT_EQ(run.on(), Names{"MusicGame"}) << "and the further piece is off at once";
    long from = run.f.nextFrame();
    run.go(14);
    EXPECT_EQ(run.on(), Names{"MusicGame2"}) << "5 -> 14 on the new scene's first frame";
    EXPECT_EQ(run.starts("MusicGame2", from), 1);

    run.go(9);
    from = run.f.nextFrame();
    run.go(11);
    run.f.frames(30);
    EXPECT_EQ(run.on(), Names{"MusicGame"});
    EXPECT_EQ(run.starts("MusicGame", from), 0) << "9 -> 11 plays on without a restart";
    EXPECT_EQ(run.f.framesOf("hidden", "MusicGame").size(), 1u);

    run.go(1);
    from = run.f.nextFrame();
    run.go(3);
    run.go(22);
    run.f.frames(10);
    EXPECT_EQ(run.on(), Names{"MusicMenu"}) << "1 -> 3 -> 22: the menu music throughout";
    EXPECT_EQ(run.starts("MusicMenu", from), 0);

    run.go(25);
    EXPECT_EQ(run.on(), Names{"MusicMap"});
    from = run.f.nextFrame();
    run.go(28);
    EXPECT_EQ(run.on(), Names{"MusicMenu"}) << "25 -> 28";
    EXPECT_EQ(run.starts("MusicMenu", from), 1);
    EXPECT_EQ(run.starts("MusicGameFin"), 0) << "the further piece is never switched on";
}

TEST(ChecConrect, LaunchOfflineThenOnlineThenLostInTheMiddleOfAStage) {
    SurvivorsRun run(false);
    run.f.frames(1); // the gate's scene starts: the first check
    EXPECT_TRUE(run.f.visible("NoConnection"));
    EXPECT_FALSE(run.f.visible("Loading"));
    EXPECT_EQ(run.f.engine().mixer().masterVolume(), 0.0f);

    run.f.device().online = true;
    run.f.frames(1);
    EXPECT_FALSE(run.f.visible("NoConnection")) << "the very next frame";
    EXPECT_TRUE(run.f.visible("Loading"));
    EXPECT_EQ(run.f.engine().mixer().masterVolume(), 1.0f);

    run.go(4); // a stage
    run.f.frames(30);
    run.f.device().online = false;
    const long lost = run.f.nextFrame();
    run.f.frames(1);
    EXPECT_TRUE(run.f.visible("NoConnection"));
    EXPECT_EQ(run.f.engine().mixer().masterVolume(), 0.0f);
    EXPECT_EQ(run.f.framesOf("shown", "NoConnection").back(), lost);
    const double before = run.f.engine().time().time();
    run.f.frames(60);
    EXPECT_NEAR(run.f.engine().time().time() - before, 1.0, 1e-9) << "the stage goes on running under the panel";
    EXPECT_EQ(run.f.engine().scenes().activeIndex(), 4);
}

TEST(ChecConrect, OnlineAtLaunchLeavesTheVolumeToTheFrameCheckWhichHoldsItAtFull) {
    SurvivorsRun run(true);
    run.f.engine().mixer().setMasterVolume(0.4f);
    run.f.frames(1); // start moments run before the frame step: the first check, then the frame check
    EXPECT_FALSE(run.f.visible("NoConnection"));
    EXPECT_TRUE(run.f.visible("Loading"));
    EXPECT_EQ(run.f.engine().mixer().masterVolume(), 1.0f);
    run.f.engine().mixer().setMasterVolume(0.25f); // something lowers it
    run.f.frames(1);
    EXPECT_EQ(run.f.engine().mixer().masterVolume(), 1.0f) << "set back to full the next frame";
    EXPECT_EQ(run.f.seen().of("log").size(), 0u);
}

} // namespace
} // namespace rd
