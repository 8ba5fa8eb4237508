/*
 * Builds a small playable stage in code and runs it in the headless host, so a test drives the
 * character through real frames. The constructor registers the scenes, makes the host over them,
 * attaches the recorder and starts Lv1. That scene's builder makes the character, camera and
 * canvas first, then hands references to them to PlayerMove, and lays out the test's own items
 * last. From then on settle and charge move the game forward by stepping the host, while the
 * engine's reports gather in the recorder.
 */
#include "tests/game/stage_fixture.hpp"

#include "game/stage/get_ring.hpp"
#include "platform/animation/animation_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/widgets.hpp"

namespace rd::test {

namespace {

Object& make(Engine& e, const std::string& name, Object* parent = nullptr) {
    Object& o = e.createObject(name);
    if (parent) o.transform().setParent(&parent->transform());
    return o;
}

void buildStage(Engine& e, const StageLayout& layout) {
    Object& water = make(e, "Water");
    water.setTag("Ground");
    water.transform().setPosition({-500, -0.5f, 0});
    auto& wc = water.addComponent<Collider>();
    wc.size = {1200, 1, 20};

    Object& player = make(e, "Player");
    player.setTag("Player");
    // The capsule's radius is 0.5, so from y = 1 the character still has to drop onto the water,
    // whose top is at y = 0; a test that needs it at rest calls settle first.
    player.transform().setPosition({0, 1.0f, 0});
    auto& rb = player.addComponent<RigidBody>();
    rb.mass = 260; // a full charge lifts about six units
    rb.gravityScale = 2;
    auto& col = player.addComponent<Collider>();
    col.shape = ShapeKind::Capsule;
    col.radius = 0.5f;
    col.height = 2.0f;
    col.direction = 0;
    Object& model = make(e, "PlayerModel", &player);
    auto& anim = model.addComponent<AnimationPlayer>();
    // The name is compared as a string_view because == between two char pointers would compare
    // addresses, not text.
    for (const char* clip : {"Diam", "Move", "Landing", "Jump", "DiveStart", "Dive", "GetHit", "GetSpecial",
                             "GetCombo", "Win", "Die"})
        anim.addClip(AnimationClip{clip, 0.5f, std::string_view(clip) == "Move" || std::string_view(clip) == "Diam"});
    Object& mesh = make(e, "PlayerMesh", &model);
    mesh.addComponent<Renderer>();
    Object& voice = make(e, "PlayerCapsule", &player);
    voice.addComponent<AudioSource>();
    Object& splash = make(e, "Splash", &player);
    splash.addComponent<ParticleSystem>();

    Object& camera = make(e, "Camera");
    camera.transform().setPosition({0, 0, -10});
    camera.addComponent<Animator>();
    auto& follow = camera.addComponent<CamFolow>();
    follow.Target = player.ref();

    Object& ads = make(e, "Ads");
    ads.addComponent<IklanFullScreen>();

    Object& canvas = make(e, "Canvas");
    auto& ringText = make(e, "RingCountText", &canvas).addComponent<Text>();
    auto& stageText = make(e, "StageText", &canvas).addComponent<Text>();
    stageText.initText("Training");
    auto& bar = make(e, "HealthBar", &canvas).addComponent<FilledImage>();
    auto banner = [&](const char* name) {
        Object& b = make(e, name, &canvas);
        b.setActive(false);
        return b.ref();
    };

    auto& pm = player.addComponent<PlayerMove>();
    pm.PlayerAnim = model.ref();
    pm.PlayerMesh = mesh.ref();
    pm.PlayerCapsuleOBj = voice.ref();
    pm.Splash = splash.refTo(splash.component<ParticleSystem>());
    pm.RingCountText = canvas.refTo(&ringText);
    pm.StageText = canvas.refTo(&stageText);
    pm.NameLv = "Training";
    pm.HealthNomUI = canvas.refTo(&bar);
    pm.Getcombo = banner("Getcombo");
    pm.cOMBOfILED = banner("cOMBOfILED");
    pm.GetHiiUi = banner("GetHiiUi");
    pm.GetGold = banner("GetGold");
    pm.FinishUI = banner("FinishUI");
    pm.FailUI = banner("FailUI");
    pm.CamOBJ = camera.ref();
    pm.Ads = ads.ref();
    pm.rend = mesh.ref();
    // Names count from 1 but the list from 0: element 0 is skin1 and element 15 is skin16.
    for (int i = 1; i <= 16; ++i) pm.Texture.push_back(TextureAsset{"skin" + std::to_string(i)});
    pm.SDdive = {"dive"};
    pm.SDjump = {"jump"};
    pm.SDgthit = {"hit"};
    pm.Doljm1 = {"doljm1"};
    pm.Doljm2 = {"doljm2"};
    pm.Doljm3 = {"doljm3"};
    pm.COMboyeah = {"combo"};
    pm.Besi = {"clang"};
    pm.GetRing1 = layout.thresholds[0];
    pm.GetRing2 = layout.thresholds[1];
    pm.GetRing3 = layout.thresholds[2];

    for (auto& item : layout.items) {
        Object& o = make(e, item.name);
        o.setTag(item.tag);
        o.transform().setPosition({item.x, item.y, 0});
        auto& c = o.addComponent<Collider>();
        c.size = item.size;
        c.isTrigger = item.trigger;
        // Runs last, so a test's hook finds the tag, position and collider set and may change
        // them; calling an empty std::function would throw, hence the check.
        if (item.extra) item.extra(o);
    }
}

} // namespace

// The recorder is built before m_host, so its frame callback looks the host up at each call and
// answers 0 while there is none.
StageFixture::StageFixture(StageLayout layout, HeadlessOptions options)
    : m_seen([this] { return m_host ? m_host->core().frame() : 0; }) {
    // The layout is captured by value because the builder runs at every load of Lv1, also after
    // the constructor's parameter is gone.
    scenes.scenes["Lv1"] = [layout](Engine& e) { buildStage(e, layout); };
    scenes.scenes["Score"] = [](Engine& e) { e.createObject("Results"); };
    scenes.scenes["Map"] = [](Engine& e) { e.createObject("MapScreen"); };
    m_host = std::make_unique<HeadlessHost>(std::move(options), scenes, std::vector<std::string>{"Map", "Score", "Lv1"});
    // Observer and ad unit are set before start, so the first load is recorded and the setting is
    // there before the stage's components exist.
    engine().setObserver(&m_seen);
    engine().setConfigValue(std::string(IklanFullScreen::kUnitConfig), "test-interstitial");
    m_host->core().start("Lv1");
}

// Gives up after 120 frames without reporting it, so a test that depends on the landing should
// check inground itself. The two extra frames run either way.
void StageFixture::settle() {
    for (int i = 0; i < 120 && !player().inground; ++i) frames(1);
    frames(2);
}

// Takes n + 1 frames: charge(15) holds for 15 and steps once more so that the game has processed
// the release on return.
void StageFixture::charge(int n) {
    m_host->core().router().scriptPress();
    frames(n);
    m_host->core().router().scriptRelease();
    frames(1);
}

} // namespace rd::test
