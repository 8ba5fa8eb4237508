#pragma once
// WebHost: the game in a phone's (or a computer's) browser. Platform: emscripten 3.1.6, WebGL2,
// OpenAL on Web Audio, the html5 event API, one thread. A backend of the host core, as the desktop
// host is: the same engine, store, ads, physics and input routing; only what a browser does
// differently is here.
//
//   frames    the browser's animation frames drive the engine's frame, at most 60 a second whatever
//             the display's rate, the engine's fixed physics step inside. Fixed step: every frame is
//             1/60 s of game time (replays and tests), as the desktop's --frames/--script/--bot runs.
//   screen    the canvas fills the page at the device's pixel ratio and follows resizes and rotation;
//             presses are in canvas pixels.
//   input     the first finger is the primary pointer (its movement the wheel's flick), further
//             fingers only count; the mouse and the space bar work as on the desktop. Touches are
//             taken from the browser (no mouse events made from them, no scrolling, zooming or
//             long-press menu); presses on buttons and ads never reach the stage.
//   sound     OpenAL; the browser keeps sound locked until the first touch, click or key ends.
//   storage   the store file lives in the browser's persistent storage (IDBFS under /save); the page
//             mounts and loads it before the game starts, and every store file written is synced to
//             the browser's database (the page's storage script keeps one sync in flight at a time).
//   hidden    a hidden page runs no frames: sound holds, the store is flushed and synced; back on
//             screen it shows the "Paused" veil until the next press, which is not the game's.
//   upright   the game is played on its side: a window taller than wide pauses it as a hidden page
//             does, under a "Turn your phone" veil; turned back, the "Paused" veil waits for a press.
//   back      the browser's back (the page keeps one history entry of its own to catch it) and
//             Escape press the topmost back button, as Escape does on the desktop: a panel closes, a
//             screen is left, a stage pauses (and on its pause panel, goes on). P pauses a stage.
//   quit      "end the application" stops the frames and leaves the last picture on the page, the
//             store flushed and synced: a page cannot close itself.
//
// Its one thread: the store is written inside the flush, the ad SDK's time advances on the caller's
// thread between frames, art and music are made when first needed.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/drawing/drawing_host.hpp"
#include "platform/hosts/web/web_services.hpp"

namespace rd {

/// The store lives under the page's persistent storage, the fonts in the game's packaged files; the
/// date, when empty, is the browser's.
struct WebOptions : DrawingOptions {
    WebOptions() {
        storePath = "/save/progress.store";
        fontFolder = "/fonts";
    }
    /// Fixed step only: up to 8 frames per animation frame while they fit in a few milliseconds, the
    /// last one drawn (tests on a slow software renderer). Game time still advances 1/60 s a frame.
    bool fastForward = false;
    /// Keep what the pointer and the network did, frame by frame, as a ringdive-sim script.
    bool record = false;
    /// The most canvas pixels drawn per CSS pixel. A phone's 3x screen would cost 2.25 times the pixels
    /// of 2x for a picture few can tell from it, and a weak phone's frame rate falls with the pixels.
    double maxPixelRatio = 2;
    /// Runs before every engine frame with its length in seconds (the bot's turn).
    std::function<void(HostCore&, double)> beforeFrame;
};

class WebHost : public DrawingHost {
public:
    WebHost(WebOptions options, SceneSource& scenes, std::vector<std::string> sceneList);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// The WebGL2 context on #canvas, the drawing, the sound and the page's events. False with the
    /// reason when the browser has no WebGL2.
    bool open(std::string& error);

    WebServices& services() override { return m_services; }

    /// One animation frame of the page; `now` in seconds.
    void animationFrame(double now);
    /// The page went out of sight (hidden, or being left): no frames, sound held, store out.
    void pageHidden();
    /// Back in sight: the veil shows until the next press.
    void pageShown();
    /// The browser's storage refused the store; the player is told once by the page.
    void storageRefused(std::string_view why);
    /// The game asked to end and its last picture stays on the page.
    bool ended() const { return m_ended; }
    /// The veil over the game: "upright", "paused" or "" (none).
    std::string_view veil() const { return m_upright ? "upright" : m_veil ? "paused" : ""; }
    /// The back key (the browser's back, Escape): false when nothing on screen answers it (and the
    /// page may be left); under a veil the game takes it and does nothing.
    bool back();
    /// The pause key (P): false when nothing on screen answers it.
    bool pauseKey();
    /// Where the named button was last drawn, in CSS pixels: {"x":..,"y":..,"w":..,"h":..}, or "null".
    std::string buttonBox(std::string_view name) const;
    /// What the pointer and the network did, as script lines (with `record`).
    const std::string& inputLog() const { return m_inputLog; }

private:
    UiScreen uiScreen() const override { return UiScreen{glm::vec2(m_canvas), m_safeArea, static_cast<float>(m_pixelRatio)}; }

    friend struct WebEvents;
    /// A press while the veil shows ends the pause instead of reaching the game.
    bool takenByVeil();
    glm::vec2 toCanvas(long cssX, long cssY) const;
    void pointer(bool down, glm::vec2 at);
    void fingers(int inContact);
    void moved(glm::vec2 at);
    void record(std::string_view line);
    void followCanvas();
    /// A turn upright pauses the game, a turn back veils it until a press.
    void followTurn();
    /// The host pauses the game (hidden, upright): the store written out and synced.
    void hostPause();
    // The surface: the canvas.
    double now() const override { return m_frameNow; }
    /// The browser's GPU works after the pass: a frame's time is the pace of the animation frames.
    double frameSeconds() const override { return m_framePace; }
    bool takeEvents() override;
    Sight sight() override;
    bool moreFrames(int ran, double seconds) override;
    /// The network as the browser tells it, the bot's turn.
    void beforeInput(double dt) override;
    glm::ivec2 surfaceSize() const override { return m_canvas; }
    void pictureInfo(gl::FrameInfo& info) const override;
    /// Tells the page the first time each scene is drawn.
    void finishPicture() override;
    /// Every store file written is synced to the browser's database.
    void afterPicture() override;
    void syncStorage();
    void goBack() override { back(); }
    void pressPauseKey() override { pauseKey(); }
    /// The browser's gamepads with the standard mapping (navigator.getGamepads), once a pass.
    void samplePads();
    void end();

    WebOptions m_options;
    WebServices m_services;
    int m_context = 0;
    glm::ivec2 m_canvas{0};
    double m_pixelRatio = 1;
    UiInsets m_safeArea; ///< canvas pixels: the browser's safe-area insets (a notch, rounded corners)
    long m_primaryTouch = -1; ///< the finger that is the primary pointer, -1 when none is down
    int m_fingers = 0;
    bool m_hidden = false, m_veil = false, m_ended = false, m_upright = false;
    uint64_t m_filesSynced = 0;
    std::set<std::string> m_scenesDrawn;
    std::string m_inputLog;
    double m_frameNow = 0; ///< the animation frame's time, seconds
    double m_framePace = 0;  ///< seconds from the last picture drawn to the one before
    double m_lastDrawn = 0;  ///< the animation frame's time of the last picture drawn
};

} // namespace rd
