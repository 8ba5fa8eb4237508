// Scene loads: by name, survivors, second copies of survivors, names missing from the list.

#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

using test::EngineFixture;

// Keeps itself alive from its creation on and notes the active scene index only when it differs
// from the last one noted. Updates spread over scenes 0, 1 and 0 therefore leave {0, 1, 0}, not
// one entry a frame.
struct Survivor : Behaviour {
    std::string_view className() const override { return "Survivor"; }
    int updates = 0;
    std::vector<int> indicesSeen;
    void onCreate() override { keepAlive(); }
    void onUpdate() override {
        ++updates;
        if (indicesSeen.empty() || indicesSeen.back() != scenes().activeIndex())
            indicesSeen.push_back(scenes().activeIndex());
    }
};

struct Plain : Behaviour {
    std::string_view className() const override { return "Plain"; }
};

class SceneTest : public ::testing::Test, public EngineFixture {
protected:
    void SetUp() override {
        source.scenes["Launch"] = [](Engine& e) {
            // Music survives through its own Survivor and Track only as Music's child. Logo has
            // neither, so its absence later proves that the old scene was really unloaded.
            Object& music = e.createObject("Music");
            music.addComponent<Survivor>();
            Object& child = e.createObject("Track");
            child.transform().setParent(&music.transform());
            e.createObject("Logo").addComponent<Plain>();
        };
        source.scenes["Menu"] = [](Engine& e) { e.createObject("StartButton").addComponent<Plain>(); };
        list({"Launch", "Menu"});
    }
};

TEST_F(SceneTest, ASurvivorKeepsActingAcrossLoadsAndASecondCopyIsDiscarded) {
    ASSERT_TRUE(engine.scenes().loadNow("Launch"));
    Survivor* first = engine.find("Music")->component<Survivor>();
    frames(2);
    engine.scenes().load("Menu");
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    EXPECT_EQ(engine.find("Logo"), nullptr);
    ASSERT_NE(engine.find("Track"), nullptr) << "children of a survivor survive with it";
    frames(2);

    engine.scenes().load("Launch"); // brings a second Music
    frames(3);
    int musics = 0;
    // The discarded copy may still stand in the list while it waits for destruction, so objects
    // marked that way are not counted.
    for (auto& o : engine.objects()) musics += (o->name() == "Music" && !o->pendingDestroy());
    EXPECT_EQ(musics, 1);
    EXPECT_EQ(engine.find("Music")->component<Survivor>(), first);
    // One update for each frame run, the frames that load included: 2 + 1 + 2 + 3 = 8. A survivor
    // that missed a frame during a load, or was replaced, would not reach this number.
    EXPECT_EQ(first->updates, 8);
    EXPECT_EQ(first->indicesSeen, (std::vector<int>{0, 1, 0}));
}

TEST_F(SceneTest, ANameMissingFromTheListKeepsTheCurrentSceneAndSaysSo) {
    ASSERT_TRUE(engine.scenes().loadNow("Launch"));
    engine.scenes().load("Lv99");
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "Launch");
    EXPECT_EQ(engine.scenes().activeIndex(), 0);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), "Scene 'Lv99' is not in the scene list; staying in 'Launch'");
    EXPECT_NE(engine.find("Logo"), nullptr);
}

TEST_F(SceneTest, BadSceneDataKeepsTheRunningScene) {
    ASSERT_TRUE(engine.scenes().loadNow("Launch"));
    // Set only now, because Launch had to load properly first to be the scene that is kept.
    source.broken = "Menu";
    engine.scenes().load("Menu");
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "Launch");
    EXPECT_NE(engine.find("Logo"), nullptr);
    EXPECT_EQ(logLines.back(), "scenes/Menu.json: broken on purpose");
}

TEST_F(SceneTest, TheFirstLoadAskedForInAFrameWins) {
    // Launch is already running, so if the later request won, the active name would be Launch;
    // Menu can only come from the first request.
    ASSERT_TRUE(engine.scenes().loadNow("Launch"));
    engine.scenes().load("Menu");
    engine.scenes().load("Launch");
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
}

struct Tally {
    int count = 0;
};

struct Counter : Behaviour {
    std::string_view className() const override { return "Counter"; }
    // Adds one per Counter created, in a value held by the engine and not by the component, so the
    // sum outlives the scene that added to it.
    void onCreate() override { ++sharedValue<Tally>().count; }
};

TEST(SharedValues, LastAcrossSceneLoadsAndBelongToOneEngine) {
    EngineFixture one, two;
    for (EngineFixture* f : {&one, &two}) {
        f->source.scenes["A"] = [](Engine& e) { e.createObject("C").addComponent<Counter>(); };
        f->source.scenes["B"] = [](Engine& e) { e.createObject("C").addComponent<Counter>(); };
        f->list({"A", "B"});
    }
    EXPECT_EQ(one.engine.shared<Tally>().count, 0) << "made on first use, value-initialised";
    ASSERT_TRUE(one.engine.scenes().loadNow("A"));
    one.engine.scenes().load("B");
    one.frames(1);
    // One Counter was created by A and one by B; a tally cleared by the load would read 1.
    EXPECT_EQ(one.engine.shared<Tally>().count, 2) << "kept across the load";
    EXPECT_EQ(two.engine.shared<Tally>().count, 0) << "another engine has a value of its own";
    EXPECT_EQ(&one.engine.shared<Tally>(), &one.engine.shared<Tally>());
}

} // namespace
} // namespace rd
