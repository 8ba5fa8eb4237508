#include "platform/hosts/desktop/desktop_host.hpp"

#include <chrono>
#include <thread>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include "platform/audio/openal/openal_audio_out.hpp"
#include "platform/hosts/desktop/png_file.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/gl/frame_painter.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

namespace {

constexpr double kLongestFrame = 0.1;    ///< real seconds; a longer hitch is taken as this much
constexpr double kShortestFrame = 1.0 / 240; ///< real seconds; where vsync does not hold the loop back

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

DesktopHost::DesktopHost(DesktopOptions options, SceneSource& scenes, std::vector<std::string> sceneList)
    : m_options(std::move(options)), m_services(m_options.fixedStep) {
    if (!(m_options.fps > 0)) m_options.fps = 60.0;
    m_services.date = m_options.date;
    m_services.offline = m_options.offline;
    m_services.clock = [] { return seconds(); };
    PrefStoreOptions so;
    so.path = m_options.storePath;
    so.report = [this](std::string_view line) { m_storeReports.report(line); };
    m_store = std::make_unique<PrefStore>(std::move(so));
    ads::SimulatedAdSdkOptions adOptions = m_options.ads;
    adOptions.clock = m_options.fixedStep ? ads::SimulatedClock::Deterministic : ads::SimulatedClock::RealTime;
    m_ads = std::make_unique<ads::SimulatedAdSdk>(adOptions);
    m_engine = std::make_unique<Engine>(EngineDeps{*m_store, m_services, m_ads.get()});
    m_physics = std::make_unique<PhysicsSystem>(*m_engine);
    m_engine->setFixedStepSystem(m_physics.get());
    m_engine->scenes().setSource(&scenes);
    m_engine->scenes().setSceneList(std::move(sceneList));
    if (m_options.logSink) m_engine->log().addSink(m_options.logSink);
    m_services.log = [this](const std::string& line) { m_engine->log().write(line); };
    // Ad events reach the game between frames, on the host's clock (which stands still while paused).
    m_engine->addBetweenFrames([this] {
        m_storeReports.forward(m_engine->log());
        m_ads->advanceTo(m_engine->time().realTime());
        m_ads->pumpEvents();
    });
    m_audio = std::make_unique<OpenAlAudioOut>(!m_options.fixedStep, m_options.sounds);
}

DesktopHost::~DesktopHost() {
    m_engine.reset(); // behaviours may still hold ads; they go before the SDK
    m_physics.reset();
    m_ads.reset();
    m_painter.reset(); // its GL objects go while the window's context is still there
    m_audio.reset();
    m_store->flush();
    m_store->waitIdle();
}

bool DesktopHost::open(std::string& error) {
    if (!m_window.open(m_options.window, *this, error)) return false;
    m_painter = std::make_unique<gl::FramePainter>(!m_options.fixedStep, m_options.art);
    std::string warning;
    if (!m_painter->init(m_options.fontFolder, error, warning)) {
        error = "cannot draw: " + error;
        return false;
    }
    if (!warning.empty()) m_engine->log().write(warning);
    if (m_options.sound) {
        std::string reason;
        if (m_audio->open(reason)) m_engine->setAudioOut(m_audio.get());
        else m_engine->log().write(reason);
    }
    m_audio->setMasterVolume(m_engine->masterVolume());
    m_last = m_window.now();
    return true;
}

void DesktopHost::warm(const std::vector<std::string>& textures, const std::vector<std::string>& sprites,
                       const std::vector<std::string>& sounds) {
    if (m_options.fixedStep) return;
    if (m_painter) m_painter->assets().warm(textures, sprites);
    m_audio->warm(sounds);
}

bool DesktopHost::start(std::string_view scene) {
    m_storeReports.forward(m_engine->log());
    auto& sm = m_engine->scenes();
    std::string name(scene);
    if (name.empty() && !sm.sceneList().empty()) name = sm.sceneList().front();
    return sm.loadNow(name);
}

bool DesktopHost::running() const {
    return m_window.isOpen() && !m_window.closeRequested() && !m_services.quitRequested;
}

glm::ivec2 DesktopHost::framebufferSize() const { return m_window.isOpen() ? m_window.framebufferSize() : glm::ivec2(0); }

void DesktopHost::screenshotAt(long frame, std::filesystem::path file) { m_screenshots.emplace(frame, std::move(file)); }

bool DesktopHost::tapButton(std::string_view objectName) {
    Object* o = m_engine->find(objectName);
    if (!o) return false;
    Button* b = o->component<Button>();
    return b && b->press();
}

PressRoute DesktopHost::route(glm::vec2 at) {
    PressRoute r;
    if (!m_painter) return r;
    const gl::AdLayout& ad = m_painter->adLayout();
    ads::SimulatedAdSdk* sdk = m_ads.get();
    if (ad.fullScreen) {
        r.to = PressRoute::To::Nothing;
        if (ad.close.contains(at)) r.onPress = [sdk] { sdk->userClosesAd(); };
        else if (!ad.rewarded && ad.learnMore.contains(at)) r.onPress = [sdk] { sdk->userClicksAd(); };
        return r;
    }
    if (ad.banner && ad.bannerBox.contains(at)) {
        r.to = PressRoute::To::Nothing;
        r.onPress = [sdk] { sdk->userClicksAd(); };
        return r;
    }
    const gl::UiHit hit = m_painter->layout().hit(at);
    if (hit.button) {
        r.to = PressRoute::To::Button;
        r.button = hit.button;
    }
    return r;
}

void DesktopHost::notePointerLook() {
    if (!m_painter) return;
    m_pressedLook = m_router.pressedButton([this](glm::vec2 at) { return route(at); });
    m_hoveredLook = m_painter->layout().hit(m_router.cursor()).button;
}

void DesktopHost::draw(bool paused) {
    const double t0 = seconds();
    const glm::ivec2 fb = m_window.framebufferSize();
    if (fb.x <= 0 || fb.y <= 0) return;
    gl::FrameInfo info;
    const ads::AdOverlay overlay = m_ads->overlay();
    info.ads = &overlay;
    info.paused = paused;
    info.seconds = m_engine->time().realTime();
    info.pointer.pressed = m_pressedLook.get();
    info.pointer.hovered = m_hoveredLook.get();
    m_painter->draw(*m_engine, fb, info);
    glFinish();
    m_times.draw = seconds() - t0;
}

void DesktopHost::pace(double frameStart) {
    // Without vsync (a virtual screen, a driver that ignores it) the loop would spin; a real-time
    // game has nothing to gain from more frames than the eye.
    const double spent = seconds() - frameStart;
    if (!m_options.fixedStep && spent < kShortestFrame)
        std::this_thread::sleep_for(std::chrono::duration<double>(kShortestFrame - spent));
}

void DesktopHost::step() {
    const double start = seconds();
    m_window.poll();
    if (!running()) return;

    double dt = 1.0 / m_options.fps;
    if (!m_options.fixedStep) {
        const double now = m_window.now();
        dt = std::min(std::max(now - m_last, 0.0), kLongestFrame);
        m_last = now;
        if (m_minimised || m_unfocused) {
            if (!m_paused) {
                m_paused = true;
                m_store->flush();
                m_audio->setPaused(true);
                m_router.releaseAll();
            }
            if (!m_minimised) {
                notePointerLook();
                draw(true);
                m_window.swap();
            }
            m_window.wait(0.25);
            m_router.discardEvents();
            return;
        }
        if (m_paused) {
            m_paused = false;
            m_audio->setPaused(false);
            m_router.discardEvents();
            dt = 1.0 / m_options.fps;
        }
    }

    const double e0 = seconds();
    m_router.beginFrame(m_engine->input(), [this](glm::vec2 at) { return route(at); });
    notePointerLook();
    m_engine->frame(dt);
    m_audio->update(*m_engine);
    m_times.engine = seconds() - e0;

    draw(false);
    for (auto [it, end] = m_screenshots.equal_range(m_frame); it != end; ++it) {
        const glm::ivec2 fb = m_window.framebufferSize();
        std::string error;
        if (!writePng(it->second, fb.x, fb.y, m_painter->readPixels(fb), error)) m_screenshotErrors.push_back(error);
    }
    m_window.swap();
    ++m_frame;
    pace(start);
    m_times.total = seconds() - start;
}

void DesktopHost::mouseButton(bool left, bool down, glm::vec2 at) {
    if (left) m_router.mouseButton(down, at);
}

void DesktopHost::mouseMoved(glm::vec2 at) { m_router.mouseMoved(at); }

void DesktopHost::key(int glfwKey, bool down, bool repeat) {
    if (repeat) return;
    if (glfwKey == GLFW_KEY_SPACE) m_router.key(down);
    if (!down) return;
    if (glfwKey == GLFW_KEY_F11) m_window.toggleFullscreen();
    if (glfwKey == GLFW_KEY_ESCAPE && m_window.fullscreen()) m_window.toggleFullscreen();
}

void DesktopHost::focusChanged(bool focused) { m_unfocused = !focused; }

void DesktopHost::minimisedChanged(bool minimised) { m_minimised = minimised; }

} // namespace rd
