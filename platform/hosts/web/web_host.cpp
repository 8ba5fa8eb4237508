#include "platform/hosts/web/web_host.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/audio/openal/openal_audio_out.hpp"
#include "platform/hosts/web/page_contract.hpp"
#include "platform/render/gl/frame_painter.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

namespace {

constexpr const char* kCanvas = "#canvas";
// Fast-forwarding: up to this many engine frames per animation frame, within this much time.
constexpr int kFastForwardFrames = 8;
constexpr double kFastForwardMs = 12;

/// Lets the browser play sound: it keeps an audio context suspended until a gesture ends, and only
/// the end of a touch (not its start) counts as one on phones.
void unlockAudio() {
    // The checks make this do nothing when no OpenAL context exists or when it is already running,
    // so it can be called at the end of each gesture.
    EM_ASM({
        if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state !== 'running')
            AL.currentCtx.audioCtx.resume();
    });
}

} // namespace

/// The html5 callbacks, with the host as their user data. Each returns true so the browser does not
/// act on the event as well (no mouse events made from touches, no scrolling, zooming or menus).
struct WebEvents {
    // Follows one primary finger as the pointer and reports the others only as a count.
    // m_primaryTouch holds that finger's identifier, or -1 when there is none. A second finger
    // landing meanwhile does not move the pointer, and lifting it does not release the press.
    static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto& host = *static_cast<WebHost*>(user);
        if (host.m_ended) return EM_TRUE;
        // The list still holds the fingers that have just left, so they are taken out of the
        // count: a touchend listing two touches, one of them changed, gives 1.
        int inContact = 0;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            const bool gone = t.isChanged && (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
            if (!gone) ++inContact;
        }
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const glm::vec2 at = host.toCanvas(t.targetX, t.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // The touch that lifts the veil never becomes the primary one, so its later moves
                // and release do not reach the game as a pointer.
                if (host.takenByVeil()) return EM_TRUE;
                if (host.m_primaryTouch < 0) {
                    host.m_primaryTouch = t.identifier;
                    host.pointer(true, at);
                }
            } else if (t.identifier == host.m_primaryTouch) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    host.moved(at);
                } else {
                    host.m_primaryTouch = -1;
                    host.pointer(false, at);
                }
            }
        }
        host.fingers(inContact);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) unlockAudio();
        return EM_TRUE;
    }

    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto& host = *static_cast<WebHost*>(user);
        if (host.m_ended) return EM_TRUE;
        const glm::vec2 at = host.toCanvas(e->targetX, e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            host.moved(at);
            return EM_TRUE;
        }
        // Button 0 is the main one; the others are swallowed without reaching the game.
        if (e->button != 0) return EM_TRUE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (!host.takenByVeil()) host.pointer(true, at);
        } else {
            host.pointer(false, at);
            unlockAudio();
        }
        return EM_TRUE;
    }

    static EM_BOOL key(int type, const EmscriptenKeyboardEvent* e, void* user) {
        auto& host = *static_cast<WebHost*>(user);
        const std::string_view code(e->code);
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        if (code == "Escape" || code == "KeyP") {
            if (!down || e->repeat || host.m_ended || host.m_veil || host.m_upright) return EM_FALSE;
            // Escape with nowhere to go back stays the browser's (it leaves full screen, say).
            return code == "Escape" ? host.back() : host.pauseKey();
        }
        // The page's key codes, and the names a script gives them (a recorded run replays in ringdive-sim).
        struct Named {
            std::string_view code;
            HostKey key;
            const char* name;
        };
        static const Named kKeys[] = {{"Space", HostKey::Space, "space"},    {"Enter", HostKey::Enter, "enter"},
                                      {"NumpadEnter", HostKey::Enter, "enter"}, {"Tab", HostKey::Tab, "tab"},
                                      {"ShiftLeft", HostKey::Shift, "shift"}, {"ShiftRight", HostKey::Shift, "shift"},
                                      {"ArrowUp", HostKey::Up, "up"},         {"ArrowDown", HostKey::Down, "down"},
                                      {"ArrowLeft", HostKey::Left, "left"},   {"ArrowRight", HostKey::Right, "right"}};
        const Named* k = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Named& n) { return n.code == code; });
        if (k == std::end(kKeys)) return EM_FALSE; // the browser's own keys stay its own
        if (host.m_ended || e->repeat) return EM_TRUE;
        if (down && host.takenByVeil()) return EM_TRUE;
        host.core().key(k->key, down);
        host.record(std::string("key ") + k->name + (down ? " down" : " up"));
        if (!down) unlockAudio();
        return EM_TRUE;
    }
};

WebHost::WebHost(WebOptions options, SceneSource& scenes, std::vector<std::string> sceneList)
    : DrawingHost(options, Pacing{false, 1.0 / FramePacer::kRate, true}), m_options(std::move(options)), m_services(m_options.fixedStep) {
    m_services.date = m_options.date;
    m_services.online = m_options.online;
    m_services.browserOnline = WebServices::browserSaysOnline();
    // One thread: the store is written, the ads' time advanced, art and music made on the game's.
    HostCoreOptions oneThread;
    oneThread.storeWritesInline = true;
    oneThread.adsOnGameThread = true;
    makeCore(m_options, std::move(oneThread), scenes, std::move(sceneList));
    m_services.log = [this](const std::string& line) { core().engine().log().write(line); };
    // A file the player picked reaches the game at the start of a frame, as every outside event does.
    core().engine().addBetweenFrames([this] { m_services.deliverPicked(); });
}

WebHost::~WebHost() {
    closeDrawing();
    if (m_context) emscripten_webgl_destroy_context(m_context);
}

bool WebHost::open(std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // No multisampling, as on the desktop: at a phone's pixel ratio edges are fine already, and a
    // weak GPU resolving samples every frame loses frames for it.
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    m_context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (m_context <= 0) {
        error = "this browser cannot draw the game (no WebGL2)";
        m_context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(m_context);
    followCanvas();

    if (!openDrawing(error)) return false;

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebEvents::touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebEvents::touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebEvents::touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebEvents::touch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebEvents::mouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &WebEvents::mouse);
    // Let go anywhere on the page: a press dragged off the canvas still comes up.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebEvents::mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebEvents::key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebEvents::key);
    return true;
}

// Scales CSS pixels to canvas pixels: at a ratio of 1.5, x = 101 gives 151.5, rounded to 152.
// Because the result is whole, the integer casts made when recording lose nothing.
glm::vec2 WebHost::toCanvas(long cssX, long cssY) const {
    // Whole pixels, so a recorded run replays exactly in the simulation runner.
    return {std::round(static_cast<double>(cssX) * m_pixelRatio), std::round(static_cast<double>(cssY) * m_pixelRatio)};
}

bool WebHost::takenByVeil() {
    if (m_upright) return true; // only a turn ends this one
    if (!m_veil) return false;
    m_veil = false;
    m_primaryTouch = -1;
    core().resume();
    record("resume");
    return true;
}

bool WebHost::back() {
    if (m_ended) return false;
    if (m_hidden || m_veil || m_upright) return true; // the game waits under its veil; the page stays
    record("back");
    return core().back();
}

bool WebHost::pauseKey() {
    record("pause-key");
    return core().pauseKey();
}

void WebHost::hostPause() {
    core().pause(); // flushes: the file is written before this returns
    syncStorage();
    record("pause");
}

void WebHost::pointer(bool down, glm::vec2 at) {
    if (down) core().pointerSeen();
    core().router().mouseButton(down, at);
    record(std::string(down ? "pointer-down " : "pointer-up ") + std::to_string(static_cast<int>(at.x)) + " " +
           std::to_string(static_cast<int>(at.y)));
}

void WebHost::moved(glm::vec2 at) {
    core().router().mouseMoved(at);
    record("pointer-move " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
}

void WebHost::fingers(int inContact) {
    if (inContact == m_fingers) return;
    m_fingers = inContact;
    core().router().scriptTouchCount(inContact);
    record("touches " + std::to_string(inContact));
}

void WebHost::record(std::string_view line) {
    if (!m_options.record) return;
    m_inputLog += "at " + std::to_string(core().passes()) + " ";
    m_inputLog += line;
    m_inputLog += '\n';
}

void WebHost::followCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    m_pixelRatio = emscripten_get_device_pixel_ratio();
    if (!(m_pixelRatio > 0)) m_pixelRatio = 1;
    m_pixelRatio = std::min(m_pixelRatio, std::max(1.0, m_options.maxPixelRatio));
    const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(cssW * m_pixelRatio))),
                          std::max(1, static_cast<int>(std::lround(cssH * m_pixelRatio))));
    if (size != m_canvas) {
        m_canvas = size;
        emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    }
    // The page measures env(safe-area-inset-*) in CSS pixels: left, top, right, bottom.
    auto inset = [this](int side) {
        const double css = page::safeArea(side);
        return static_cast<float>(std::max(0.0, css) * m_pixelRatio);
    };
    m_safeArea = {inset(0), inset(1), inset(2), inset(3)};
}

void WebHost::pictureInfo(gl::FrameInfo& info) const {
    info.tapToGoOn = true;
    info.upright = m_upright;
    info.safeArea = m_safeArea;
    info.pixelRatio = static_cast<float>(m_pixelRatio);
}

void WebHost::finishPicture() {
    const std::string& scene = core().engine().scenes().activeName();
    if (!scene.empty() && m_scenesDrawn.insert(scene).second)
        page::drawn(scene);
}

void WebHost::afterPicture() {
    m_framePace = m_lastDrawn > 0 ? m_frameNow - m_lastDrawn : 0;
    m_lastDrawn = m_frameNow;
    if (core().filesWritten() != m_filesSynced) syncStorage();
}

void WebHost::animationFrame(double now) {
    m_frameNow = now;
    pass();
}

bool WebHost::takeEvents() {
    if (m_ended || !drawingOpen()) return false;
    followCanvas();
    if (m_services.quitRequested) {
        end();
        return false;
    }
    if (!m_veil && !m_upright && !m_hidden) samplePads();
    return true;
}

void WebHost::samplePads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    // The standard mapping's buttons, by PadButton: A B X Y, start, select, the d-pad, the triggers.
    static constexpr int kButtons[12] = {0, 1, 2, 3, 9, 8, 12, 13, 14, 15, 6, 7};
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count && i < 8; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
            std::string_view(pad.mapping) != "standard") {
            padGone(i);
            continue;
        }
        PadSample now;
        for (int b = 0; b < 12; ++b) now.buttons[b] = kButtons[b] < pad.numButtons && pad.digitalButton[kButtons[b]];
        if (pad.numAxes >= 2) now.stick = {static_cast<float>(pad.axis[0]), static_cast<float>(pad.axis[1])};
        padSampled(i, pad.id, now);
    }
    for (int i = count; i < 8; ++i) padGone(i);
}

DrawingHost::Sight WebHost::sight() {
    if (m_hidden) return Sight::Hidden;
    followTurn();
    return m_veil || m_upright ? Sight::Veiled : Sight::Shown;
}

bool WebHost::moreFrames(int ran, double seconds) {
    const int most = m_options.fastForward ? kFastForwardFrames : 1;
    return ran < most && seconds * 1000.0 < kFastForwardMs && !m_services.quitRequested;
}

void WebHost::beforeInput(double dt) {
    const bool online = WebServices::browserSaysOnline();
    if (online != m_services.browserOnline) {
        m_services.browserOnline = online;
        record(online ? "online" : "offline");
    }
    if (m_options.beforeFrame) m_options.beforeFrame(core(), dt);
}

std::string WebHost::buttonBox(std::string_view name) const {
    if (!drawingOpen()) return "null";
    for (const UiNode& n : painter().layout().nodes()) {
        if (!n.button || n.object->name() != name || !n.button->interactable()) continue;
        auto css = [this](float v) { return std::to_string(v / m_pixelRatio); };
        return "{\"x\":" + css(n.min.x) + ",\"y\":" + css(n.min.y) + ",\"w\":" + css(n.max.x - n.min.x) +
               ",\"h\":" + css(n.max.y - n.min.y) + "}";
    }
    return "null";
}

void WebHost::syncStorage() {
    m_filesSynced = core().filesWritten();
    page::sync();
}

// Acts only when the orientation changes; a square canvas counts as not upright.
void WebHost::followTurn() {
    const bool upright = m_canvas.y > m_canvas.x;
    if (upright == m_upright) return;
    m_upright = upright;
    if (upright) {
        // Held upright the game cannot be played: it waits, as when the page is hidden.
        if (!m_veil) hostPause();
        m_primaryTouch = -1;
    } else {
        m_veil = true; // turned back: the game goes on at the next touch, when the player is ready
    }
}

void WebHost::pageHidden() {
    if (m_ended) return;
    m_hidden = true;
    // Behind a veil or held upright the game is already waiting, so it is not paused again, but
    // files written since still go to the page.
    if (!m_veil && !m_upright) hostPause();
    else syncStorage();
}

void WebHost::pageShown() {
    if (m_ended || !m_hidden) return;
    m_hidden = false;
    // Coming back does not resume the game by itself; the next press does, through takenByVeil.
    m_veil = true;
}

void WebHost::storageRefused(std::string_view why) {
    core().engine().log().write("store: the browser keeps no storage for this page (" + std::string(why) +
                         "); progress lasts until the page is closed");
}

void WebHost::end() {
    m_ended = true;
    core().flushSaves();
    syncStorage();
    emscripten_cancel_main_loop();
}

} // namespace rd
