#pragma once
// HostCore: the part of a host every platform shares (see host_backend.hpp for what a backend adds
// and how a new host is put together). It owns the engine, the saved-progress store, the simulated ad
// SDK and physics, pumps store reports and ad events between frames, tells the player in a toast when
// progress is not being saved or the store was damaged, flushes the store when the game
// pauses and when it ends, turns scripted steps and real pointer events into the engine's input
// through one PointerRouter, and sends each press to the ad, button or stage it lands on.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/simulated_ad_sdk.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/core/frame_pacer.hpp"
#include "platform/hosts/core/host_backend.hpp"
#include "platform/hosts/core/key_focus.hpp"
#include "platform/hosts/core/pointer_router.hpp"
#include "platform/hosts/store_reports.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

/// The keys the game answers, whatever keyboard they come from.
enum class HostKey { Up, Down, Left, Right, Tab, Shift, Enter, Space };
/// A gamepad's buttons, in the standard layout (south is A on most pads, east B).
enum class PadButton { South, East, West, North, Start, Select, Up, Down, Left, Right, LeftTrigger, RightTrigger };
/// What a key or pad button asks of the host, besides what the core does with it.
enum class KeyAsk { Nothing, Back, Pause };

struct HostCoreOptions {
    std::filesystem::path storePath; ///< empty: memory only
    /// The player's settings file; empty: "settings.store" beside the store file (memory only with it).
    std::filesystem::path settingsPath;
    /// The store file is written on the game thread, within the flush (a platform without threads).
    bool storeWritesInline = false;
    ads::SimulatedAdSdkOptions ads;  ///< its clock follows the backend's
    /// The ad SDK raises its events on the game thread between frames even in real time (a
    /// platform without threads); else a real-time host gives it a thread of its own.
    bool adsOnGameThread = false;
    /// Where the game's log lines go besides the engine's own sinks; may be empty.
    std::function<void(std::string_view)> logSink;
};

class HostCore {
public:
    HostCore(HostBackend& backend, HostCoreOptions options, SceneSource& scenes, std::vector<std::string> sceneList);
    /// The engine goes first (behaviours may still hold ads), then the SDK; the store is flushed and
    /// written out last.
    ~HostCore();
    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;

    Engine& engine() { return *m_engine; }
    PrefStore& store() { return *m_store; }
    PlayerSettings& settings() { return *m_settings; }
    /// Files the store and the settings have completed (a host that must sync storage after each).
    uint64_t filesWritten() const { return m_store->filesWritten() + m_settings->filesWritten(); }
    ads::SimulatedAdSdk& ads() { return *m_ads; }
    PhysicsSystem& physics() { return *m_physics; }
    PointerRouter& router() { return m_router; }
    FramePacer& pacer() { return m_pacer; }
    /// Lines the store and the settings reported (damaged file, failed write), in order.
    std::vector<std::string> storeReports() const { return m_storeReports.all(); }

    /// The backend's sound is ready: the engine plays through backend.audio() from now on.
    void audioReady();
    /// Loads the named scene now (empty: the scene at index 0). False, with the reason logged, on error.
    bool start(std::string_view scene = {});
    /// Saves the store now, waits for the disk and hands what the store reported to the log, so the
    /// outcome of the last save is told too; store().problem() says whether it failed.
    void finish();
    /// Hands the progress and the settings not yet saved to their writers, without waiting for them.
    void flushSaves();
    /// One pass of the host's loop: one engine frame of `dt` real seconds with the input gathered since
    /// the last one, or, while paused, none (presses still reach the buttons).
    void runFrame(double dt) {
        takeInput();
        runEngineFrame(dt);
    }
    /// The two halves of runFrame, for a host that looks at the routed input in between: the input
    /// gathered since the last pass becomes the engine's (buttons released on are pressed now; while
    /// paused only they are, the rest is not the game's)...
    void takeInput();
    /// ...and the engine's frame runs, or while paused only what a button asked that needs no frame
    /// (a scene load: see Engine::heldFrame).
    void runEngineFrame(double dt);
    /// Engine frames run so far; the next frame to run has this number. It stands still while paused.
    long frame() const { return m_frame; }
    /// Game seconds the last engine frame ran for.
    double lastStep() const { return m_lastStep; }
    /// Every engine frame runs for `seconds` of game time whatever the host's clock says (a recorded
    /// run, replayed frame by frame, must have been played so); 0 lets the host's clock rule again.
    void setFixedStep(double seconds) { m_fixedStep = seconds; }
    /// The host's frames are timed by a script, not by a clock (replays, tests).
    bool scriptedClock() const { return m_backend.scriptedClock(); }
    /// The device's local date.
    LocalDate today() { return m_backend.services().today(); }
    /// Passes of the loop so far, paused ones included: what a script's frame numbers count.
    long passes() const { return m_passes; }

    /// The host stops the game (its window or page is left): no frames run, the store is flushed, sound
    /// holds and every press held comes up. The game pauses itself the same way by holding its frames
    /// (Engine::holdFrames, its pause panel); either keeps it paused. The game's time scale is never
    /// touched: the frames simply do not run, and a resume goes on with the very next one.
    void pause();
    /// The host lets the game go on (unless the game itself holds its frames); what came in while it
    /// was paused is not the game's.
    void resume();
    bool paused() const { return m_hostPaused || m_engine->framesHeld(); }

    /// Presses the button on the named object, as a tap on it would; false when missing or unusable.
    bool tapButton(std::string_view objectName);
    /// The back key: presses the topmost usable button on screen that answers it (the top panel's
    /// closing button, else the screen's back button). False when there is none.
    bool back();
    /// The pause key (P): presses the topmost usable button on screen marked for it (a stage's pause
    /// button, or the pause panel's resume). False when there is none.
    bool pauseKey();

    // Keys and gamepads. Out of a stage in play, arrows, Tab (Shift+Tab), a d-pad and the left stick
    // move the focus (KeyFocus), and Enter, Space and the pad's south button press the focused button
    // exactly as a tap at its centre does; the first of them only shows the focus. In a stage in play
    // (its pause button on screen, the game not paused), and on a screen with no button to focus,
    // Space, the south button and either trigger are the primary pointer's hold, as the mouse's and a
    // finger's are. Left or right with no button that way, held a moment and let go, is a flick (the
    // reward wheel's): the longer held the faster, 8 to 60 pixels on its last moving frame, the range
    // of a finger's flick.
    void key(HostKey key, bool down);
    /// The pad's east button goes back and its start pauses, as Escape and P do: the host does that.
    KeyAsk pad(PadButton button, bool down);
    /// The left stick, each axis -1..1 (y down): pushed past half way it moves the focus once, or with
    /// no button that way it flicks, as the arrows do.
    void stick(glm::vec2 at);
    /// A pointer or a finger came down: the focus hides.
    void pointerSeen() { m_focus.hide(); }
    /// The focused button while the focus shows (its ring), else nothing.
    Ref<Button> shownFocus() const { return m_focus.shown() ? m_focus.button() : Ref<Button>(); }
    /// The buttons the focus can reach now, in reading order.
    std::vector<KeyFocus::Stop> focusStops() const;

    /// Where a press at `at` (screen pixels, y down) goes: a full-screen ad takes every press, a banner
    /// its own, a button its own, the stage the rest.
    PressRoute route(glm::vec2 at) const;
    /// The button the pointer holds down and is still over, for its pressed look.
    Ref<Button> pressedButton() const;

private:
    HostBackend& m_backend;
    StoreReports m_storeReports; ///< filled from the store's writer thread too
    std::unique_ptr<PrefStore> m_store;
    std::unique_ptr<PlayerSettings> m_settings;
    std::unique_ptr<ads::SimulatedAdSdk> m_ads;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<PhysicsSystem> m_physics;
    PointerRouter m_router;
    PointerRouter::Router m_route;
    FramePacer m_pacer;
    long m_frame = 0;
    long m_passes = 0;
    double m_lastStep = 0, m_fixedStep = 0;
    bool m_hostPaused = false;
    bool m_held = false; ///< the hold carried out: sound held, store flushed, presses let go
    ads::AdOverlay m_adsSeen; ///< what was on screen when the last frame began
    void reportAdsOnScreen();
    /// Carries out a change of paused(): the store flushed, sound held or let go, the trace told.
    void followHold();
    bool pressTopmost(bool Button::*marked);
    /// Out of a stage in play the press keys press the focused button, in it they are the hold.
    bool stageInPlay(const std::vector<KeyFocus::Stop>& stops) const;
    /// A press key (Enter, Space, south, a trigger) down or up; `holds`: it is the hold in a stage.
    void pressKey(int which, bool down, bool holds, bool presses);
    void moveFocus(FocusMove way);
    /// Left (-1) or right (1) down or up: the focus moves that way, or, with no button there, a hold
    /// and a let-go are a flick of the first touch (the reward wheel's).
    void sideways(int side, bool down);
    static constexpr float kFlickLeast = 8.0f, kFlickPerFrame = 2.0f, kFlickMost = 60.0f; ///< pixels a frame
    int m_flickSide = 0;    ///< held sideways for a flick
    long m_flickFrom = 0;   ///< the pass it began
    long m_flickEndAt = -1; ///< the pass the flick's touch ends
    KeyFocus m_focus;
    bool m_shift = false;
    /// What each press key's down went to, so its up goes there too.
    enum class KeyPress { None, Hold, Tap };
    static constexpr int kPressKeys = 4; // Enter, Space, south, the triggers
    KeyPress m_pressKeys[kPressKeys] = {};
    glm::vec2 m_tapAt[kPressKeys] = {};
    glm::ivec2 m_stickWay{0};
    /// A toast when saving starts failing (again every minute while it goes on) and when it works again.
    void tellSaving();
    static constexpr double kRetellFailureSeconds = 60;
    bool m_saveFailing = false;
    double m_failureToldAt = 0;
};

} // namespace rd
