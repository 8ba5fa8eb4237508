/*
 * Runs a drawing host's passes, each going from events to a presented picture and leaving early
 * when the game is out of sight or its slot has not come. Derived hosts fill in the steps through
 * virtual calls, and the core gets this object as its backend. The button looks are noted from the
 * last picture's layout before the engine's frame can remove its objects, and drawPicture() uses
 * them afterwards. makeCore() has to come before openDrawing(), which takes the engine from the
 * core, and both before pass(). The times measured on the way feed the dynamic resolution.
 */
#include "platform/hosts/drawing/drawing_host.hpp"

#include <chrono>

#include "platform/audio/openal/openal_audio_out.hpp"

namespace rd {

namespace {

// For measuring spans only: a steady clock never steps back, but its zero point means nothing.
// Pacing uses the host's now() instead.
double clockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The audio object is made even with sound off; m_sound only decides whether openDrawing() opens
// it. That is why holdAudio() and runFrame() use it without a null check.
DrawingHost::DrawingHost(const DrawingOptions& options, Pacing pacing)
    : m_fixedStep(options.fixedStep), m_pacing(pacing), m_sound(options.sound), m_fontFolder(options.fontFolder),
      m_art(options.art), m_texts(options.texts), m_audio(std::make_unique<OpenAlAudioOut>(pacing.workerThreads, options.sounds)),
      m_dynamicOption(options.dynamicResolution) {}

// The derived host's part is already gone here, so a host whose surface or answers are needed for
// closing must have called closeDrawing() earlier. The second call then finds empty pointers and
// does nothing.
DrawingHost::~DrawingHost() { closeDrawing(); }

void DrawingHost::makeCore(const DrawingOptions& options, HostCoreOptions core, SceneSource& scenes,
                           std::vector<std::string> sceneList) {
    // These three replace whatever the host put in `core`.
    core.storePath = options.storePath;
    core.ads = options.ads;
    core.logSink = options.logSink;
    m_core = std::make_unique<HostCore>(static_cast<HostBackend&>(*this), std::move(core), scenes, std::move(sceneList));
}

bool DrawingHost::openDrawing(std::string& error) {
    m_painter = std::make_unique<gl::FramePainter>(m_pacing.workerThreads, m_art);
    Engine& engine = m_core->engine();
    std::string warning;
    if (!m_painter->init(m_fontFolder, error, warning)) {
        error = "cannot draw: " + error;
        return false;
    }
    if (!warning.empty()) engine.log().write(warning);
    if (m_sound) {
        std::string reason;
        // Set before audioReady(), so audio() already answers with the device if the core asks.
        // After a failure audio() keeps answering null.
        m_audioOpen = m_audio->open(reason);
        if (m_audioOpen) m_core->audioReady();
        else engine.log().write(reason);
    }
    m_audio->setMasterVolume(engine.mixer().masterVolume());
    return true;
}

void DrawingHost::closeDrawing() {
    // The looks refer to the engine's buttons, so they are let go before the core.
    m_pressedLook.reset();
    m_hoveredLook.reset();
    m_focusLook.reset();
    m_core.reset();
    m_painter.reset();
    m_audio.reset();
}

AudioOut* DrawingHost::audio() { return m_audioOpen ? m_audio.get() : nullptr; }

void DrawingHost::holdAudio(bool hold) { m_audio->setPaused(hold); }

const UiLayout* DrawingHost::shownInterface() const { return m_painter ? &m_painter->layout() : nullptr; }

const ads::AdLayout* DrawingHost::shownAds() const { return m_painter ? &m_painter->adLayout() : nullptr; }

void DrawingHost::pass() {
    const double start = clockSeconds();
    // 1. Events.
    if (!takeEvents()) return;

    // 2. Sight: out of sight or under a veil the host holds the game; nothing runs.
    const Sight seen = sight();
    if (seen != Sight::Shown) {
        m_core->pause();
        if (seen == Sight::Veiled) {
            notePointerLook();
            drawPicture(true);
            present();
        }
        idle();
        return;
    }
    m_core->resume();

    // 3. The slot: a display faster than 60 Hz, or none holding the loop back, waits for the next.
    double dt = m_pacing.fixedStepSeconds;
    if (!m_fixedStep || m_pacing.pacedFixedStep) {
        const std::optional<double> due = m_core->pacer().due(now());
        if (!due) {
            waitForSlot();
            return;
        }
        if (!m_fixedStep) dt = *due;
    }

    // 4. Frames.
    m_times.engine = m_times.engineFrame = 0;
    const double framesStart = clockSeconds();
    // The first frame always runs. If moreFrames() agrees after frames 1 and 2 and then declines,
    // three frames share one picture, and only the first may read the old layout.
    for (int ran = 0; ran == 0 || (m_fixedStep && moreFrames(ran, clockSeconds() - framesStart)); ++ran)
        runFrame(dt, ran == 0);

    // 5. The picture.
    drawPicture(false);
    afterPicture();
    present();
    m_times.total = clockSeconds() - start;
    // Judged after the picture, so a new scale shows from the next one. With the option off, a
    // scale left below 1 is dropped.
    if (resolutionFollows()) m_resolution.frame(frameSeconds());
    else if (m_resolution.scale() < 1.0f) m_resolution.reset();
}

// An option given by the host wins, even in a fixed step. The core is checked because sceneScale()
// can be called before makeCore().
bool DrawingHost::resolutionFollows() const {
    if (m_dynamicOption) return *m_dynamicOption;
    return !m_fixedStep && m_core && m_core->engine().playerSettings().dynamicResolution();
}

void DrawingHost::runFrame(double dt, bool afterDraw) {
    const double start = clockSeconds();
    beforeInput(dt);
    m_core->takeInput();
    afterInput();
    // The picture's layout holds the objects as drawn; after a frame not drawn they may be gone.
    if (afterDraw) notePointerLook();
    const double engineStart = clockSeconds();
    m_core->runEngineFrame(dt);
    const double engine = clockSeconds() - engineStart;
    m_times.engineFrame += engine;
    // Unlike m_times, this sum and its count run on across passes until takeEngineFrameMs() clears
    // them.
    m_engineFrameSum += engine;
    ++m_enginesRun;
    m_audio->update(m_core->engine());
    m_times.engine += clockSeconds() - start;
}

// Three frames totalling 0.012 s give 4 ms. Reading starts a new average.
double DrawingHost::takeEngineFrameMs() {
    const double average = m_enginesRun ? m_engineFrameSum * 1000.0 / static_cast<double>(m_enginesRun) : 0;
    m_engineFrameSum = 0;
    m_enginesRun = 0;
    return average;
}

void DrawingHost::padSampled(int id, const std::string& name, const PadSample& now) {
    // A new pad starts as all buttons up and the stick centred, so a button already held in its
    // first sample counts as a press.
    auto [it, added] = m_pads.try_emplace(id);
    if (added) m_core->engine().toasts().show("Gamepad connected: " + (name.empty() ? std::string("a gamepad") : name));
    PadSample& was = it->second;
    for (int b = 0; b < 12; ++b) {
        if (now.buttons[b] == was.buttons[b]) continue;
        switch (m_core->pad(static_cast<PadButton>(b), now.buttons[b])) {
        case KeyAsk::Back: goBack(); break;
        case KeyAsk::Pause: pressPauseKey(); break;
        case KeyAsk::Nothing: break;
        }
    }
    if (now.stick != was.stick) m_core->stick(now.stick);
    was = now;
}

void DrawingHost::padGone(int id) {
    const auto it = m_pads.find(id);
    if (it == m_pads.end()) return;
    // The empty sample differs from the last one just where something was held, so those buttons
    // come up and the stick centres. The pad is erased only afterwards; otherwise it would count
    // as new and show the toast.
    padSampled(id, {}, PadSample{});
    m_pads.erase(id);
}

void DrawingHost::notePointerLook() {
    if (!m_painter) return;
    m_pressedLook = m_core->pressedButton();
    m_hoveredLook = m_painter->layout().hit(m_core->router().cursor()).button;
    m_focusLook = m_core->shownFocus();
}

void DrawingHost::drawPicture(bool paused) {
    const double start = clockSeconds();
    const glm::ivec2 size = surfaceSize();
    // A side can be 0, as with a minimised window; then neither the painter nor finishPicture()
    // runs.
    if (size.x <= 0 || size.y <= 0) return;
    gl::FrameInfo info;
    info.paused = paused;
    info.texts = &m_texts;
    pictureInfo(info);
    // `info` keeps only the address, so this local has to live until draw() returns.
    const ads::AdOverlay overlay = m_core->ads().overlay();
    info.ads = &overlay;
    info.seconds = m_core->engine().time().realTime();
    info.pointer.pressed = m_pressedLook.get();
    info.pointer.hovered = m_hoveredLook.get();
    info.pointer.focused = m_focusLook.get();
    info.sceneScale = sceneScale();
    // Comes last, so the decoration sees the filled-in values and can change them.
    if (m_decorate) m_decorate(info);
    m_painter->draw(m_core->engine(), size, info);
    finishPicture();
    // Taken after finishPicture(), so a host that waits there for the GPU has that wait counted.
    m_times.draw = clockSeconds() - start;
}

} // namespace rd
