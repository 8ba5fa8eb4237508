#pragma once
// DesktopHost: the game in a window. Platform: Linux desktops (X11 or Wayland through GLFW), OpenGL ES
// 3.0 (Mesa's llvmpipe where there is no GPU), OpenAL Soft. Dependencies: GLFW 3.3, GLESv2, OpenAL,
// stb (truetype, image_write), the DejaVu fonts. Sibling of the headless host: the same engine, physics,
// store and simulated ad SDK, with a window, drawing, sound and real input around them.
//
// Two ways to run:
//   real time   frames follow the display (vsync) with the real time between them, the engine's fixed
//               physics step inside; while the window is minimised or has lost the focus the game's time
//               stands still (no frames run, sound holds, the store is flushed) and goes on when it
//               comes back; the ad SDK runs on a real-time clock.
//   fixed step  every frame is 1/fps seconds whatever the clock says, nothing pauses, art is made
//               before the frame that needs it and the ad SDK is deterministic: a script replays the
//               same game the headless host plays, frame for frame, and screenshots are repeatable.
//
// Closing the window ends the game cleanly: the engine goes first, then the store is flushed and
// written out. Keys: F11 full screen (Escape leaves it), space = the primary pointer.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/simulated_ad_sdk.hpp"
#include "platform/hosts/store_reports.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/desktop/desktop_services.hpp"
#include "platform/hosts/desktop/glfw_window.hpp"
#include "platform/hosts/desktop/pointer_router.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

class OpenAlAudioOut;
class PhysicsSystem;
namespace gl {
class FramePainter;
}
namespace art {
class ArtBook;
}
namespace synth {
class SoundBook;
}

struct DesktopOptions {
    std::filesystem::path storePath; ///< empty: memory only
    std::optional<LocalDate> date;   ///< empty: the computer's date
    bool offline = false;
    ads::SimulatedAdSdkOptions ads;  ///< its clock is chosen by the host
    WindowOptions window;
    bool fixedStep = false;
    double fps = 60.0;               ///< fixed step: frames per second of game time
    bool sound = true;
    std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";
    /// The recipes of every mesh, texture, sprite, effect and clip pose drawn (none: stand-ins).
    std::shared_ptr<const art::ArtBook> art;
    /// The recipes of every sound played (none: silence).
    std::shared_ptr<const synth::SoundBook> sounds;
    /// Where the game's log lines go besides the engine's own sinks (the terminal); may be empty.
    std::function<void(std::string_view)> logSink;
};

/// How long the parts of the last frame took, seconds of real time.
struct FrameTimes {
    double engine = 0; ///< the engine's frame: physics, behaviours, sequences, scene loads
    double draw = 0;   ///< building and submitting the picture, up to the GPU finishing it
    double total = 0;  ///< the whole step, events and swap included
};

class DesktopHost : private WindowListener {
public:
    DesktopHost(DesktopOptions options, SceneSource& scenes, std::vector<std::string> sceneList);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Opens the window, the drawing and the sound. False with the reason when there is no display or
    /// no OpenGL ES 3.0; no sound device only logs a line.
    bool open(std::string& error);

    Engine& engine() { return *m_engine; }
    PrefStore& store() { return *m_store; }
    DesktopServices& services() { return m_services; }
    ads::SimulatedAdSdk& ads() { return *m_ads; }
    PhysicsSystem& physics() { return *m_physics; }
    /// Lines the store reported (damaged file, failed write), in order.
    std::vector<std::string> storeReports() const { return m_storeReports.all(); }

    /// Starts making these assets in the background (real time only).
    void warm(const std::vector<std::string>& textures, const std::vector<std::string>& sprites,
              const std::vector<std::string>& sounds);
    /// Loads the named scene now (empty: the scene at index 0). False, with the reason logged, on error.
    bool start(std::string_view scene = {});
    /// False once the window was closed or the game asked to quit.
    bool running() const;
    /// One pass of the loop: events, input, the engine's frame (unless paused), sound, drawing, swap.
    void step();
    /// Engine frames run so far; the next frame to run has this number.
    long frame() const { return m_frame; }
    /// Writes a PNG of the window right after frame `frame` is drawn.
    void screenshotAt(long frame, std::filesystem::path file);
    /// Screenshots that could not be written, as reasons.
    const std::vector<std::string>& screenshotErrors() const { return m_screenshotErrors; }
    const FrameTimes& lastFrameTimes() const { return m_times; }
    glm::ivec2 framebufferSize() const;
    gl::FramePainter& painter() { return *m_painter; }

    // Scripted input for the next frame, as the headless host takes it.
    void press() { m_router.scriptPress(); }
    void release() { m_router.scriptRelease(); }
    void touchBegin(glm::vec2 at = {540.0f, 960.0f}) { m_router.scriptTouchBegin(at); }
    void touchMove(glm::vec2 delta) { m_router.scriptTouchMove(delta); }
    void touchEnd() { m_router.scriptTouchEnd(); }
    void setTouchCount(int count) { m_router.scriptTouchCount(count); }
    /// Presses the button on the named object, as a tap on it would; false when missing or unusable.
    bool tapButton(std::string_view objectName);

private:
    void mouseButton(bool left, bool down, glm::vec2 at) override;
    void mouseMoved(glm::vec2 at) override;
    void key(int glfwKey, bool down, bool repeat) override;
    void focusChanged(bool focused) override;
    void minimisedChanged(bool minimised) override;

    PressRoute route(glm::vec2 at);
    /// Notes which buttons look pressed and hovered, from the picture last drawn; call only while that
    /// picture's objects all still exist (before the engine's frame).
    void notePointerLook();
    void draw(bool paused);
    void pace(double frameStart);

    DesktopOptions m_options;
    DesktopServices m_services;
    StoreReports m_storeReports; ///< filled from the store's writer thread too
    std::unique_ptr<PrefStore> m_store;
    std::unique_ptr<ads::SimulatedAdSdk> m_ads;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<PhysicsSystem> m_physics;
    std::unique_ptr<OpenAlAudioOut> m_audio;
    GlfwWindow m_window;
    std::unique_ptr<gl::FramePainter> m_painter;
    PointerRouter m_router;
    Ref<Button> m_pressedLook, m_hoveredLook;
    long m_frame = 0;
    double m_last = 0;
    bool m_minimised = false, m_unfocused = false, m_paused = false;
    std::multimap<long, std::filesystem::path> m_screenshots;
    std::vector<std::string> m_screenshotErrors;
    FrameTimes m_times;
};

} // namespace rd
