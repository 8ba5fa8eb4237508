#pragma once
// PointerRouter: turns the mouse, the space bar, touches and a script's steps into the engine's Input
// for one frame, and sends clicks on interface buttons to the buttons.
//
// The primary pointer is the left mouse button, the first touch (a touch screen reaches GLFW as the
// mouse) or the space bar. A left press that lands on a button (or on an ad) does not reach the game:
// the button is pressed when the pointer comes up over it again, as buttons do, and a press that
// lands anywhere else is the game's, even over a picture. A mouse press held down and dragged is
// also the first touch, its movement per frame in pixels (the reward wheel's flick). A press and a
// release inside one frame give the touch's end in the next frame, so a quick click still ends.
//
// Scripted steps behave exactly as in the headless host, so a script replays the same game.
//
// It also keeps, when asked, what reached the game frame by frame (a stage run): the frames of each
// press and release, the fingers, the pauses. Every host routes through it, so every host records.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/input.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/run_file.hpp"

namespace rd {

class Button;

/// Where a press at a window position goes, as decided from what is on screen.
struct PressRoute {
    enum class To { Game, Button, Nothing };
    To to = To::Game;
    Ref<Button> button;           ///< for To::Button
    std::function<void()> onPress; ///< for To::Nothing: run when the press lands (an ad's buttons)
};

class PointerRouter {
public:
    /// The first touch of a script starts here unless it says otherwise: the middle of a 1920x1080 screen.
    static constexpr glm::vec2 kScriptTouch{960.0f, 540.0f};

    using Router = std::function<PressRoute(glm::vec2 at)>;

    // Raw events, in the order they come; window pixels, y down.
    void mouseButton(bool down, glm::vec2 at);
    void mouseMoved(glm::vec2 at);
    /// The space bar (repeats are ignored).
    void key(bool down);
    // A script's steps for the next frame (a test's too).
    void scriptPress();
    void scriptRelease();
    void scriptTouchBegin(glm::vec2 at = kScriptTouch);
    void scriptTouchMove(glm::vec2 delta);
    void scriptTouchEnd();
    /// Fingers resting on the screen, the first included (0 or 1 lifts the others).
    void scriptTouchCount(int count);
    /// Lets every press held come up (the game is pausing): the next frame sees the pointer come up.
    void releaseAll();
    /// Drops what came since the last frame but the pointer's place (the clicks that bring a paused
    /// window back are not the game's).
    void discardEvents();

    /// Writes the frame's Input from what came since the last call and presses the buttons clicked.
    /// Call once before each engine frame; `route` tells where each press lands.
    void beginFrame(Input& in, const Router& route);
    /// In place of beginFrame while the game is paused: buttons and ads take their presses as ever;
    /// every other press, key and script step is dropped, and what the pause let go still comes up in
    /// the first frame after it.
    void pausedFrame(const Router& route);

    /// The button held down with the pointer still over it, for its pressed look; empty otherwise.
    Ref<Button> pressedButton(const Router& route) const;
    glm::vec2 cursor() const { return m_cursor; }

    /// What an engine frame took from the router, as a recording keeps it.
    struct FrameEdges {
        bool down = false, up = false, held = false;
        int fingers = 0;
        static FrameEdges of(const Input& in) { return {in.pointerDown, in.pointerUp, in.pointerHeld, in.touchCount()}; }
    };
    /// Keeps what reaches the game from engine frame `frame` on, which becomes the recording's frame 0;
    /// what was kept before is dropped.
    void startRecording(long frame);
    void stopRecording() { m_recording = false; }
    bool recording() const { return m_recording; }
    /// Engine frame `frame` ran with these edges.
    void recordFrame(const FrameEdges& edges, long frame);
    /// The game paused (`held`) or went on before engine frame `frame`; `byHost`: the host paused it.
    void recordHold(bool held, bool byHost, long frame);
    /// The steps kept so far, frames counted from the recording's start.
    const std::vector<RunStep>& recorded() const { return m_recorded; }

private:
    enum class Kind { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Press, Release, TouchBegin, TouchMove, TouchEnd };
    struct Event {
        Kind kind;
        glm::vec2 at{0.0f};
    };
    /// Whose the left mouse button's press is while it is down.
    enum class MousePress {
        Up,      ///< not down
        Game,    ///< the game's: the primary pointer held, and the first touch
        Button,  ///< a button's: pressed when the pointer comes up over it again (m_captured)
        Nothing, ///< an ad's, or one that lands nowhere: neither the game's nor a button's
    };
    /// What moves the first touch.
    enum class TouchSource { Script, Mouse };
    /// The primary pointer's edges in the frame being written.
    struct Edges {
        bool down = false, up = false;
    };
    /// The first touch's edges in the frame being written.
    struct TouchEdges {
        bool began = false, ended = false;
    };

    // beginFrame's steps.
    /// The end of a touch that began and ended within the last frame falls in this one.
    void startTouchFrame();
    /// One event's part in the frame.
    void apply(const Event& e, Edges& edges, const Router& route);
    void writePointer(Input& in, Edges edges) const;
    /// The first touch (and the fingers resting beside it), then ready for the next frame.
    void writeTouches(Input& in);

    /// The primary pointer is held: by the mouse, the space bar or a script.
    bool held() const { return m_mouse == MousePress::Game || m_keyHeld || m_scriptHeld; }
    /// A left press that a button or an ad takes (true), else it is the game's.
    bool takePress(glm::vec2 at, const Router& route);
    /// A left release that ends a press a button or an ad took (true); a button released over is pressed.
    bool takeRelease(glm::vec2 at, const Router& route);
    void touchBegin(glm::vec2 at);
    void touchEnd(bool deferIfNew);

    std::vector<Event> m_events;
    glm::vec2 m_cursor{0.0f};
    MousePress m_mouse = MousePress::Up;
    Ref<Button> m_captured; ///< MousePress::Button: the button pressed
    bool m_keyHeld = false, m_scriptHeld = false;
    bool m_releasePending = false; ///< the pause let the pointer go: the next frame sees it come up
    // The first touch.
    TouchSource m_touchSource = TouchSource::Script;
    TouchEdges m_touchEdges;
    bool m_touchActive = false;  ///< began in an earlier frame and not ended
    bool m_touchEndOwed = false; ///< it began and ended within one frame: the end is the next frame's
    glm::vec2 m_touchPos{0.0f}, m_touchDelta{0.0f};
    int m_extraTouches = 0;
    // The recording.
    bool m_recording = false;
    long m_recordFrom = 0;
    int m_recordedFingers = 0;
    bool m_recordedPaused = false;
    std::vector<RunStep> m_recorded;
    void keep(long frame, RunStep::Kind kind, int value);
};

} // namespace rd
