// The timed loaders: the stage loading screen and the loader that waits a configured time.

#include <gtest/gtest.h>

#include "game/frontend/load_in_time.hpp"
#include "game/frontend/loading.hpp"
#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::make;

// The scenes a loader may ask for, with "Lv1" up to the last stage. A test then gives a recipe
// only to the one it starts in.
std::vector<std::string> flowScenes() {
    std::vector<std::string> list = {"Load", "Map", "Menu", "Score", "Wait"};
    for (int n = 1; n <= keys::kStageCount; ++n) list.push_back("Lv" + std::to_string(n));
    return list;
}

// A stored stage number and the scene that must follow from it.
struct StageCase {
    int32_t noLv;
    const char* scene;
};

class LoadingScreen : public ::testing::TestWithParam<StageCase> {};

// At 60 frames a second, 180 frames are the three seconds: the loading screen must still show
// after them and be gone one frame later, which pins the wait from both sides. The stage number is
// stored before the start, so it is there from the loader's first moment.
TEST_P(LoadingScreen, LoadsTheChosenStageThreeSecondsAfterItStarts) {
    const StageCase& c = GetParam();
    test::ScreenFixture f(flowScenes());
    f.scenes.scenes["Load"] = [](Engine& e) { make(e, "Loader").addComponent<Loading>().NameLv = "Map"; };
    f.store().WriteInt(keys::NoLv, c.noLv);
    f.start("Load");
    f.frames(180);
    EXPECT_EQ(f.showing(), "Load");
    f.frames(1);
    EXPECT_EQ(f.showing(), c.scene);
}

// Both ends of the stage range and numbers just outside it: 0, -1 and 20 name no stage and fall
// back to the scene set in NameLv.
INSTANTIATE_TEST_SUITE_P(Loading, LoadingScreen,
                         ::testing::Values(StageCase{7, "Lv7"}, StageCase{1, "Lv1"}, StageCase{10, "Lv10"},
                                           StageCase{19, "Lv19"}, StageCase{0, "Map"}, StageCase{-1, "Map"},
                                           StageCase{20, "Map"}));

// At half speed each frame adds 1/120 of a scaled second, so the three seconds take 360 frames.
// The scale is set before the start and must survive it, otherwise the load would come after 180.
TEST(Loading, TheWaitStretchesWithTheTimeScale) {
    test::ScreenFixture f(flowScenes());
    f.scenes.scenes["Load"] = [](Engine& e) { make(e, "Loader").addComponent<Loading>(); };
    f.store().WriteInt(keys::NoLv, 3);
    f.engine().setTimeScale(0.5f); // left slow by a stage's slow motion
    f.start("Load");
    f.frames(360);
    EXPECT_EQ(f.showing(), "Load");
    f.frames(1);
    EXPECT_EQ(f.showing(), "Lv3") << "six seconds of real time";
}

struct WaitCase {
    int32_t time;       ///< -1 keeps the default
    const char* scene;  ///< nullptr keeps the default
    int frames;         ///< frames until the load
    const char* loads;
};

class TimedLoader : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TimedLoader, LoadsItsSceneWhenTheWaitIsOver) {
    const WaitCase& c = GetParam();
    test::ScreenFixture f(flowScenes());
    f.scenes.scenes["Wait"] = [c](Engine& e) {
        // Only what the case gives is written, so the other cases test the component's own
        // defaults.
        auto& l = make(e, "Timer").addComponent<LoadInTime>();
        if (c.time >= 0) l.Time = c.time;
        if (c.scene) l.NamaLevel = c.scene;
    };
    f.start("Wait");
    f.frames(c.frames);
    EXPECT_EQ(f.showing(), "Wait");
    f.frames(1);
    EXPECT_EQ(f.showing(), c.loads);
}

// The first row pins the defaults, three seconds and "Menu"; the second changes the time alone, 10
// seconds being 600 frames.
INSTANTIATE_TEST_SUITE_P(LoadInTime, TimedLoader,
                         ::testing::Values(WaitCase{-1, nullptr, 180, "Menu"}, WaitCase{10, nullptr, 600, "Menu"},
                                           WaitCase{1, "Map", 60, "Map"}));

// The screen is left after 60 of the default 180 frames, and 300 more run well past the moment the
// wait would have ended. Two scene records, the start and "Map", show that "Score" never came up,
// not even briefly.
TEST(LoadInTime, LeavingTheScreenEndsTheWaitWithoutALoad) {
    test::ScreenFixture f(flowScenes());
    f.scenes.scenes["Wait"] = [](Engine& e) { make(e, "Timer").addComponent<LoadInTime>().NamaLevel = "Score"; };
    f.start("Wait");
    f.frames(60);
    f.engine().scenes().load("Map");
    f.frames(300);
    EXPECT_EQ(f.showing(), "Map");
    EXPECT_EQ(f.seen().of("scene").size(), 2u);
}

} // namespace
} // namespace rd
