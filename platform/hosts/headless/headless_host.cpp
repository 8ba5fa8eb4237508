#include "platform/hosts/headless/headless_host.hpp"

#include "platform/ui/widgets.hpp"

namespace rd {

HeadlessHost::HeadlessHost(HeadlessOptions options, SceneSource& scenes, std::vector<std::string> sceneList)
    : m_options(std::move(options)), m_fps(m_options.fps > 0 ? m_options.fps : 60.0) {
    m_services.date = m_options.date;
    m_services.online = m_options.online;
    PrefStoreOptions so;
    so.path = m_options.storePath;
    so.report = [this](std::string_view line) { m_storeReports.report(line); };
    m_store = std::make_unique<PrefStore>(std::move(so));
    m_ads = std::make_unique<ads::SimulatedAdSdk>(m_options.ads);
    m_engine = std::make_unique<Engine>(EngineDeps{*m_store, m_services, m_ads.get()});
    m_services.log = &m_engine->log();
    m_physics = std::make_unique<PhysicsSystem>(*m_engine);
    m_engine->setFixedStepSystem(m_physics.get());
    m_engine->scenes().setSource(&scenes);
    m_engine->scenes().setSceneList(std::move(sceneList));
    // Ad events reach the game between frames, on the host's clock.
    m_engine->addBetweenFrames([this] {
        m_storeReports.forward(m_engine->log());
        m_ads->advanceTo(m_engine->time().realTime());
        m_ads->pumpEvents();
    });
}

HeadlessHost::~HeadlessHost() {
    m_engine.reset(); // behaviours may still hold ads; they go before the SDK
    m_physics.reset();
    m_ads.reset();
    m_store->flush();
    m_store->waitIdle();
}

bool HeadlessHost::start(std::string_view scene) {
    m_storeReports.forward(m_engine->log());
    auto& sm = m_engine->scenes();
    std::string name(scene);
    if (name.empty() && !sm.sceneList().empty()) name = sm.sceneList().front();
    return sm.loadNow(name);
}

void HeadlessHost::press() { m_pressNext = true; }
void HeadlessHost::release() { m_releaseNext = true; }
void HeadlessHost::touchBegin(glm::vec2 at) {
    m_touchBeganNext = true;
    m_touchPos = at;
}
void HeadlessHost::touchMove(glm::vec2 delta) { m_touchDelta += delta; }
void HeadlessHost::touchEnd() { m_touchEndNext = true; }
void HeadlessHost::setTouchCount(int count) { m_extraTouches = count > 1 ? count - 1 : 0; }

void HeadlessHost::prepareInput() {
    Input& in = m_engine->input();
    in.pointerDown = m_pressNext;
    in.pointerUp = m_releaseNext;
    if (m_pressNext) m_held = true;
    if (m_releaseNext) m_held = false;
    in.pointerHeld = m_held;
    m_pressNext = m_releaseNext = false;

    in.touches.clear();
    if (m_touchBeganNext || m_touchActive || m_touchEndNext) {
        Touch t;
        t.position = m_touchPos;
        t.deltaPosition = m_touchDelta;
        if (m_touchBeganNext) t.phase = TouchPhase::Began;
        else if (m_touchEndNext) t.phase = TouchPhase::Ended;
        else t.phase = (m_touchDelta != glm::vec2(0.0f)) ? TouchPhase::Moved : TouchPhase::Stationary;
        m_touchPos += m_touchDelta;
        t.position = m_touchPos;
        in.touches.push_back(t);
        m_touchActive = !m_touchEndNext;
    }
    for (int i = 0; i < m_extraTouches; ++i) in.touches.push_back(Touch{TouchPhase::Stationary, {}, {}});
    m_touchBeganNext = m_touchEndNext = false;
    m_touchDelta = glm::vec2(0.0f);
}

void HeadlessHost::step() {
    prepareInput();
    m_engine->frame(1.0 / m_fps);
    ++m_frame;
}

bool HeadlessHost::tapButton(std::string_view objectName) {
    Object* o = m_engine->find(objectName);
    if (!o) return false;
    Button* b = o->component<Button>();
    return b && b->press();
}

} // namespace rd
