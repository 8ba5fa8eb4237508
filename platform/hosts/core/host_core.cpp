#include "platform/hosts/core/host_core.hpp"

#include "platform/ui/widgets.hpp"

namespace rd {

HostCore::HostCore(HostBackend& backend, HostCoreOptions options, SceneSource& scenes, std::vector<std::string> sceneList)
    : m_backend(backend) {
    PrefStoreOptions so;
    so.path = options.storePath;
    so.writeInline = options.storeWritesInline;
    so.report = [this](std::string_view line) { m_storeReports.report(line); };
    PrefStoreOptions settingsFile = so;
    settingsFile.path = options.settingsPath.empty() ? PlayerSettings::besideStore(options.storePath) : options.settingsPath;
    m_store = std::make_unique<PrefStore>(std::move(so));
    m_settings = std::make_unique<PlayerSettings>(std::move(settingsFile));
    ads::SimulatedAdSdkOptions adOptions = options.ads;
    adOptions.clock = backend.scriptedClock() || options.adsOnGameThread ? ads::SimulatedClock::Deterministic
                                                                      : ads::SimulatedClock::RealTime;
    m_ads = std::make_unique<ads::SimulatedAdSdk>(adOptions);
    EngineDeps deps{*m_store, backend.services(), m_ads.get()};
    deps.settings = m_settings.get();
    m_engine = std::make_unique<Engine>(deps);
    m_physics = std::make_unique<PhysicsSystem>(*m_engine);
    m_engine->setFixedStepSystem(m_physics.get());
    m_engine->scenes().setSource(&scenes);
    m_engine->scenes().setSceneList(std::move(sceneList));
    if (options.logSink) m_engine->log().addSink(options.logSink, LogLevel::Warning);
    if (m_store->origin() == StoreOrigin::Backup)
        m_engine->toasts().show("Saved progress was damaged: an older copy was loaded");
    else if (m_store->origin() == StoreOrigin::Lost)
        m_engine->toasts().show("Saved progress was damaged and could not be recovered: starting over");
    // Ad events reach the game between frames, on the host's clock (which stands still while paused).
    m_engine->addBetweenFrames([this] {
        m_storeReports.forward(m_engine->log());
        tellSaving();
        m_ads->advanceTo(m_engine->time().realTime());
        m_ads->pumpEvents();
        reportAdsOnScreen();
    });
    m_route = [this](glm::vec2 at) { return route(at); };
}

void HostCore::tellSaving() {
    const bool failing = m_store->saveFailing();
    const double now = m_engine->time().realTime();
    // Tells the player on the first failing pass, then again once 60 seconds of engine real time
    // have gone by: a failure told at 100 is repeated from 160 on.
    if (failing && (!m_saveFailing || now - m_failureToldAt >= kRetellFailureSeconds)) {
        // The reason's last part ("No space left on device") is what a player can act on; the log has all.
        const std::string problem = m_store->problem();
        // Takes the text after the last ": ", so "a: b: disk full" gives "disk full"; without a
        // separator the toast points to the log.
        const std::size_t colon = problem.rfind(": ");
        m_engine->toasts().show("Progress is not being saved (" +
                                (colon == std::string::npos ? std::string("see the log") : problem.substr(colon + 2)) +
                                "); the game keeps trying");
        m_failureToldAt = now;
    } else if (!failing && m_saveFailing) {
        m_engine->toasts().show("Progress is being saved again");
    }
    m_saveFailing = failing;
}

void HostCore::reportAdsOnScreen() {
    // What the SDK has on screen, compared with what the last frame saw: the last frame's calls (a
    // banner shown, a video started) and the events just delivered (an ad closed) both show here.
    const ads::AdOverlay now = m_ads->overlay();
    auto report = [this](std::string_view ad, bool was, bool is, std::string_view unit) {
        if (was != is) m_engine->observer().adOnScreen(ad, unit, is);
    };
    // When an ad has gone, its unit is taken from the previous overlay, the one that had it on
    // screen.
    report("banner", m_adsSeen.bannerVisible, now.bannerVisible, now.bannerVisible ? now.bannerUnit : m_adsSeen.bannerUnit);
    report("interstitial", m_adsSeen.interstitialShowing, now.interstitialShowing,
           now.interstitialShowing ? now.interstitialUnit : m_adsSeen.interstitialUnit);
    report("rewarded", m_adsSeen.rewardedShowing, now.rewardedShowing,
           now.rewardedShowing ? now.rewardedUnit : m_adsSeen.rewardedUnit);
    m_adsSeen = now;
}

// finish() runs while the engine's log still exists to receive the reports. The second flush and
// wait cover values saved while the engine and the SDK were being torn down.
HostCore::~HostCore() {
    finish();
    m_engine.reset(); // behaviours may still hold ads; they go before the SDK
    // The engine was given a raw pointer to physics, so physics must outlive it.
    m_physics.reset();
    m_ads.reset();
    flushSaves();
    m_store->waitIdle();
    m_settings->waitIdle();
}

void HostCore::audioReady() {
    if (AudioOut* audio = m_backend.audio()) m_engine->mixer().setOutput(audio);
}

void HostCore::flushSaves() {
    m_store->flush();
    m_settings->flush();
}

void HostCore::finish() {
    flushSaves();
    // The writers report as they work, so both must be idle before the reports are forwarded, or
    // the last save's outcome could be missed.
    m_store->waitIdle();
    m_settings->waitIdle();
    m_storeReports.forward(m_engine->log());
}

bool HostCore::start(std::string_view scene) {
    m_storeReports.forward(m_engine->log());
    auto& sm = m_engine->scenes();
    std::string name(scene);
    if (name.empty() && !sm.sceneList().empty()) name = sm.sceneList().front();
    return sm.loadNow(name);
}

void HostCore::takeInput() {
    followHold();
    if (m_held) {
        // Buttons still work here, so a resume button can end the hold; the second followHold
        // picks that up and the pass goes on as a normal one.
        m_router.pausedFrame(m_route);
        followHold();
        if (m_held) return;
        // Resumed by a button just now: the frame about to run still gets the release of what the
        // pause let go.
    }
    m_router.beginFrame(m_engine->input(), m_route);
    followHold(); // a button just pressed may have paused the game
}

void HostCore::runEngineFrame(double dt) {
    ++m_passes;
    followHold();
    if (m_held) {
        m_engine->heldFrame();
        followHold(); // leaving the paused scene lets the frames go
        return;
    }
    // The frame clears its edges as it ends; the recording takes them as the frame saw them, after it
    // ran, since a recording may begin inside it (a stage's first frame).
    const PointerRouter::FrameEdges edges = PointerRouter::FrameEdges::of(m_engine->input());
    if (m_fixedStep > 0) dt = m_fixedStep;
    m_lastStep = dt;
    m_engine->frame(dt);
    m_router.recordFrame(edges, m_frame);
    ++m_frame;
}

void HostCore::pause() {
    m_hostPaused = true;
    followHold();
}

void HostCore::resume() {
    m_hostPaused = false;
    followHold();
}

void HostCore::followHold() {
    const bool hold = paused();
    if (hold == m_held) return;
    m_held = hold;
    m_router.recordHold(hold, m_hostPaused, m_frame);
    if (hold) {
        flushSaves();
        m_backend.holdAudio(true);
        m_router.releaseAll();
    } else {
        m_backend.holdAudio(false);
        m_router.discardEvents();
        m_pacer.restart();
    }
    m_engine->observer().pausedChanged(hold);
}

bool HostCore::tapButton(std::string_view objectName) {
    Object* o = m_engine->find(objectName);
    if (!o) return false;
    Button* b = o->component<Button>();
    return b && b->press();
}

bool HostCore::back() { return pressTopmost(&Button::answersBack); }

bool HostCore::pauseKey() { return pressTopmost(&Button::answersPause); }

bool HostCore::pressTopmost(bool Button::*marked) {
    const UiLayout* shown = m_backend.shownInterface();
    // Built here only when nothing is drawn, and kept in a local because nodes refers into it for
    // the whole loop.
    const UiLayout layout = shown ? UiLayout() : UiLayout::build(*m_engine, m_backend.uiScreen());
    const std::vector<UiNode>& nodes = shown ? shown->nodes() : layout.nodes();
    // Walks from the last node to the first, the topmost being last; a marked button that is not
    // interactable is passed over and the search goes on below it.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Button* b = it->button;
        if (b && b->*marked && b->interactable()) {
            Ref<Button> target = b->object().refTo(b);
            return target->press();
        }
    }
    return false;
}

PressRoute HostCore::route(glm::vec2 at) const {
    PressRoute r;
    const glm::vec2 screen = m_backend.screenSize();
    const ads::AdLayout* shownAds = m_backend.shownAds();
    // Prefers the layout last drawn, so a press is judged by what the player saw even if the
    // overlay has changed since.
    const ads::AdLayout ad = shownAds ? *shownAds : ads::layoutAds(m_ads->overlay(), screen);
    ads::SimulatedAdSdk* sdk = m_ads.get();
    if (ad.fullScreen) {
        r.to = PressRoute::To::Nothing;
        // Close is tested first, so it wins where the two boxes overlap. A press elsewhere on a
        // full-screen ad is swallowed with no action.
        if (ad.close.contains(at)) r.onPress = [sdk] { sdk->userClosesAd(); };
        else if (!ad.rewarded && ad.learnMore.contains(at)) r.onPress = [sdk] { sdk->userClicksAd(); };
        return r;
    }
    if (ad.banner && ad.bannerBox.contains(at)) {
        r.to = PressRoute::To::Nothing;
        r.onPress = [sdk] { sdk->userClicksAd(); };
        return r;
    }
    const UiLayout* shown = m_backend.shownInterface();
    const UiHit hit = shown ? shown->hit(at) : UiLayout::build(*m_engine, m_backend.uiScreen()).hit(at);
    if (hit.button) {
        r.to = PressRoute::To::Button;
        r.button = hit.button;
    }
    return r;
}

Ref<Button> HostCore::pressedButton() const { return m_router.pressedButton(m_route); }

} // namespace rd
