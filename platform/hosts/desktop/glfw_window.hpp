#pragma once
// GlfwWindow: the desktop window with an OpenGL ES 3.0 context (GLFW; Mesa's llvmpipe serves where
// there is no GPU, as under Xvfb). It hands the window's events to a listener, toggles full screen and
// reports sizes in framebuffer pixels, the unit everything is drawn and clicked in.
//
// GLFW itself is one per process: the first window initialises it and the last one ends it.

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

struct GLFWwindow;

namespace rd {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    /// Positions in framebuffer pixels, y down.
    virtual void mouseButton(bool /*left*/, bool /*down*/, glm::vec2 /*at*/) {}
    virtual void mouseMoved(glm::vec2 /*at*/) {}
    virtual void key(int /*glfwKey*/, bool /*down*/, bool /*repeat*/) {}
    virtual void focusChanged(bool /*focused*/) {}
    virtual void minimisedChanged(bool /*minimised*/) {}
};

struct WindowOptions {
    glm::ivec2 size{1280, 720}; ///< screen coordinates
    bool fullscreen = false;
    bool vsync = true;
    bool visible = true;
    std::string title; ///< a game's window: empty takes the title of its texts
};

class GlfwWindow {
public:
    GlfwWindow() = default;
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    /// Opens the window and makes its context current; false with the reason (no display, no GLES 3).
    bool open(const WindowOptions& options, WindowListener& listener, std::string& error);
    bool isOpen() const { return m_window != nullptr; }

    /// Delivers the events that came in to the listener.
    void poll();
    /// Sleeps until an event comes or `seconds` pass, then delivers it.
    void wait(double seconds);
    void swap();
    bool closeRequested() const;
    void requestClose();
    void toggleFullscreen();
    bool fullscreen() const { return m_fullscreen; }
    /// Drawable size in pixels.
    glm::ivec2 framebufferSize() const;
    /// Seconds since GLFW started (monotonic).
    double now() const;
    /// Adds the SDL-format gamepad mappings in `file`, then those in the SDL_GAMECONTROLLERCONFIG
    /// environment variable, to GLFW's built-in ones (a line for a known pad replaces its mapping). Pads
    /// plugged in later find them too. False with the reason when the file cannot be read or GLFW
    /// refuses a line (the lines before and after it still count). Needs the window open.
    bool addPadMappings(const std::filesystem::path& file, std::string& error);

private:
    GLFWwindow* m_window = nullptr;
    WindowListener* m_listener = nullptr;
    bool m_fullscreen = false;
    glm::ivec2 m_windowedPos{0}, m_windowedSize{1280, 720};
    bool m_initialised = false;
    glm::vec2 m_cursor{0.0f}; ///< where the last move reported put the pointer, framebuffer pixels
    bool m_cursorKnown = false;

    friend struct GlfwCallbacks;
};

} // namespace rd
