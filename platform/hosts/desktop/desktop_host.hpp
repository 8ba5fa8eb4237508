#pragma once
// DesktopHost: the game in a window. Platform: Linux desktops (X11 or Wayland through GLFW), OpenGL ES
// 3.0 (Mesa's llvmpipe where there is no GPU), OpenAL Soft. Dependencies: GLFW 3.3, GLESv2, OpenAL,
// stb (truetype, image_write), the DejaVu fonts. A backend of the host core (engine, physics, store,
// simulated ad SDK, input routing): it adds the window, drawing, sound and real input around them.
//
// Two ways to run:
//   real time   frames follow the display (vsync), at most 60 a second, with the real time between
//               them, the engine's fixed physics step inside; while the window is minimised or has lost the focus the game's time
//               stands still (no frames run, sound holds, the store is flushed) and goes on when it
//               comes back; the ad SDK runs on a real-time clock.
//   fixed step  every frame is 1/fps seconds whatever the clock says, nothing pauses, art is made
//               before the frame that needs it and the ad SDK is deterministic: a script replays the
//               same game the headless host plays, frame for frame, and screenshots are repeatable.
//
// Closing the window ends the game cleanly: the engine goes first, then the store is flushed and
// written out. Keys: F11 full screen, space = the primary pointer, Escape goes back (closes the top
// panel, leaves the screen, pauses a stage; with nothing to go back from it leaves full screen), P
// pauses a stage and goes on.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/desktop/desktop_services.hpp"
#include "platform/hosts/desktop/glfw_window.hpp"
#include "platform/hosts/drawing/drawing_host.hpp"

namespace rd {

/// The log sink is the terminal's; the date, when empty, the computer's.
struct DesktopOptions : DrawingOptions {
    DesktopOptions() { fontFolder = "/usr/share/fonts/truetype/dejavu"; }
    WindowOptions window;
    double fps = 60.0; ///< fixed step: frames per second of game time
};

/// How long the parts of the last frame took, seconds of real time.
struct FrameTimes {
    double engine = 0; ///< the engine's frame: physics, behaviours, sequences, scene loads
    double draw = 0;   ///< building and submitting the picture, up to the GPU finishing it
    double total = 0;  ///< the whole step, events and swap included
};

class DesktopHost : private WindowListener, public DrawingHost {
public:
    DesktopHost(DesktopOptions options, SceneSource& scenes, std::vector<std::string> sceneList);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Opens the window, the drawing and the sound. False with the reason when there is no display or
    /// no OpenGL ES 3.0; no sound device only logs a line.
    bool open(std::string& error);

    using DrawingHost::core;
    Engine& engine() { return core().engine(); }
    PrefStore& store() { return core().store(); }
    DesktopServices& services() override { return m_services; }
    ads::SimulatedAdSdk& ads() { return core().ads(); }
    PhysicsSystem& physics() { return core().physics(); }
    /// Lines the store reported (damaged file, failed write), in order.
    std::vector<std::string> storeReports() const { return core().storeReports(); }
    /// Saves the store now and tells its outcome (see HostCore::finish).
    void finish() { core().finish(); }

    /// Starts making these assets in the background (real time only).
    void warm(const std::vector<std::string>& textures, const std::vector<std::string>& sprites,
              const std::vector<std::string>& sounds);
    /// Loads the named scene now (empty: the scene at index 0). False, with the reason logged, on error.
    bool start(std::string_view scene = {}) { return core().start(scene); }
    /// False once the window was closed or the game asked to quit.
    bool running() const;
    /// One pass of the loop: events, input, the engine's frame (unless paused), sound, drawing, swap.
    void step();
    /// Engine frames run so far; the next frame to run has this number.
    long frame() const { return core().frame(); }
    /// Writes a PNG of the window right after frame `frame` is drawn.
    void screenshotAt(long frame, std::filesystem::path file);
    /// Screenshots that could not be written, as reasons.
    const std::vector<std::string>& screenshotErrors() const { return m_screenshotErrors; }
    const FrameTimes& lastFrameTimes() const { return m_times; }
    glm::ivec2 framebufferSize() const;

    // Scripted input for the next frame, as the headless host takes it.
    void press() { core().press(); }
    void release() { core().release(); }
    void touchBegin(glm::vec2 at = HostCore::kScriptTouch) { core().touchBegin(at); }
    void touchMove(glm::vec2 delta) { core().touchMove(delta); }
    void touchEnd() { core().touchEnd(); }
    void setTouchCount(int count) { core().setTouchCount(count); }
    /// Presses the button on the named object, as a tap on it would; false when missing or unusable.
    bool tapButton(std::string_view objectName) { return core().tapButton(objectName); }

private:
    void mouseButton(bool left, bool down, glm::vec2 at) override;
    void mouseMoved(glm::vec2 at) override;
    void key(int glfwKey, bool down, bool repeat) override;
    void focusChanged(bool focused) override;
    void minimisedChanged(bool minimised) override;

    glm::vec2 screenSize() const override { return glm::vec2(framebufferSize()); }

    void draw(bool paused);
    /// Real time: waits for the next frame's slot when the display does not hold the loop back.
    void pace();

    DesktopOptions m_options;
    DesktopServices m_services;
    GlfwWindow m_window;
    bool m_minimised = false, m_unfocused = false;
    bool m_backPending = false;  ///< Escape came since the last frame
    bool m_pausePending = false; ///< P came since the last frame
    std::multimap<long, std::filesystem::path> m_screenshots;
    std::vector<std::string> m_screenshotErrors;
    FrameTimes m_times;
};

} // namespace rd
