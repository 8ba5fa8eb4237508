/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns GLFW's C callbacks into calls on a
 * WindowListener. The window stores its own address as the GLFW user pointer, which is how a
 * callback gets back to the object and its listener. Starting and ending GLFW is decided by a
 * count under a mutex, while the last error text is kept per thread and read right after the call
 * that may have failed. Apart from the destructor, isOpen() and fullscreen(), the methods expect
 * open() to have succeeded.
 */
#include "platform/hosts/desktop/glfw_window.hpp"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <iterator>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

namespace rd {

namespace {

// GLFW is process-wide; windows count themselves in and out of it.
std::mutex g_glfwMutex;
// Read and changed only with g_glfwMutex held. It counts successful acquireGlfw() calls not yet
// released, so a failed start adds nothing.
int g_glfwUsers = 0;
thread_local std::string t_lastError;

// GLFW does not promise that the description outlives the callback, so its text is copied.
void onError(int /*code*/, const char* description) { t_lastError = description ? description : "unknown error"; }

// The error callback is set before glfwInit(), which GLFW allows, so the reason for a failed start
// is caught too. On failure the count stays 0 and the next window tries the start again.
bool acquireGlfw(std::string& error) {
    std::lock_guard lock(g_glfwMutex);
    if (g_glfwUsers == 0) {
        glfwSetErrorCallback(onError);
        if (!glfwInit()) {
            error = "cannot open a window: " + (t_lastError.empty() ? std::string("GLFW would not start") : t_lastError) +
                    " (is there a display? under CI use xvfb-run)";
            return false;
        }
    }
    ++g_glfwUsers;
    return true;
}

// Must be paired with one successful acquireGlfw(); a surplus call would end GLFW under a window
// still open.
void releaseGlfw() {
    std::lock_guard lock(g_glfwMutex);
    if (--g_glfwUsers == 0) glfwTerminate();
}

GlfwWindow* owner(GLFWwindow* w) { return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

} // namespace

// GLFW takes plain function pointers, so these are static and reach the window's private members
// as its friend.
struct GlfwCallbacks {
    static glm::vec2 toPixels(GLFWwindow* w, double x, double y) {
        int ww = 0, wh = 0, fw = 0, fh = 0;
        glfwGetWindowSize(w, &ww, &wh);
        glfwGetFramebufferSize(w, &fw, &fh);
        // With a window 1280 wide and a framebuffer 2560 wide, sx is 2 and x = 100 becomes pixel
        // 200. A side of 0 takes the factor 1 instead of dividing by zero.
        const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0, sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
        return {static_cast<float>(x * sx), static_cast<float>(y * sy)};
    }
    // A button event carries no place, and asking GLFW for the pointer gives where it is when the event
    // is handled, up to a frame later: a click released over a button and followed at once by a move
    // would land where the pointer went, and the button that looked pressed would not act. Moves and
    // button changes come in the order they happened, so the last move reported is where the button
    // changed; only a click before any move is placed by asking.
    static void mouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
        GlfwWindow& self = *owner(w);
        // The flag stays false here, so a second click before any move asks GLFW again.
        if (!self.m_cursorKnown) {
            double x = 0, y = 0;
            glfwGetCursorPos(w, &x, &y);
            self.m_cursor = toPixels(w, x, y);
        }
        self.m_listener->mouseButton(button == GLFW_MOUSE_BUTTON_LEFT, action == GLFW_PRESS, self.m_cursor);
    }
    static void cursor(GLFWwindow* w, double x, double y) {
        GlfwWindow& self = *owner(w);
        self.m_cursor = toPixels(w, x, y);
        self.m_cursorKnown = true;
        self.m_listener->mouseMoved(self.m_cursor);
    }
    static void key(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
        // A held key's repeat arrives as down with repeat set; only a release gives down = false.
        owner(w)->m_listener->key(key, action != GLFW_RELEASE, action == GLFW_REPEAT);
    }
    static void focus(GLFWwindow* w, int focused) { owner(w)->m_listener->focusChanged(focused == GLFW_TRUE); }
    static void iconify(GLFWwindow* w, int iconified) { owner(w)->m_listener->minimisedChanged(iconified == GLFW_TRUE); }
};

// The window is destroyed first because releaseGlfw() may end GLFW altogether. The two checks are
// separate: when creation failed there is no window, yet the count must still drop.
GlfwWindow::~GlfwWindow() {
    if (m_window) glfwDestroyWindow(m_window);
    if (m_initialised) releaseGlfw();
}

bool GlfwWindow::open(const WindowOptions& options, WindowListener& listener, std::string& error) {
    if (!acquireGlfw(error)) return false;
    // Set as soon as GLFW is acquired, so that each later failure still gives the count back in
    // the destructor.
    m_initialised = true;
    m_listener = &listener;
    // Hints stay in GLFW from one window to the next, so they start from the defaults here.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Cleared so that an older error is not reported as the reason for this failure.
    t_lastError.clear();
    m_window = glfwCreateWindow(options.size.x, options.size.y, options.title.c_str(), nullptr, nullptr);
    if (!m_window) {
        error = "cannot open an OpenGL ES 3.0 window: " + (t_lastError.empty() ? std::string("no reason given") : t_lastError);
        return false;
    }
    // Comes before the callbacks are set, since they use owner() without a null check. The context
    // is made current before glfwSwapInterval(), which acts on the current one.
    glfwSetWindowUserPointer(m_window, this);
    glfwMakeContextCurrent(m_window);
    glfwSwapInterval(options.vsync ? 1 : 0);
    glfwSetMouseButtonCallback(m_window, GlfwCallbacks::mouseButton);
    glfwSetCursorPosCallback(m_window, GlfwCallbacks::cursor);
    glfwSetKeyCallback(m_window, GlfwCallbacks::key);
    glfwSetWindowFocusCallback(m_window, GlfwCallbacks::focus);
    glfwSetWindowIconifyCallback(m_window, GlfwCallbacks::iconify);
    // A first value only: toggleFullscreen() replaces it with the window's real size before it
    // goes full screen.
    m_windowedSize = options.size;
    if (options.fullscreen) toggleFullscreen();
    return true;
}

bool GlfwWindow::addPadMappings(const std::filesystem::path& file, std::string& error) {
    error.clear();
    // Refusals are noticed through the error callback, hence the clearing before the call. Only
    // the first error is kept, so an unreadable file is still the reason given when the variable's
    // mappings are refused as well.
    const auto add = [&error](const std::string& text, const std::string& from) {
        t_lastError.clear();
        glfwUpdateGamepadMappings(text.c_str());
        if (!t_lastError.empty() && error.empty()) error = "a line of " + from + " was refused: " + t_lastError;
    };
    std::ifstream in(file, std::ios::binary);
    const std::string text = in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    if (in && !in.bad()) add(text, "the gamepad mappings " + file.string());
    else error = "cannot read the gamepad mappings " + file.string() + ": only the pads GLFW knows of itself work";
    // A launcher's own mappings for the pads it set up (SDL's variable) win over the file's.
    if (const char* set = std::getenv("SDL_GAMECONTROLLERCONFIG"); set && *set) add(set, "SDL_GAMECONTROLLERCONFIG");
    return error.empty();
}

void GlfwWindow::poll() { glfwPollEvents(); }
void GlfwWindow::wait(double seconds) { glfwWaitEventsTimeout(seconds); }
void GlfwWindow::swap() { glfwSwapBuffers(m_window); }
bool GlfwWindow::closeRequested() const { return glfwWindowShouldClose(m_window); }
// Only raises the flag that closeRequested() reads; the window itself stays until the destructor.
void GlfwWindow::requestClose() { glfwSetWindowShouldClose(m_window, GLFW_TRUE); }
double GlfwWindow::now() const { return glfwGetTime(); }

glm::ivec2 GlfwWindow::framebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(m_window, &w, &h);
    return {w, h};
}

void GlfwWindow::toggleFullscreen() {
    if (!m_fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // Without a monitor or its mode the window stays as it is, and m_fullscreen stays false.
        if (!mode) return;
        // Saved before the switch, because afterwards GLFW would report the full-screen place and
        // size.
        glfwGetWindowPos(m_window, &m_windowedPos.x, &m_windowedPos.y);
        glfwGetWindowSize(m_window, &m_windowedSize.x, &m_windowedSize.y);
        glfwSetWindowMonitor(m_window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        m_fullscreen = true;
    } else {
        // A null monitor means windowed, and GLFW then ignores the refresh rate, here 0.
        glfwSetWindowMonitor(m_window, nullptr, m_windowedPos.x, m_windowedPos.y, m_windowedSize.x, m_windowedSize.y, 0);
        m_fullscreen = false;
    }
}

} // namespace rd
