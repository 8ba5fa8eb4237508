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
    /// SDL-format gamepad mappings added to GLFW's own when the window opens (empty: GLFW's alone).
    std::filesystem::path padMappings;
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

    DesktopServices& services() override { return m_services; }

    /// Starts making these assets in the background (real time only).
    void warm(const std::vector<std::string>& textures, const std::vector<std::string>& sprites,
              const std::vector<std::string>& sounds);
    /// False once the window was closed or the game asked to quit.
    bool running() const;
    /// One pass of the loop (see DrawingHost): events, input, the engine's frame (unless paused),
    /// sound, drawing, swap.
    void step() { pass(); }
    /// Writes a PNG of the window right after frame `frame` is drawn.
    void screenshotAt(long frame, std::filesystem::path file);
    /// Screenshots that could not be written, as reasons.
    const std::vector<std::string>& screenshotErrors() const { return m_screenshotErrors; }
    glm::ivec2 framebufferSize() const;

private:
    void mouseButton(bool left, bool down, glm::vec2 at) override;
    void mouseMoved(glm::vec2 at) override;
    void key(int glfwKey, bool down, bool repeat) override;
    void focusChanged(bool focused) override;
    void minimisedChanged(bool minimised) override;

    // The surface: a window.
    double now() const override { return m_window.now(); }
    bool takeEvents() override;
    Sight sight() override;
    void idle() override;
    /// Without vsync (a virtual screen, a driver that ignores it) the loop would spin, and a display
    /// faster than 60 Hz would run the frame-counting rules fast: wait for the next frame's slot.
    void waitForSlot() override;
    void afterInput() override;
    glm::ivec2 surfaceSize() const override { return framebufferSize(); }
    void finishPicture() override;
    void afterPicture() override;
    void present() override { m_window.swap(); }
    void goBack() override { m_backPending = true; }
    void pressPauseKey() override { m_pausePending = true; }
    /// Every gamepad GLFW knows a mapping for (its SDL-format database), sampled after the events;
    /// one plugged in or out is seen at the next pass.
    void samplePads();

    DesktopOptions m_options;
    DesktopServices m_services;
    GlfwWindow m_window;
    bool m_minimised = false, m_unfocused = false;
    bool m_backPending = false;  ///< Escape came since the last frame
    bool m_pausePending = false; ///< P came since the last frame
    std::multimap<long, std::filesystem::path> m_screenshots;
    std::vector<std::string> m_screenshotErrors;
};

} // namespace rd
