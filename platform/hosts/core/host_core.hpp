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
#include "platform/hosts/core/pointer_router.hpp"
#include "platform/hosts/store_reports.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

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
    /// A toast when saving starts failing (again every minute while it goes on) and when it works again.
    void tellSaving();
    static constexpr double kRetellFailureSeconds = 60;
    bool m_saveFailing = false;
    double m_failureToldAt = 0;
};

} // namespace rd
