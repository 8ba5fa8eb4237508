// Scene files: a good scene builds with every kind of field bound and every reference resolved; a bad
// one is refused with one line naming the place, and the running scene goes on as it was.

#include <cctype>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/animation/animation_player.hpp"
#include "platform/core/template.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/render/renderer.hpp"
#include "tests/platform/scene_data/scene_data_fixture.hpp"

namespace rd {
namespace {

using test::Keeper;
using test::Probe;

// Compares each component within 1e-4, since positions and directions that went through a rotation
// are seldom exact in floats.
bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The tree is kept by the transforms, so the parent object is reached through them; null means the
// object is a root.
Object* parentOf(Object& o) { return o.transform().parent() ? &o.transform().parent()->object() : nullptr; }

// Launch keeps "Music" (and its child) alive for the scenes after it.
constexpr const char* kLaunch = R"({"scene": "Launch", "objects": [
    {"name": "Music", "components": [{"class": "Keeper"}, {"class": "Probe"}]},
    {"name": "Track", "parent": "Music", "components": [{"class": "AudioSource", "clip": "music_menu", "loop": true}]},
    {"name": "Logo"}
]})";

// A ring whose probe points at its own glow (inside the copy) and at the scene's player (outside it).
constexpr const char* kRingGreen = R"({"template": "RingGreen", "objects": [
    {"name": "RingGreen", "tag": "Ring", "scale": [2, 2, 2], "components": [
        {"class": "Renderer", "mesh": "torus", "texture": "ring_green"},
        {"class": "Collider", "shape": "sphere", "isTrigger": true, "radius": 1.5},
        {"class": "Probe", "target": "Glow", "anchor": "Player", "effect": "Splash"}]},
    {"name": "Glow", "parent": "RingGreen", "position": [0, 1, 0]}
]})";

// Copied during play: its target is looked up among the live objects then.
constexpr const char* kSplash = R"({"template": "Splash", "objects": [
    {"name": "Splash", "components": [{"class": "ParticleSystem", "effect": "splash", "duration": 0.5},
                                      {"class": "Probe", "target": "Player"}]},
    {"name": "Drop", "parent": "Splash", "position": [0, 0.5, 0]}
]})";

// Loads only while Launch's kept objects are live, because Listener names Music and Track, which
// are not in this scene. References may point ahead, as the Player's target does to Score, while a
// parent must come earlier, as Camera does before Ring2.
constexpr const char* kLv1 = R"({"scene": "Lv1", "objects": [
    {"name": "Player", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"class": "Probe", "flag": true, "count": -5, "speed": 2.5, "label": "hi",
                     "size": [1, 2], "offset": [1, 2, 3], "tint": [0.1, 0.2, 0.3, 0.4],
                     "target": "Score", "scoreText": "Score", "anchor": "Camera", "effect": "Splash",
                     "sound": "dive", "skin": "skin3", "icon": "lock", "skins": ["skin1", "skin2"],
                     "icons": ["star_on", "star_off"], "words": ["a", "b"], "rings": ["Ring1", "Ring2"]}]},
    {"name": "Camera", "parent": "Player", "position": [0, 1, -2], "active": false},
    {"name": "Score", "components": [{"class": "Text", "text": "0", "fontSize": 30}]},
    {"name": "Ring1", "template": "RingGreen", "position": [0, 0, 10]},
    {"name": "Ring2", "template": "RingGreen", "position": [0, 0, 20], "parent": "Camera"},
    {"name": "Twin"},
    {"name": "Twin"},
    {"name": "Listener", "components": [{"class": "Probe", "target": "Music", "rings": ["Track", "Player"]}]},
    {"name": "Button", "components": [{"class": "Button", "interactable": false, "onClick": [
        {"object": "Player", "component": "Probe", "action": "Press"},
        {"object": "Music", "component": "Probe", "action": "Press"}]}]}
]})";

// Starts every test with Launch as the running scene, so Music and Track are live and kept before
// another scene is loaded. Tests then replace files with write and load again; what the loader
// reports is read from logLines.
class SceneFilesTest : public ::testing::Test, public test::SceneDataFixture {
protected:
    void SetUp() override {
        write("scenes/Launch.json", kLaunch);
        write("scenes/Lv1.json", kLv1);
        write("scenes/templates/RingGreen.json", kRingGreen);
        write("scenes/templates/Splash.json", kSplash);
        // Bad is listed although SetUp writes no file for it; the tests that load it write their
        // own first.
        engine.scenes().setSceneList({"Launch", "Lv1", "Bad"});
        files();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // Launch. The last log line tells why the load was refused.
        ASSERT_TRUE(engine.scenes().loadNow("Launch")) << (logLines.empty() ? "" : logLines.back());
    }
};

TEST_F(SceneFilesTest, AGoodSceneBuildsWithFieldsBoundAndReferencesResolved) {
    // loadNow has finished the switch when it returns, so the objects can be looked up at once,
    // without a frame in between.
    ASSERT_TRUE(engine.scenes().loadNow("Lv1")) << (logLines.empty() ? "" : logLines.back());
    EXPECT_TRUE(named("Logo").empty()) << "the previous scene is gone";

    Object& player = one("Player");
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_TRUE(near(player.transform().localPosition(), {1, 2, 3}));
    // Unturned, forward is +Z; 90 degrees about Y brings it to +X.
    EXPECT_TRUE(near(player.transform().forward(), {1, 0, 0})) << "rotation is Euler degrees";
    EXPECT_TRUE(near(player.transform().localScale(), {2, 2, 2}));

    Probe& p = *player.component<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -5);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hi");
    EXPECT_EQ(p.size, glm::vec2(1, 2));
    EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p.tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f), 1e-6f)));
    // Score is listed after the Player, so this can only be bound once the objects of the scene
    // are known.
    EXPECT_EQ(p.target.get(), &one("Score"));
    // The file names an object, but the field holds a component: the reference is bound to the
    // Text on Score.
    EXPECT_EQ(p.scoreText.get(), one("Score").component<Text>());
    // Camera is inactive in this scene, and a reference still finds it.
    EXPECT_EQ(p.anchor.get(), &one("Camera").transform());
    // Pointer equality: the field refers to the very template the loader hands out, not to a
    // second reading of the file.
    EXPECT_EQ(p.effect, files().templateNamed("Splash"));
    EXPECT_EQ(p.sound.name, "dive");
    EXPECT_EQ(p.skin.name, "skin3");
    EXPECT_EQ(p.icon.name, "lock");
    ASSERT_EQ(p.skins.size(), 2u);
    EXPECT_EQ(p.skins[1].name, "skin2");
    ASSERT_EQ(p.icons.size(), 2u);
    EXPECT_EQ(p.icons[0].name, "star_on");
    EXPECT_EQ(p.words, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p.rings.size(), 2u);
    // Lists keep the order of the file, and these entries are objects made from a template, found
    // by their instance names.
    EXPECT_EQ(p.rings[0].get(), &one("Ring1"));
    EXPECT_EQ(p.rings[1].get(), &one("Ring2"));
    EXPECT_EQ(one("Score").component<Text>()->text(), "0");
    EXPECT_FLOAT_EQ(one("Score").component<Text>()->fontSize, 30.0f);

    Object& camera = one("Camera");
    // The local offset of the file is counted from this parent, which is why the world position
    // below adds the Player's (1, 2, 3) to the turned and scaled offset.
    EXPECT_EQ(parentOf(camera), &player);
    EXPECT_FALSE(camera.activeSelf());
    // (0, 1, -2) scaled by 2 and turned 90 degrees about Y: (-4, 2, 0) from the player.
    EXPECT_TRUE(near(camera.transform().position(), {-3, 4, 3}));

    // A missing field keeps the class's default.
    EXPECT_EQ(one("Listener").component<Probe>()->count, 7);
    EXPECT_EQ(named("Twin").size(), 2u) << "a shared name is fine while nothing refers to it";
}

TEST_F(SceneFilesTest, TemplateCopiesResolveTheirOwnChildrenFirst) {
    ASSERT_TRUE(engine.scenes().loadNow("Lv1")) << (logLines.empty() ? "" : logLines.back());
    Object& ring1 = one("Ring1");
    Object& ring2 = one("Ring2");
    EXPECT_TRUE(named("RingGreen").empty()) << "the copies' roots take the instance names";
    EXPECT_EQ(ring1.tag(), "Ring");
    // Position comes from the scene's entry, while the scale, which the entry leaves out, comes
    // from the template's root.
    EXPECT_TRUE(near(ring1.transform().localPosition(), {0, 0, 10}));
    EXPECT_TRUE(near(ring1.transform().localScale(), {2, 2, 2})) << "the template's own scale stays";
    EXPECT_EQ(parentOf(ring2), &one("Camera"));

    // Two live objects are now called Glow. A lookup over the whole scene would find the name
    // ambiguous, so each probe has to be resolved inside its own copy.
    std::vector<Object*> glows = named("Glow");
    ASSERT_EQ(glows.size(), 2u);
    for (Object* ring : {&ring1, &ring2}) {
        Probe& probe = *ring->component<Probe>();
        // Stops the test here, as the next line dereferences the target.
        ASSERT_NE(probe.target.get(), nullptr);
        EXPECT_EQ(parentOf(*probe.target.get()), ring) << ring->name() << " points at its own glow";
        EXPECT_EQ(probe.anchor.get(), &one("Player").transform()) << "outside the copy: the scene's player";
        EXPECT_EQ(probe.effect, files().templateNamed("Splash"));
    }
    // Two copies of one template must not share a resolved reference.
    EXPECT_NE(ring1.component<Probe>()->target.get(), ring2.component<Probe>()->target.get());
    Renderer& renderer = *ring1.component<Renderer>();
    EXPECT_EQ(renderer.mesh, "torus");
    EXPECT_EQ(renderer.material().mainTexture, "ring_green");
    EXPECT_EQ(ring1.component<Collider>()->shape, ShapeKind::Sphere);
    EXPECT_TRUE(ring1.component<Collider>()->isTrigger);

    // Copied during play, at a world placement, looking up the live player.
    const Template* splash = files().templateNamed("Splash");
    ASSERT_NE(splash, nullptr);
    // Outside a scene load the caller gives the placement of the root, and the children follow it.
    Object& copy = engine.instantiate(*splash, {5, 0, 0}, Transform::euler({0, 180, 0}));
    EXPECT_EQ(copy.name(), "Splash");
    EXPECT_TRUE(near(copy.transform().position(), {5, 0, 0}));
    // Drop sits at (0, 0.5, 0) below the root. The half turn about Y leaves a point on that axis
    // where it is, so only the root's (5, 0, 0) is added.
    EXPECT_TRUE(near(one("Drop").transform().position(), {5, 0.5f, 0}));
    // The template has no Player of its own, so the name is looked up when the copy is made and
    // finds the one Lv1 built.
    EXPECT_EQ(copy.component<Probe>()->target.get(), &one("Player"));
    EXPECT_FLOAT_EQ(copy.component<ParticleSystem>()->duration, 0.5f);
}

// The lookup widens step by step: first the hinge's own copy, then the gate's copy around it, then
// the scene. The target is settled at the second step and the anchor at the third.
TEST_F(SceneFilesTest, ACopyInsideACopyResolvesWithinTheEnclosingCopyBeforeTheScene) {
    // A hinge points at a lamp it lacks; the gate that holds it has one, and so has the scene.
    write("scenes/templates/Hinge.json", R"({"template": "Hinge", "objects": [
        {"name": "Hinge", "components": [{"class": "Probe", "target": "Lamp", "anchor": "Player"}]}]})");
    // The nested entry has no name, so each copy keeps the name of the template's root, Hinge, and
    // the test can find both by it.
    write("scenes/templates/Gate.json", R"({"template": "Gate", "objects": [
        {"name": "Gate"},
        {"name": "Lamp", "parent": "Gate"},
        {"template": "Hinge", "parent": "Gate", "position": [1, 0, 0]}]})");
    // Replaces the Lv1 of SetUp; a load reads the file anew, so the new text counts from the next
    // loadNow.
    write("scenes/Lv1.json", R"({"scene": "Lv1", "objects": [
        {"name": "Player"},
        {"name": "Lamp"},
        {"name": "GateA", "template": "Gate"},
        {"name": "GateB", "template": "Gate", "position": [0, 0, 50]}]})");
    ASSERT_TRUE(engine.scenes().loadNow("Lv1")) << (logLines.empty() ? "" : logLines.back());
    std::vector<Object*> hinges = named("Hinge");
    ASSERT_EQ(hinges.size(), 2u);
    // Three lamps are live: one in the scene and one in each gate. The scene's has no parent, so
    // comparing the target's parent with the gate tells them apart.
    for (Object* hinge : hinges) {
        Object* gate = parentOf(*hinge);
        ASSERT_NE(gate, nullptr);
        Probe& probe = *hinge->component<Probe>();
        ASSERT_NE(probe.target.get(), nullptr);
        EXPECT_EQ(parentOf(*probe.target.get()), gate) << "the lamp of " << gate->name();
        EXPECT_EQ(probe.anchor.get(), &one("Player").transform());
        EXPECT_TRUE(near(hinge->transform().localPosition(), {1, 0, 0}));
    }
    // The hinges come in the order the scene lists their gates, so the second belongs to GateB. It
    // also shows that the loop met two different gates.
    EXPECT_EQ(parentOf(*hinges[1])->name(), "GateB");
}

TEST_F(SceneFilesTest, KeptAliveObjectsCanBeReferencedAndButtonsCallActionsThroughRefs) {
    // Taken before the load, to be compared with the object found after it.
    Object* music = &one("Music");
    ASSERT_TRUE(engine.scenes().loadNow("Lv1")) << (logLines.empty() ? "" : logLines.back());
    // The same address means that Music was carried over to the new scene, not built again.
    EXPECT_EQ(&one("Music"), music);

    Probe& listener = *one("Listener").component<Probe>();
    // A kept object counts as a target for the new scene although its file does not define it.
    EXPECT_EQ(listener.target.get(), music);
    ASSERT_EQ(listener.rings.size(), 2u);
    EXPECT_EQ(listener.rings[0].get(), &one("Track")) << "children of a kept-alive object are kept too";

    Button& button = *one("Button").component<Button>();
    EXPECT_FALSE(button.interactable());
    ASSERT_EQ(button.onClick.size(), 2u);
    // Calls the actions directly, so the button being not interactable does not matter here. One
    // goes to an object of this scene, the other to a kept one.
    for (auto& action : button.onClick) action();
    EXPECT_EQ(one("Player").component<Probe>()->presses, 1);
    EXPECT_EQ(music->component<Probe>()->presses, 1);

    engine.destroy(one("Player"));
    // A frame runs between the destroy and the next calls, so the actions meet an object that is
    // gone.
    engine.frame(1.0 / 60.0);
    for (auto& action : button.onClick) action(); // the destroyed player's action is skipped
    // Music's action is listed after the one that is skipped, so a count of 2 shows that the
    // skipped call did not stop those behind it.
    EXPECT_EQ(music->component<Probe>()->presses, 2);
}

// One scene gives the engine's own components values that can be told from a component left alone,
// then reads them back from the live objects. Text choices such as "kinematic", "capsule" and
// "radial" must come out as enum values.
TEST_F(SceneFilesTest, EngineComponentsTakeTheirFields) {
    write("scenes/Lv1.json", R"({"scene": "Lv1", "objects": [
        {"name": "Hero", "components": [
            {"class": "Renderer", "mesh": "character", "texture": "skin2", "color": [1, 0, 0, 1],
             "textureOffset": [0.5, 0], "textureScale": [2, 3], "enabled": false},
            {"class": "AnimationPlayer", "clips": [{"name": "Swim", "length": 2, "loop": true},
                                                   {"name": "Die", "layer": 1, "speed": 0.5}]},
            {"class": "Animator"},
            {"class": "AudioSource", "clip": "jump", "volume": 0.25, "mute": true, "playOnAwake": true},
            {"class": "RigidBody", "kind": "kinematic", "mass": 3, "useGravity": false, "gravityScale": 0.5,
             "linearDamping": 0.1},
            {"class": "Collider", "shape": "capsule", "center": [0, 1, 0], "height": 3, "direction": "z"}]},
        {"name": "Hud", "components": [
            {"class": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [10, -100], "offsetMax": [-10, 0]},
            {"class": "Text", "text": "Stage 1", "align": "left", "color": [0, 0, 0, 1]},
            {"class": "FilledImage", "fill": 0.25, "method": "radial", "sprite": "star_on"},
            {"class": "Image", "sprite": "lock"},
            {"class": "ScrollBar", "value": 0.5, "size": 0.1}]}
    ]})");
    ASSERT_TRUE(engine.scenes().loadNow("Lv1")) << (logLines.empty() ? "" : logLines.back());
    Object& hero = one("Hero");
    const Renderer& r = *hero.component<Renderer>();
    EXPECT_EQ(r.mesh, "character");
    // The file writes texture, colour, offset and scale on the Renderer itself, and they end up in
    // its material.
    EXPECT_EQ(r.material().mainTexture, "skin2");
    EXPECT_EQ(r.material().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.material().textureOffset, glm::vec2(0.5f, 0));
    EXPECT_EQ(r.material().textureScale, glm::vec2(2, 3));
    EXPECT_FALSE(r.enabled());
    AnimationPlayer& anim = *hero.component<AnimationPlayer>();
    ASSERT_EQ(anim.clips().size(), 2u);
    EXPECT_TRUE(anim.clip("Swim")->loop);
    EXPECT_FLOAT_EQ(anim.clip("Swim")->length, 2.0f);
    // The clip gives only its name, layer and speed, so an entry may leave out length and loop.
    EXPECT_EQ(anim.clip("Die")->layer, 1);
    EXPECT_FLOAT_EQ(anim.clip("Die")->speed, 0.5f);
    // Given without fields, so being there is all there is to check.
    EXPECT_NE(hero.component<Animator>(), nullptr);
    const AudioSource& audio = *hero.component<AudioSource>();
    EXPECT_EQ(audio.clip, "jump");
    EXPECT_FLOAT_EQ(audio.volume, 0.25f);
    EXPECT_TRUE(audio.mute);
    EXPECT_TRUE(audio.playOnAwake);
    const RigidBody& body = *hero.component<RigidBody>();
    EXPECT_EQ(body.kind, BodyKind::Kinematic);
    EXPECT_FLOAT_EQ(body.mass, 3.0f);
    EXPECT_FALSE(body.useGravity);
    EXPECT_FLOAT_EQ(body.gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(body.linearDamping, 0.1f);
    const Collider& col = *hero.component<Collider>();
    EXPECT_EQ(col.shape, ShapeKind::Capsule);
    EXPECT_EQ(col.center, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(col.height, 3.0f);
    // The axis is a letter in the file and an index in the component: "z" is 2.
    EXPECT_EQ(col.direction, 2);
    EXPECT_FLOAT_EQ(col.radius, 0.5f) << "unset fields keep the component's default";

    Object& hud = one("Hud");
    const UiRect& rect = *hud.component<UiRect>();
    EXPECT_EQ(rect.anchorMin, glm::vec2(0, 1));
    // The offset pairs are in the same units as the file's numbers and keep their signs; -100 puts
    // this corner below its anchor where y points up.
    EXPECT_EQ(rect.offsetMin, glm::vec2(10, -100));
    EXPECT_EQ(hud.component<Text>()->text(), "Stage 1");
    EXPECT_EQ(hud.component<Text>()->align, "left");
    // The file's key is "fill", while the component gives the value back through fillAmount.
    EXPECT_FLOAT_EQ(hud.component<FilledImage>()->fillAmount(), 0.25f);
    EXPECT_EQ(hud.component<FilledImage>()->method, FillMethod::Radial);
    EXPECT_EQ(hud.component<FilledImage>()->sprite, "star_on");
    EXPECT_EQ(hud.component<Image>()->sprite(), "lock");
    EXPECT_FLOAT_EQ(hud.component<ScrollBar>()->value, 0.5f);
    EXPECT_FLOAT_EQ(hud.component<ScrollBar>()->size, 0.1f);
}

TEST_F(SceneFilesTest, TemplatesAreReadOnceAndAFailedCheckLeavesNoneBehind) {
    const Template* splash = files().templateNamed("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->name(), "Splash");
    // Broken text on purpose: had the next call read the file again, it would have failed and not
    // returned the same pointer.
    write("scenes/templates/Splash.json", "not json");
    EXPECT_EQ(files().templateNamed("Splash"), splash) << "a template handed out stays as it was checked";

    std::string error;
    // This overload returns null and puts the reason into the string.
    EXPECT_EQ(files().templateNamed("Nope", error), nullptr);
    EXPECT_EQ(error, "scenes/templates/Nope.json: no template named 'Nope'");

    // Bad uses a good template, then fails: the good one is not kept half-checked.
    write("scenes/templates/Fine.json", R"({"template": "Fine", "objects": [{"name": "Fine"}]})");
    // F takes up Fine, which passes, and then X fails because no object Y comes before it. The
    // check as a whole fails after a template has already been read.
    write("scenes/Bad.json", R"({"scene": "Bad", "objects": [{"name": "F", "template": "Fine"}, {"name": "X", "parent": "Y"}]})");
    EXPECT_FALSE(engine.scenes().loadNow("Bad"));
    // Only the tag is new. It tells a fresh reading from one left over from the failed check,
    // whose root had no tag.
    write("scenes/templates/Fine.json", R"({"template": "Fine", "objects": [{"name": "Fine", "tag": "Fixed"}]})");
    const Template* fine = files().templateNamed("Fine");
    ASSERT_NE(fine, nullptr);
    // glm::quat takes w first, so this is no rotation.
    Object& copy = engine.instantiate(*fine, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.tag(), "Fixed");
}

// A scene is parsed once while its text stays the same, yet every load reads the file: an edit shows at
// the next load, a file gone bad is refused there, and putting the text back loads as before.
TEST_F(SceneFilesTest, EachLoadReadsTheSceneFileAfreshAndReparsesOnlyAChangedText) {
    const std::string first = R"({"scene": "Lv1", "objects": [{"name": "First", "tag": "A"}]})";
    write("scenes/Lv1.json", first);
    // The second round loads an unchanged text, and must build the scene as completely as the
    // first.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(engine.scenes().loadNow("Lv1")) << (logLines.empty() ? "" : logLines.back());
        EXPECT_EQ(one("First").tag(), "A");
    }
    write("scenes/Lv1.json", R"({"scene": "Lv1", "objects": [{"name": "First", "tag": "B"}]})");
    ASSERT_TRUE(engine.scenes().loadNow("Lv1"));
    EXPECT_EQ(one("First").tag(), "B");
    // The text is valid JSON, but a tag must be a string, so the refusal comes from the scene
    // check and not from the parser.
    write("scenes/Lv1.json", R"({"scene": "Lv1", "objects": [{"name": "First", "tag": 5}]})");
    EXPECT_FALSE(engine.scenes().loadNow("Lv1"));
    EXPECT_EQ(one("First").tag(), "B") << "the running scene stays";
    std::filesystem::remove(path("scenes/Lv1.json"));
    // The text was parsed before, yet a missing file must still refuse the load; an earlier parse
    // may not stand in for it.
    EXPECT_FALSE(engine.scenes().loadNow("Lv1"));
    write("scenes/Lv1.json", first);
    ASSERT_TRUE(engine.scenes().loadNow("Lv1")) << (logLines.empty() ? "" : logLines.back());
    // The running scene had tag B through both refusals, so an A here can only come from this last
    // load.
    EXPECT_EQ(one("First").tag(), "A");
}

// Checks every listed scene and the templates as files, without loading them. The first half has
// faults in two templates, the second mends those and takes away the object that Lv1 relies on.
TEST_F(SceneFilesTest, CheckAllReportsEveryBadFileOnceAndAcceptsWhatOtherScenesKeepAlive) {
    write("scenes/scene_list.json", R"({"scenes": [
        {"name": "Launch", "why": "opens at launch"},
        {"name": "Lv1", "why": "the first stage"},
        {"name": "Broken", "why": "to be fixed"},
        {"name": "AlsoBroken", "why": "uses the same bad template"}]})");
    // This scene and the next are fine in themselves and share one bad template, whose error must
    // be reported a single time.
    write("scenes/Broken.json", R"({"scene": "Broken", "objects": [{"name": "W", "template": "Wobbly"}]})");
    write("scenes/AlsoBroken.json", R"({"scene": "AlsoBroken", "objects": [{"name": "W", "template": "Wobbly"}]})");
    write("scenes/templates/Wobbly.json", R"({"template": "Wobbly", "objects": [
        {"name": "Wobbly", "components": [{"class": "Probe", "count": "many"}]}]})");
    // No scene refers to this template, so its fault is found only if the check also goes through
    // the templates that scenes do not reach.
    write("scenes/templates/Unused.json", R"({"template": "Unused", "objects": [
        {"name": "Unused", "components": [{"class": "Renderer", "mesh": "cube"}]}]})");
    // Lv1 names "Music", which only Launch makes and keeps alive.
    EXPECT_EQ(files().checkAll(),
              "scenes/templates/Wobbly.json: object 'Wobbly', component 'Probe', field 'count': expected an integer, "
              "got \"many\"\n"
              "scenes/templates/Unused.json: object 'Unused', component 'Renderer', field 'mesh': no mesh named "
              "'cube' in assets/assets.json\n");

    // Launch no longer makes Music, and the four other files are mended, so whatever is still
    // reported must come from Lv1. The next check runs on the same loader and has to see the new
    // texts.
    write("scenes/Launch.json", R"({"scene": "Launch", "objects": [{"name": "Logo"}]})");
    write("scenes/Broken.json", R"({"scene": "Broken", "objects": []})");
    write("scenes/AlsoBroken.json", R"({"scene": "AlsoBroken", "objects": []})");
    write("scenes/templates/Wobbly.json", R"({"template": "Wobbly", "objects": [{"name": "Wobbly"}]})");
    write("scenes/templates/Unused.json", R"({"template": "Unused", "objects": [{"name": "Unused"}]})");
    // Listener also names Track, and the button names Music again, yet one line is expected: a
    // file is reported with its first fault.
    EXPECT_EQ(files().checkAll(), "scenes/Lv1.json: object 'Listener', component 'Probe', field 'target': no object "
                                  "named 'Music'\n")
        << "without a scene that keeps Music alive, the reference is unknown";
}

// One refused scene and the exact log line it must give. The description also becomes the test's
// name, so it has to stay different from the others even when its punctuation is replaced.
struct BadCase {
    std::string what;
    std::string scene;                                      ///< scenes/Bad.json
    std::vector<std::pair<std::string, std::string>> more;  ///< further files
    std::string error;
};

// GoogleTest prints a failing parameter with this operator, so the output shows the short
// description instead of whole scene files.
std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.what; }

// A scene around one object "Player" with a probe; `probe` is the probe's fields.
std::string badScene(const std::string& probe, const std::string& more = "") {
    // Both arguments are raw JSON pasted into place. With "count": 2.5 as probe the component
    // reads {"class": "Probe", "count": 2.5}; when probe is empty the comma is left out too, and
    // the probe keeps its defaults. The second argument adds whole objects after the Player.
    return R"({"scene": "Bad", "objects": [
        {"name": "Player", "components": [{"class": "Probe")" + (probe.empty() ? "" : ", " + probe) + "}]}" +
           (more.empty() ? "" : ",\n        " + more) + "\n    ]}";
}

// Builds on SceneFilesTest, so each case starts with its SetUp: Launch is running, Music is kept
// alive, and the good templates are on disk.
class BadSceneTest : public SceneFilesTest, public ::testing::WithParamInterface<BadCase> {};

// Takes a picture of the live objects, tries to load the bad scene, and compares. A load must be
// checked as a whole before it touches the running scene, or a fault found halfway would leave it
// partly replaced.
TEST_P(BadSceneTest, IsRefusedWithOneLineAndTheRunningSceneStays) {
    const BadCase& c = GetParam();
    write("scenes/Bad.json", c.scene);
    // Templates that belong to the case have to be on disk before the load, since the scene refers
    // to them by name.
    for (auto& [file, text] : c.more) write(file, text);
    // Only addresses are kept. They are compared and never followed, so the comparison holds even
    // if an object were gone.
    std::vector<Object*> before;
    for (auto& o : engine.objects()) before.push_back(o.get());
    // Lines logged during SetUp must not count towards the single line expected below.
    logLines.clear();

    EXPECT_FALSE(engine.scenes().loadNow("Bad"));
    // Fatal, because the next line reads the first entry; it also rejects a load that logs
    // follow-up errors after the first.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], c.error);

    std::vector<Object*> after;
    for (auto& o : engine.objects()) after.push_back(o.get());
    // The vectors are compared element by element, so the order of the objects must be unchanged
    // as well.
    EXPECT_EQ(after, before) << "nothing was built and nothing removed";
    EXPECT_EQ(engine.scenes().activeName(), "Launch");
    EXPECT_EQ(one("Logo").name(), "Logo");
    // Runs a frame to catch a refused load that is left pending and would only take effect later.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.scenes().activeName(), "Launch");
    // Lv1 refers to Music, so this also shows that the kept objects are still usable after the
    // refusal.
    EXPECT_TRUE(engine.scenes().loadNow("Lv1")) << "the loader goes on working after a refusal";
}

// Ends just before the quoted field name, so that a case adds only the field and its fault.
const std::string kPlayerProbe = "scenes/Bad.json: object 'Player', component 'Probe', field ";

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfError, BadSceneTest,
    ::testing::Values(
        BadCase{"syntax", "{\"scene\": \"Bad\",\n \"objects\": [\n  {\"name\": \"A\",}\n ]}", {},
                "scenes/Bad.json: line 3, column 16: syntax error while parsing object key - unexpected '}'; "
                "expected string literal"},
        BadCase{"unknown class",
                R"({"scene": "Bad", "objects": [{"name": "Player", "components": [{"class": "PlayerMov"}]}]})", {},
                "scenes/Bad.json: object 'Player', component 'PlayerMov': unknown class"},
        BadCase{"unknown field", badScene(R"("sped": 2)"), {},
                kPlayerProbe + "'sped': unknown field; Probe has flag, count, speed, label, size, offset, tint, "
                                "target, scoreText, anchor, effect, sound, skin, icon, skins, icons, words, rings"},
        BadCase{"wrong type", badScene(R"("speed": "fast")"), {},
                kPlayerProbe + "'speed': expected a number, got \"fast\""},
        BadCase{"fractional int", badScene(R"("count": 2.5)"), {},
                kPlayerProbe + "'count': expected an integer, got 2.5"},
        BadCase{"int out of range", badScene(R"("count": 3000000000)"), {},
                kPlayerProbe + "'count': expected an integer within 32 bits, got 3000000000"},
        BadCase{"wrong vector size", badScene(R"("offset": [1, 2])"), {},
                kPlayerProbe + "'offset': expected 3 numbers [x, y, z], got [1,2]"},
        BadCase{"unknown object", badScene(R"("target": "Nobody")"), {},
                kPlayerProbe + "'target': no object named 'Nobody'"},
        BadCase{"unknown object in a list", badScene(R"("rings": ["Player", "Nobody"])"), {},
                kPlayerProbe + "'rings', item 1: no object named 'Nobody'"},
        BadCase{"object lacks the component", badScene(R"("scoreText": "Player")"), {},
                kPlayerProbe + "'scoreText': object 'Player' has no Text component"},
        BadCase{"kept-alive object lacks the component", badScene(R"("scoreText": "Music")"), {},
                kPlayerProbe + "'scoreText': object 'Music' (kept alive) has no Text component"},
        BadCase{"ambiguous name", badScene(R"("target": "Twin")", R"({"name": "Twin"}, {"name": "Twin"})"),
                {}, kPlayerProbe + "'target': 'Twin' names 2 objects"},
        BadCase{"unknown template", badScene(R"("effect": "Nope")"), {},
                kPlayerProbe + "'effect': no template named 'Nope' (no file scenes/templates/Nope.json)"},
        BadCase{"unknown template instance",
                R"({"scene": "Bad", "objects": [{"name": "Ring9", "template": "RingBlue"}]})", {},
                "scenes/Bad.json: object 'Ring9': no template named 'RingBlue' (no file "
                "scenes/templates/RingBlue.json)"},
        BadCase{"unknown asset", badScene(R"("sound": "boom")"), {},
                kPlayerProbe + "'sound': no sound named 'boom' in assets/assets.json"},
        BadCase{"asset of another kind", badScene(R"("skins": ["skin1", "lock"])"), {},
                kPlayerProbe + "'skins', item 1: no texture named 'lock' in assets/assets.json"},
        BadCase{"unknown action",
                badScene("", R"({"name": "Go", "components": [{"class": "Button", "onClick": [
                    {"object": "Player", "component": "Probe", "action": "Jump"}]}]})"),
                {},
                "scenes/Bad.json: object 'Go', component 'Button', field 'onClick', item 0: Probe has no action "
                "'Jump'"},
        BadCase{"action on an object lacking the component",
                badScene("", R"({"name": "Go", "components": [{"class": "Button", "onClick": [
                    {"object": "Go", "component": "Probe", "action": "Press"}]}]})"),
                {},
                "scenes/Bad.json: object 'Go', component 'Button', field 'onClick', item 0: object 'Go' has no "
                "Probe component"},
        BadCase{"bad choice",
                R"({"scene": "Bad", "objects": [{"name": "Box", "components": [{"class": "RigidBody", "kind": "floaty"}]}]})",
                {},
                "scenes/Bad.json: object 'Box', component 'RigidBody', field 'kind': expected one of \"dynamic\", "
                "\"kinematic\", \"static\", got \"floaty\""},
        BadCase{"a focus order below the first stop",
                badScene("", R"({"name": "Go", "components": [{"class": "Button", "focusOrder": 0}]})"), {},
                "scenes/Bad.json: object 'Go', component 'Button', field 'focusOrder': expected an integer from 1 "
                "(the first stop) up, got 0"},
        BadCase{"missing parent", badScene("", R"({"name": "Child", "parent": "Ghost"})"), {},
                "scenes/Bad.json: object 'Child': no earlier object named 'Ghost' to be its parent"},
        BadCase{"parent listed later", badScene("", R"({"name": "Child", "parent": "Late"}, {"name": "Late"})"),
                {}, "scenes/Bad.json: object 'Child': no earlier object named 'Late' to be its parent"},
        BadCase{"template cycle", R"({"scene": "Bad", "objects": [{"name": "Loop", "template": "LoopA"}]})",
                {{"scenes/templates/LoopA.json", R"({"template": "LoopA", "objects": [{"name": "A"},
                     {"template": "LoopB", "parent": "A"}]})"},
                 {"scenes/templates/LoopB.json", R"({"template": "LoopB", "objects": [{"name": "B"},
                     {"template": "LoopA", "parent": "B"}]})"}},
                "scenes/templates/LoopB.json: object 'LoopA': template cycle: LoopA -> LoopB -> LoopA"},
        BadCase{"bad data inside a template", R"({"scene": "Bad", "objects": [{"name": "R", "template": "Wobbly"}]})",
                {{"scenes/templates/Wobbly.json", R"({"template": "Wobbly", "objects": [
                     {"name": "Wobbly", "components": [{"class": "Probe", "flag": 1}]}]})"}},
                "scenes/templates/Wobbly.json: object 'Wobbly', component 'Probe', field 'flag': expected true or "
                "false, got 1"},
        BadCase{"a copy needs what the scene lacks",
                R"({"scene": "Bad", "objects": [{"name": "S", "template": "Seeker"}]})",
                {{"scenes/templates/Seeker.json", R"({"template": "Seeker", "objects": [
                     {"name": "Seeker", "components": [{"class": "Probe", "target": "Hero"}]}]})"}},
                "scenes/templates/Seeker.json: object 'Seeker', component 'Probe', field 'target': no object "
                "named 'Hero' (in scenes/Bad.json)"},
        BadCase{"a template copied during play needs what the scene lacks", badScene(R"("effect": "Seeker")"),
                {{"scenes/templates/Seeker.json", R"({"template": "Seeker", "objects": [
                     {"name": "Seeker", "components": [{"class": "Probe", "target": "Hero"}]}]})"}},
                "scenes/templates/Seeker.json: object 'Seeker', component 'Probe', field 'target': no object "
                "named 'Hero' (in scenes/Bad.json)"},
        BadCase{"scene named otherwise", R"({"scene": "Lv1", "objects": []})", {},
                "scenes/Bad.json: \"scene\" is \"Lv1\", expected \"Bad\""},
        BadCase{"unknown object key", R"({"scene": "Bad", "objects": [{"name": "A", "postion": [0, 0, 0]}]})", {},
                "scenes/Bad.json: object 'A': unknown key 'postion'"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // Test names may hold only letters, digits and underscores, so "kept-alive object lacks
        // the component" becomes kept_alive_object_lacks_the_component.
        std::string name;
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can have.
        for (char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace rd
