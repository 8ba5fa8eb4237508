#include "platform/hosts/desktop/notice_window.hpp"

#include "platform/hosts/desktop/glfw_window.hpp"
#include "platform/hosts/desktop/sanitizer_driver_hold.hpp"
#include "platform/render/gl/frame_painter.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace rd {

namespace {

class NoticeInput : public WindowListener {
public:
    explicit NoticeInput(gl::NoticeLook& look) : m_look(look) {}

    bool closed() const { return m_closed; }
    void setWindow(glm::vec2 window) { m_window = window; }

    void mouseButton(bool left, bool down, glm::vec2 at) override {
        if (!left) return;
        const bool over = overButton(at);
        // A press that began elsewhere, or one taken off the button before its release, does nothing.
        if (down) {
            m_look.buttonPressed = over;
        } else {
            if (m_look.buttonPressed && over) m_closed = true;
            m_look.buttonPressed = false;
        }
    }
    void mouseMoved(glm::vec2 at) override { m_look.buttonHovered = overButton(at); }
    void key(int glfwKey, bool down, bool /*repeat*/) override {
        if (down && (glfwKey == GLFW_KEY_ENTER || glfwKey == GLFW_KEY_KP_ENTER || glfwKey == GLFW_KEY_ESCAPE)) m_closed = true;
    }

private:
    bool overButton(glm::vec2 at) const {
        const auto [min, max] = gl::noticeButtonBox(m_window);
        return at.x >= min.x && at.y >= min.y && at.x <= max.x && at.y <= max.y;
    }

    gl::NoticeLook& m_look;
    glm::vec2 m_window{1.0f};
    bool m_closed = false;
};

} // namespace

bool showNotice(const NoticeOptions& options, std::string& error) {
    gl::NoticeLook look{options.heading, options.detail, options.button};
    NoticeInput input(look);
    GlfwWindow window;
    WindowOptions w;
    w.size = options.size;
    w.title = options.title;
    if (!window.open(w, input, error)) return false;
    holdGlDriverForLeakReports();
    gl::FramePainter painter(false, nullptr);
    std::string warning;
    if (!painter.init(options.fontFolder, error, warning)) return false;
    while (!input.closed() && !window.closeRequested() && !(options.stop && *options.stop)) {
        const glm::ivec2 size = window.framebufferSize();
        input.setWindow(glm::vec2(size));
        // A few pictures a second while waiting for the player: enough for the button's look, and a
        // window uncovered or resized is never left blank for long.
        if (size.x > 0 && size.y > 0) {
            painter.drawNotice(size, look);
            window.swap();
        }
        window.wait(0.1);
    }
    return true;
}

} // namespace rd
