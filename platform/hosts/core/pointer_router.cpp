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
void PointerRouter::scriptTouchMove(glm::vec2 delta) { m_events.push_back({Kind::TouchMove, delta}); }
void PointerRouter::scriptTouchEnd() { m_events.push_back({Kind::TouchEnd, {}}); }
void PointerRouter::scriptTouchCount(int count) { m_extraTouches = count > 1 ? count - 1 : 0; }

void PointerRouter::releaseAll() {
    if (m_mouseHeld || m_keyHeld || m_scriptHeld) m_releasePending = true;
    if (m_mouseHeld && m_touchFromMouse) touchEnd(true);
    m_mouseHeld = m_keyHeld = m_scriptHeld = m_mouseSwallowed = m_onButton = false;
    m_captured.reset();
}

void PointerRouter::discardEvents() {
    for (const Event& e : m_events)
        if (e.kind == Kind::MouseMove || e.kind == Kind::MouseDown || e.kind == Kind::MouseUp) m_cursor = e.at;
    m_events.clear();
}

bool PointerRouter::takePress(glm::vec2 at, const Router& route) {
    const PressRoute r = route(at);
    if (r.to == PressRoute::To::Button) {
        m_onButton = true;
        m_captured = r.button;
        return true;
    }
    if (r.to == PressRoute::To::Nothing) {
        m_mouseSwallowed = true;
        if (r.onPress) r.onPress();
        return true;
    }
    return false;
}

bool PointerRouter::takeRelease(glm::vec2 at, const Router& route) {
    if (m_onButton) {
        const PressRoute r = route(at);
        Button* b = m_captured.get();
        m_onButton = false;
        m_captured.reset();
        if (b && r.to == PressRoute::To::Button && r.button.get() == b) b->press();
        return true;
    }
    if (!m_mouseSwallowed) return false;
    m_mouseSwallowed = false;
    return true;
}

void PointerRouter::pausedFrame(const Router& route) {
    for (const Event& e : m_events) {
        if (e.kind == Kind::MouseMove) {
            m_cursor = e.at;
        } else if (e.kind == Kind::MouseDown) {
            m_cursor = e.at;
            // A press on the stilled game lands nowhere, its release with it.
            if (!m_onButton && !m_mouseSwallowed && !takePress(e.at, route)) m_mouseSwallowed = true;
        } else if (e.kind == Kind::MouseUp) {
            m_cursor = e.at;
            takeRelease(e.at, route);
        }
    }
    m_events.clear();
}

void PointerRouter::touchBegin(glm::vec2 at) {
    m_touchBegan = true;
    m_touchPos = at;
}

void PointerRouter::touchEnd(bool deferIfNew) {
    if (deferIfNew && m_touchBegan) m_endNextFrame = true;
    else m_touchEnded = true;
}

void PointerRouter::beginFrame(Input& in, const Router& route) {
    // The end of a touch that began and ended within the last frame.
    if (m_endNextFrame) {
        m_endNextFrame = false;
        m_touchEnded = true;
    }
    bool down = false, up = m_releasePending;
    m_releasePending = false;
    auto held = [&] { return m_mouseHeld || m_keyHeld || m_scriptHeld; };
    for (const Event& e : m_events) {
        switch (e.kind) {
        case Kind::MouseDown:
            m_cursor = e.at;
            if (m_mouseHeld || m_onButton || m_mouseSwallowed || takePress(e.at, route)) break;
            if (!held()) down = true;
            m_mouseHeld = true;
            m_touchFromMouse = true;
            touchBegin(e.at);
            break;
        case Kind::MouseUp:
            m_cursor = e.at;
            if (!takeRelease(e.at, route) && m_mouseHeld) {
                m_mouseHeld = false;
                if (!held()) up = true;
                touchEnd(true);
            }
            break;
        case Kind::MouseMove:
            if (m_mouseHeld && m_touchFromMouse) {
                m_touchDelta += e.at - m_cursor;
                m_touchPos = e.at;
            }
            m_cursor = e.at;
            break;
        case Kind::KeyDown:
            if (m_keyHeld) break;
            if (!held()) down = true;
            m_keyHeld = true;
            break;
        case Kind::KeyUp:
            if (!m_keyHeld) break;
            m_keyHeld = false;
            if (!held()) up = true;
            break;
        // As the headless host does it, edge for edge.
        case Kind::Press:
            down = true;
            m_scriptHeld = true;
            break;
        case Kind::Release:
            up = true;
            m_scriptHeld = false;
            break;
        case Kind::TouchBegin:
            m_touchFromMouse = false;
            touchBegin(e.at);
            break;
        case Kind::TouchMove: m_touchDelta += e.at; break;
        case Kind::TouchEnd: touchEnd(false); break;
        }
    }
    m_events.clear();

    in.pointerDown = down;
    in.pointerUp = up;
    in.pointerHeld = held();
    in.pointerPosition = m_cursor;

    in.touches.clear();
    if (m_touchBegan || m_touchActive || m_touchEnded) {
        Touch t;
        if (m_touchBegan) t.phase = TouchPhase::Began;
        else if (m_touchEnded) t.phase = TouchPhase::Ended;
        else t.phase = m_touchDelta != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        if (!m_touchFromMouse) m_touchPos += m_touchDelta;
        t.position = m_touchPos;
        t.deltaPosition = m_touchDelta;
        in.touches.push_back(t);
        m_touchActive = !m_touchEnded;
    }
    for (int i = 0; i < m_extraTouches; ++i) in.touches.push_back(Touch{TouchPhase::Stationary, {}, {}});
    m_touchBegan = m_touchEnded = false;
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
    m_recorded.push_back(RunStep{static_cast<uint32_t>(frame - m_recordFrom), kind, static_cast<uint8_t>(value)});
}

void PointerRouter::recordFrame(const FrameEdges& edges, long frame) {
    if (!m_recording) return;
    if (edges.down) keep(frame, RunStep::Kind::Down, edges.held);
    if (edges.up) keep(frame, RunStep::Kind::Up, edges.held);
    const int fingers = std::min(edges.fingers, 10);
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
    if (!m_onButton || !m_captured) return {};
    const PressRoute r = route(m_cursor);
    return r.to == PressRoute::To::Button && r.button.get() == m_captured.get() ? m_captured : Ref<Button>();
}

} // namespace rd
