/*
 * Runs the game in a GLFW window by filling in the surface steps that the drawing host's pass
 * calls for. Mouse events go straight to the core's router and most keys to the core, while Escape
 * and P only raise flags that afterInput takes up later in the pass. Gamepads have no events here
 * and are sampled right after the poll. The fixedStep option cuts across it all: it turns warming
 * off and makes sight report a shown window whatever the focus.
 */
#include "platform/hosts/desktop/desktop_host.hpp"

#include <chrono>
#include <thread>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include "platform/audio/openal/openal_audio_out.hpp"
#include "platform/hosts/desktop/png_file.hpp"
#include "platform/hosts/desktop/sanitizer_driver_hold.hpp"
#include "platform/render/gl/frame_painter.hpp"

namespace rd {

namespace {

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The order of initialisation matters: the base reads `options` before it is moved into m_options,
// and m_services, declared after m_options, reads the moved copy. An fps of 30 gives a step of
// 1/30 s; zero or less gives 1/60 s.
DesktopHost::DesktopHost(DesktopOptions options, SceneSource& scenes, std::vector<std::string> sceneList)
    : DrawingHost(options, Pacing{!options.fixedStep, 1.0 / (options.fps > 0 ? options.fps : 60.0), false}),
      m_options(std::move(options)), m_services(m_options.fixedStep) {
    // Written as a negation so that NaN falls back to 60 too, matching the step given to the base
    // above.
    if (!(m_options.fps > 0)) m_options.fps = 60.0;
    if (m_options.window.title.empty()) m_options.window.title = m_options.texts.title;
    m_services.date = m_options.date;
    m_services.online = m_options.online;
    m_services.clock = [] { return seconds(); };
    m_services.fileFolder = m_options.storePath.parent_path();
    makeCore(m_options, {}, scenes, std::move(sceneList));
    // Set after makeCore because the lambda reaches the engine's log through core(). It keeps
    // `this`, which holds since the host cannot be copied.
    m_services.log = [this](const std::string& line) { core().engine().log().write(line); };
}

// Members are destroyed before the base class, so leaving this to the base destructor would come
// after m_window is gone.
DesktopHost::~DesktopHost() { closeDrawing(); } // while the window's GL context is still there

// The window comes first because drawing needs its GL context. Pad mappings that fail to load are
// only logged; a failed window or drawing ends the opening with false.
bool DesktopHost::open(std::string& error) {
    if (!m_window.open(m_options.window, *this, error)) return false;
    if (!m_options.padMappings.empty()) {
        std::string unmapped; // a pad GLFW knows of itself still plays
        if (!m_window.addPadMappings(m_options.padMappings, unmapped)) core().engine().log().write(unmapped);
    }
    holdGlDriverForLeakReports();
    return openDrawing(error);
}

void DesktopHost::warm(const std::vector<std::string>& textures, const std::vector<std::string>& sprites,
                       const std::vector<std::string>& sounds) {
    if (m_options.fixedStep) return;
    // Textures and sprites need the painter, so they are skipped while drawing is not open; sounds
    // are warmed either way.
    if (drawingOpen()) painter().assets().warm(textures, sprites);
    audioOut().warm(sounds);
}

bool DesktopHost::running() const {
    return m_window.isOpen() && !m_window.closeRequested() && !m_services.quitRequested;
}

glm::ivec2 DesktopHost::framebufferSize() const { return m_window.isOpen() ? m_window.framebufferSize() : glm::ivec2(0); }

// The multimap lets several files ask for the same frame.
void DesktopHost::screenshotAt(long frame, std::filesystem::path file) { m_screenshots.emplace(frame, std::move(file)); }

// Polls before asking running(), so a close request that has just arrived ends this pass before
// the pads are read.
bool DesktopHost::takeEvents() {
    m_window.poll();
    if (!running()) return false;
    samplePads();
    return true;
}

void DesktopHost::samplePads() {
    // GLFW's own layout of a pad's buttons, by PadButton.
    static constexpr int kButtons[12] = {GLFW_GAMEPAD_BUTTON_A,         GLFW_GAMEPAD_BUTTON_B,
                                         GLFW_GAMEPAD_BUTTON_X,         GLFW_GAMEPAD_BUTTON_Y,
                                         GLFW_GAMEPAD_BUTTON_START,     GLFW_GAMEPAD_BUTTON_BACK,
                                         GLFW_GAMEPAD_BUTTON_DPAD_UP,   GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
                                         GLFW_GAMEPAD_BUTTON_DPAD_LEFT, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT,
                                         -1,                            -1};
    // Goes over all 16 of GLFW's joystick slots on each pass, so padGone is called repeatedly for
    // an empty slot, not just once when a pad is unplugged.
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &state)) {
            padGone(jid);
            continue;
        }
        PadSample pad;
        // The -1 entries have no GLFW button and must not index state.buttons, so they stay false
        // here. The triggers are axes and are filled in after this loop, which would otherwise
        // overwrite them.
        for (int b = 0; b < 12; ++b) pad.buttons[b] = kButtons[b] >= 0 && state.buttons[kButtons[b]] == GLFW_PRESS;
        // Triggers rest at -1 and are pulled to 1.
        pad.buttons[static_cast<int>(PadButton::LeftTrigger)] = state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] > 0.0f;
        // Pressed means pulled past halfway: -1.0 and 0.0 read as up, 0.2 as down.
        pad.buttons[static_cast<int>(PadButton::RightTrigger)] = state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > 0.0f;
        pad.stick = {state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
        const char* name = glfwGetGamepadName(jid);
        padSampled(jid, name ? name : "", pad);
    }
}

DrawingHost::Sight DesktopHost::sight() {
    // Minimised or behind another window the game's time stands still; a fixed step never does.
    if (m_options.fixedStep) return Sight::Shown;
    // Minimised is tested first, so a window both minimised and unfocused is Hidden, not Veiled.
    return m_minimised ? Sight::Hidden : m_unfocused ? Sight::Veiled : Sight::Shown;
}

void DesktopHost::idle() {
    m_window.wait(0.25);
    // Drops the clicks that came during the wait, but the router keeps the pointer's place.
    core().router().discardEvents();
}

// Both times must come from the window's clock. Due at 10.016 with now at 10.010 sleeps 6 ms; a
// late pass gives a negative wait and goes straight on.
void DesktopHost::waitForSlot() {
    const double wait = core().pacer().nextDue() - m_window.now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Each flag is cleared before it is acted on, and two Escapes within one pass count as one step
// back. Full screen is left only when core().back() returns false.
void DesktopHost::afterInput() {
    if (m_backPending) {
        m_backPending = false;
        if (!core().back() && m_window.fullscreen()) m_window.toggleFullscreen();
    }
    if (m_pausePending) {
        m_pausePending = false;
        core().pauseKey();
    }
}

void DesktopHost::finishPicture() { glFinish(); }

void DesktopHost::afterPicture() {
    // With passes() at 1 the picture just drawn is number 0.
    const long drawn = core().passes() - 1; // a paused pass is drawn too
    for (auto [it, end] = m_screenshots.equal_range(drawn); it != end; ++it) {
        const glm::ivec2 fb = m_window.framebufferSize();
        std::string error;
        // A failed write is kept as a reason and the remaining files are still tried.
        if (!writePng(it->second, fb.x, fb.y, painter().readPixels(fb), error)) m_screenshotErrors.push_back(error);
    }
}

void DesktopHost::mouseButton(bool left, bool down, glm::vec2 at) {
    if (!left) return;
    if (down) core().pointerSeen();
    core().router().mouseButton(down, at);
}

void DesktopHost::mouseMoved(glm::vec2 at) { core().router().mouseMoved(at); }

void DesktopHost::key(int glfwKey, bool down, bool repeat) {
    // Held keys repeat in GLFW; dropping repeats here keeps a held F11 from toggling full screen
    // over and over.
    if (repeat) return;
    switch (glfwKey) {
    case GLFW_KEY_SPACE: core().key(HostKey::Space, down); break;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: core().key(HostKey::Enter, down); break;
    case GLFW_KEY_TAB: core().key(HostKey::Tab, down); break;
    case GLFW_KEY_LEFT_SHIFT:
    case GLFW_KEY_RIGHT_SHIFT: core().key(HostKey::Shift, down); break;
    case GLFW_KEY_UP: core().key(HostKey::Up, down); break;
    case GLFW_KEY_DOWN: core().key(HostKey::Down, down); break;
    case GLFW_KEY_LEFT: core().key(HostKey::Left, down); break;
    case GLFW_KEY_RIGHT: core().key(HostKey::Right, down); break;
    default: break;
    }
    // Releases have to pass through the switch above so the core sees keys come up; the one-shot
    // keys below act on the press alone.
    if (!down) return;
    if (glfwKey == GLFW_KEY_F11) m_window.toggleFullscreen();
    // Escape goes back: it closes the top panel or leaves the screen by its back button; with nothing
    // to go back from it leaves full screen.
    if (glfwKey == GLFW_KEY_ESCAPE) m_backPending = true;
    if (glfwKey == GLFW_KEY_P) m_pausePending = true;
}

void DesktopHost::focusChanged(bool focused) { m_unfocused = !focused; }

void DesktopHost::minimisedChanged(bool minimised) { m_minimised = minimised; }

} // namespace rd
