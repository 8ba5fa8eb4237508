/*
 * Turns raw mouse, key and scripted events into one frame's worth of pointer and touch state for
 * the engine. Events only queue up as they arrive; a running frame applies them in order, a paused
 * pass lets them reach nothing but the route's own targets, and a resume throws them away. The
 * route is asked at each mouse press that finds the mouse up, and the target that takes it owns
 * the matching release too, so a press begun on a button never becomes a stage press. A recorder
 * beside this keeps edges, finger counts and pauses as steps numbered from the frame the recording
 * began.
 */
#include "platform/hosts/core/pointer_router.hpp"

#include <algorithm>

#include "platform/ui/widgets.hpp"

namespace rd {

void PointerRouter::mouseButton(bool down, glm::vec2 at) { m_events.push_back({down ? Kind::MouseDown : Kind::MouseUp, at}); }
void PointerRouter::mouseMoved(glm::vec2 at) { m_events.push_back({Kind::MouseMove, at}); }
void PointerRouter::key(bool down) { m_events.push_back({down ? Kind::KeyDown : Kind::KeyUp, {}}); }
void PointerRouter::scriptPress() { m_events.push_back({Kind::Press, {}}); }
void PointerRouter::scriptRelease() { m_events.push_back({Kind::Release, {}}); }
void PointerRouter::scriptTouchBegin(glm::vec2 at) { m_events.push_back({Kind::TouchBegin, at}); }
// The event's point holds a distance here, not a position; apply adds it to the frame's delta.
void PointerRouter::scriptTouchMove(glm::vec2 delta) { m_events.push_back({Kind::TouchMove, delta}); }
void PointerRouter::scriptTouchEnd() { m_events.push_back({Kind::TouchEnd, {}}); }
// The count includes the main touch, so 3 gives two extra touches and 0 or 1 gives none. The
// extras stay in every frame until the count is set again.
void PointerRouter::scriptTouchCount(int count) { m_extraTouches = count > 1 ? count - 1 : 0; }

void PointerRouter::releaseAll() {
    // Asked before the flags below are cleared, since afterwards nothing counts as held. The up
    // edge waits for the next beginFrame, as no input is being written now.
    if (held()) m_releasePending = true;
    if (m_mouse == MousePress::Game && m_touchSource == TouchSource::Mouse) touchEnd(true);
    m_mouse = MousePress::Up;
    m_keyHeld = m_scriptHeld = false;
    // Without its captured button, a release arriving later presses nothing.
    m_captured.reset();
}

void PointerRouter::discardEvents() {
    // The cursor still follows the dropped events, so the next frame reports where the pointer
    // really is.
    for (const Event& e : m_events)
        if (e.kind == Kind::MouseMove || e.kind == Kind::MouseDown || e.kind == Kind::MouseUp) m_cursor = e.at;
    m_events.clear();
}

bool PointerRouter::takePress(glm::vec2 at, const Router& route) {
    const PressRoute r = route(at);
    if (r.to == PressRoute::To::Button) {
        m_mouse = MousePress::Button;
        m_captured = r.button;
        return true;
    }
    if (r.to == PressRoute::To::Nothing) {
        m_mouse = MousePress::Nothing;
        if (r.onPress) r.onPress();
        return true;
    }
    // The stage's press leaves the state untouched: apply makes it a game press, pausedFrame
    // swallows it.
    return false;
}

bool PointerRouter::takeRelease(glm::vec2 at, const Router& route) {
    if (m_mouse == MousePress::Button) {
        // Routing again at the release point is what lets a player slide off a button to cancel.
        // The state is cleared before press() runs, so whatever the button sets off finds the
        // mouse already up.
        const PressRoute r = route(at);
        Button* b = m_captured.get();
        m_mouse = MousePress::Up;
        m_captured.reset();
        if (b && r.to == PressRoute::To::Button && r.button.get() == b) b->press();
        return true;
    }
    if (m_mouse != MousePress::Nothing) return false;
    m_mouse = MousePress::Up;
    return true;
}

void PointerRouter::pausedFrame(const Router& route) {
    // Key and script events match no branch and are dropped with the queue. A key let go meanwhile
    // does no harm, because releaseAll cleared its flag and a later KeyUp is then ignored.
    for (const Event& e : m_events) {
        if (e.kind == Kind::MouseMove) {
            m_cursor = e.at;
        } else if (e.kind == Kind::MouseDown) {
            m_cursor = e.at;
            // A press on the stilled game lands nowhere, its release with it.
            if (m_mouse == MousePress::Up && !takePress(e.at, route)) m_mouse = MousePress::Nothing;
        } else if (e.kind == Kind::MouseUp) {
            m_cursor = e.at;
            takeRelease(e.at, route);
        }
    }
    m_events.clear();
}

void PointerRouter::touchBegin(glm::vec2 at) {
    m_touchEdges.began = true;
    m_touchPos = at;
}

void PointerRouter::touchEnd(bool deferIfNew) {
    // A click that goes down and up within one frame would otherwise be written as Began and
    // marked inactive, with no Ended to follow. The owed end comes out at the start of the next
    // frame instead.
    if (deferIfNew && m_touchEdges.began) m_touchEndOwed = true;
    else m_touchEdges.ended = true;
}

void PointerRouter::beginFrame(Input& in, const Router& route) {
    // The owed end goes in before this frame's events are applied, and the release left by
    // releaseAll becomes an up edge even when the queue is empty.
    startTouchFrame();
    Edges edges;
    edges.up = m_releasePending;
    m_releasePending = false;
    for (const Event& e : m_events) apply(e, edges, route);
    m_events.clear();
    writePointer(in, edges);
    writeTouches(in);
}

void PointerRouter::startTouchFrame() {
    if (!m_touchEndOwed) return;
    m_touchEndOwed = false;
    m_touchEdges.ended = true;
}

void PointerRouter::apply(const Event& e, Edges& edges, const Router& route) {
    switch (e.kind) {
    case Kind::MouseDown:
        m_cursor = e.at;
        if (m_mouse != MousePress::Up || takePress(e.at, route)) break;
        // The mouse, key and script share one pointer, so only the first to go down makes an edge
        // and only the last to come up does. Space down, mouse down, space up, mouse up gives one
        // down at the start and one up at the end.
        if (!held()) edges.down = true;
        m_mouse = MousePress::Game;
        m_touchSource = TouchSource::Mouse;
        touchBegin(e.at);
        break;
    case Kind::MouseUp:
        m_cursor = e.at;
        if (!takeRelease(e.at, route) && m_mouse == MousePress::Game) {
            m_mouse = MousePress::Up;
            if (!held()) edges.up = true;
            touchEnd(true);
        }
        break;
    case Kind::MouseMove:
        if (m_mouse == MousePress::Game && m_touchSource == TouchSource::Mouse) {
            // Measured before the cursor moves on. Moves from 100 to 104 to 110 in one frame add
            // up to a delta of 10.
            m_touchDelta += e.at - m_cursor;
            m_touchPos = e.at;
        }
        m_cursor = e.at;
        break;
    case Kind::KeyDown:
        // Repeated downs from a key kept pressed make no new edge.
        if (m_keyHeld) break;
        if (!held()) edges.down = true;
        m_keyHeld = true;
        break;
    case Kind::KeyUp:
        if (!m_keyHeld) break;
        m_keyHeld = false;
        if (!held()) edges.up = true;
        break;
    // As the headless host does it, edge for edge.
    case Kind::Press:
        edges.down = true;
        m_scriptHeld = true;
        break;
    case Kind::Release:
        edges.up = true;
        m_scriptHeld = false;
        break;
    case Kind::TouchBegin:
        m_touchSource = TouchSource::Script;
        touchBegin(e.at);
        break;
    case Kind::TouchMove: m_touchDelta += e.at; break;
    case Kind::TouchEnd: touchEnd(false); break;
    }
}

void PointerRouter::writePointer(Input& in, Edges edges) const {
    in.pointerDown = edges.down;
    in.pointerUp = edges.up;
    in.pointerHeld = held();
    in.pointerPosition = m_cursor;
}

void PointerRouter::writeTouches(Input& in) {
    in.touches.clear();
    if (m_touchEdges.began || m_touchActive || m_touchEdges.ended) {
        Touch t;
        if (m_touchEdges.began) t.phase = TouchPhase::Began;
        else if (m_touchEdges.ended) t.phase = TouchPhase::Ended;
        else t.phase = m_touchDelta != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        // Mouse moves have already set the position; a script gives only distances, so they are
        // added here.
        if (m_touchSource == TouchSource::Script) m_touchPos += m_touchDelta;
        t.position = m_touchPos;
        t.deltaPosition = m_touchDelta;
        in.touches.push_back(t);
        m_touchActive = !m_touchEdges.ended;
    }
    for (int i = 0; i < m_extraTouches; ++i) in.touches.push_back(Touch{TouchPhase::Stationary, {}, {}});
    m_touchEdges = {};
    m_touchDelta = glm::vec2(0.0f);
}

void PointerRouter::startRecording(long frame) {
    m_recording = true;
    m_recordFrom = frame;
    m_recordedFingers = 0;
    m_recordedPaused = false;
    m_recorded.clear();
}

void PointerRouter::keep(long frame, RunStep::Kind kind, int value) {
    if (!m_recording || frame < m_recordFrom) return;
    // Frames are stored relative to the start: frame 240 of a recording begun at 200 is step 40.
    m_recorded.push_back(RunStep{static_cast<uint32_t>(frame - m_recordFrom), kind, static_cast<uint8_t>(value)});
}

void PointerRouter::recordFrame(const FrameEdges& edges, long frame) {
    if (!m_recording) return;
    if (edges.down) keep(frame, RunStep::Kind::Down, edges.held);
    if (edges.up) keep(frame, RunStep::Kind::Up, edges.held);
    const int fingers = std::min(edges.fingers, 10);
    // Only a change in the count is kept, so a finger resting for many frames costs one step.
    if (fingers != m_recordedFingers) {
        keep(frame, RunStep::Kind::Fingers, fingers);
        m_recordedFingers = fingers;
    }
}

void PointerRouter::recordHold(bool held, bool byHost, long frame) {
    // A recording begun while paused keeps no resume: it pairs with nothing kept.
    if (!m_recording || held == m_recordedPaused) return;
    m_recordedPaused = held;
    // Paused again before a single frame ran: one pause, as the game saw it.
    if (held && !m_recorded.empty() && m_recorded.back().kind == RunStep::Kind::Resume &&
        m_recorded.back().frame == static_cast<uint32_t>(frame - m_recordFrom)) {
        m_recorded.pop_back();
        return;
    }
    keep(frame, held ? RunStep::Kind::Pause : RunStep::Kind::Resume, held ? byHost : 0);
}

Ref<Button> PointerRouter::pressedButton(const Router& route) const {
    if (m_mouse != MousePress::Button || !m_captured) return {};
    // The same test as takeRelease, so the pressed look shows just when letting go would press.
    // Sliding off keeps the capture, and sliding back brings the look back.
    const PressRoute r = route(m_cursor);
    return r.to == PressRoute::To::Button && r.button.get() == m_captured.get() ? m_captured : Ref<Button>();
}

} // namespace rd
