#pragma once
// DrawingHost: what the hosts that draw a picture (the desktop window, the browser page) share around
// the host core: their common options, the painter and its font, the sound and its master volume, the
// pointer's look on the buttons (pressed, hovered), and the one frame order of a pass (pass()):
//
//   1. events    the surface's events in (takeEvents); none when the game has ended
//   2. sight     out of sight, no frame runs (the game paused by its host); veiled, the picture is
//                drawn paused and presented; either way the host then idles
//   3. slot      real time: the frame pacer says whether this pass is due, and how long it is; a fixed
//                step: every frame 1/fps of game time (paced to 60 a second where the host asks)
//   4. frames    before the input (beforeInput), the routed input (takeInput), after it (afterInput:
//                keys acted on between frames), the pointer's look, the engine's frame, the sound; a
//                fixed step may run more than one (moreFrames), only the first after a drawn picture
//   5. picture   drawn, finished (finishPicture), looked at (afterPicture: screenshots, storage),
//                presented (present)
//
// A drawing host derives from it, builds the core once its services are set (makeCore), opens its
// surface and then the drawing (openDrawing), and supplies only what its platform does differently:
// the surface and its events. Dependencies: the host core, the GL painter, OpenAL.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/core/host_core.hpp"
#include "platform/hosts/drawing/dynamic_resolution.hpp"
#include "platform/render/gl/frame_painter.hpp"

namespace rd {

class OpenAlAudioOut;
namespace art {
class ArtBook;
}
namespace synth {
class SoundBook;
}

/// How long the parts of the last pass took, seconds of real time.
struct FrameTimes {
    double engine = 0;      ///< the input, the engine's frame and the sound after it
    double engineFrame = 0; ///< the engine's frame alone: physics, behaviours, sequences, scene loads
    double draw = 0;        ///< building and submitting the picture, up to the GPU finishing it
    double total = 0;       ///< the whole pass, events and presenting included
};

/// The options every drawing host takes; each host's own options add to them.
struct DrawingOptions {
    std::filesystem::path storePath; ///< empty: memory only
    std::optional<LocalDate> date;   ///< empty: the device's date
    bool online = true;
    ads::SimulatedAdSdkOptions ads;  ///< its clock is chosen by the host
    /// Every frame is a fixed step of game time whatever the clock says (replays, tests, screenshots).
    bool fixedStep = false;
    bool sound = true;
    std::filesystem::path fontFolder; ///< where the DejaVu faces are
    /// The recipes of every mesh, texture, sprite, effect and clip pose drawn (none: stand-ins).
    std::shared_ptr<const art::ArtBook> art;
    /// The recipes of every sound played (none: silence).
    std::shared_ptr<const synth::SoundBook> sounds;
    /// Where the game's log lines go besides the engine's own sinks; may be empty.
    std::function<void(std::string_view)> logSink;
    /// The words the host writes of its own (its veils, the window's title), the game's to give.
    HostTexts texts;
    /// The world drawn smaller while frames run over their time (DynamicResolution). None: as the
    /// player's setting says, and off in a fixed step, so replays and screenshots draw the same
    /// pictures every run; true or false: so whatever the setting.
    std::optional<bool> dynamicResolution;
};

class DrawingHost : protected HostBackend {
public:
    DrawingHost(const DrawingHost&) = delete;
    DrawingHost& operator=(const DrawingHost&) = delete;

    HostCore& core() { return *m_core; }
    const HostCore& core() const { return *m_core; }
    /// Adds what the program draws of its own to each picture (a ghost, a line on the HUD).
    void setDecoration(std::function<void(gl::FrameInfo&)> decorate) { m_decorate = std::move(decorate); }
    gl::FramePainter& painter() { return *m_painter; }
    const gl::FramePainter& painter() const { return *m_painter; }
    /// The last pass that ran frames (the engine's part summed over them).
    const FrameTimes& lastFrameTimes() const { return m_times; }
    /// Milliseconds the engine's frames took on average since the last call (budgets), 0 without frames.
    double takeEngineFrameMs();
    /// Of the window's width and height the world is drawn at now (1 with dynamic resolution off).
    float sceneScale() const { return resolutionFollows() ? m_resolution.scale() : 1.0f; }

protected:
    /// How a platform runs its passes.
    struct Pacing {
        /// Art and music may be made on threads of their own (never in a fixed step).
        bool workerThreads = false;
        /// Game seconds of a fixed-step frame.
        double fixedStepSeconds = 1.0 / 60.0;
        /// A fixed step still waits for the frame pacer (no more than 60 passes a second).
        bool pacedFixedStep = false;
    };
    /// Where the game stands on the surface this pass.
    enum class Sight {
        Shown,  ///< frames run
        Veiled, ///< paused by the host: the picture drawn under its veil, no frames
        Hidden, ///< paused by the host: nothing drawn, no frames
    };

    DrawingHost(const DrawingOptions& options, Pacing pacing);
    ~DrawingHost() override;

    /// One pass of the host's loop, in the frame order above.
    void pass();

    /// Builds the host core from the shared options and `core` (what the host adds to them); call once
    /// the services the core asks the backend for are set.
    void makeCore(const DrawingOptions& options, HostCoreOptions core, SceneSource& scenes,
                  std::vector<std::string> sceneList);
    /// With the surface's GL context current: the painter and its font, then the sound and its master
    /// volume. False with the reason when the painter cannot draw; no font or no sound device only logs.
    bool openDrawing(std::string& error);
    /// The core first (the engine, the SDK, then the store flushed and written out), then the painter
    /// (while the surface's GL context is still there), then the sound.
    void closeDrawing();

    /// A gamepad as sampled this pass, in the standard layout.
    struct PadSample {
        bool buttons[12] = {}; ///< by PadButton
        glm::vec2 stick{0.0f}; ///< the left stick, -1..1, y down
    };
    /// Pad `id` as it is now (`name` for the toast when it is new); what changed since the last sample
    /// goes to the core, its east button and start to goBack() and pauseKey().
    void padSampled(int id, const std::string& name, const PadSample& now);
    /// Pad `id` is gone: what it held comes up.
    void padGone(int id);
    /// The back and pause keys, as Escape and P reach them on this host.
    virtual void goBack() = 0;
    virtual void pressPauseKey() = 0;

    /// Draws the picture (paused: under the host's veil) and finishes it.
    void drawPicture(bool paused);
    bool drawingOpen() const { return m_painter != nullptr; }

    // What a platform supplies: its surface and its events.
    /// Real seconds now, on the clock the frame pacer follows.
    virtual double now() const = 0;
    /// The surface's events since the last pass, handed to the core's router; false when no pass runs
    /// (the surface is gone, the game has ended).
    virtual bool takeEvents() = 0;
    /// Where the game stands this pass.
    virtual Sight sight() = 0;
    /// After a pass that ran no frame: wait a little (a window that does not hold the loop back), drop
    /// what came meanwhile.
    virtual void idle() {}
    /// Real time, the pass not due yet: wait for the next frame's slot (or return to the browser).
    virtual void waitForSlot() {}
    /// A fixed step: whether to run another frame this pass, `ran` having run in `seconds` of real time.
    virtual bool moreFrames(int /*ran*/, double /*seconds*/) { return false; }
    /// Before the input of each frame, `dt` long (the network followed, a bot's turn).
    virtual void beforeInput(double /*dt*/) {}
    /// After the input of each frame, before the engine's: keys acted on between frames.
    virtual void afterInput() {}
    /// The picture: its size in pixels (none drawn while one side is 0), what the host adds to it (its
    /// veil's words, its edges), and its end (waiting for the GPU, telling the page).
    virtual glm::ivec2 surfaceSize() const = 0;
    virtual void pictureInfo(gl::FrameInfo& /*info*/) const {}
    virtual void finishPicture() {}
    /// A pass's picture with frames run, before it is presented (screenshots, storage synced).
    virtual void afterPicture() {}
    /// Shows the picture drawn (a window swaps; a browser shows it by itself).
    virtual void present() {}
    /// Seconds the last pass's work took, as dynamic resolution judges it: by default its frames and
    /// its picture up to the GPU finishing it; a host whose GPU works after the pass says otherwise.
    virtual double frameSeconds() const { return m_times.engine + m_times.draw; }
    /// A HostBackend answer: the surface's size is the screen's.
    glm::vec2 screenSize() const override { return glm::vec2(surfaceSize()); }
    OpenAlAudioOut& audioOut() { return *m_audio; }

    // HostBackend: what drawing hosts answer alike.
    bool scriptedClock() const override { return m_fixedStep; }
    AudioOut* audio() override;
    void holdAudio(bool hold) override;
    const UiLayout* shownInterface() const override;
    const ads::AdLayout* shownAds() const override;

private:
    /// One frame of `dt` seconds; `afterDraw`: a picture was drawn since the last one.
    void runFrame(double dt, bool afterDraw);
    /// Notes which buttons look pressed and hovered, from the picture last drawn; call only while that
    /// picture's objects all still exist (before the engine's frame).
    void notePointerLook();
    bool resolutionFollows() const;

    bool m_fixedStep;
    Pacing m_pacing;
    bool m_sound;
    std::filesystem::path m_fontFolder;
    std::shared_ptr<const art::ArtBook> m_art;
    HostTexts m_texts;
    std::unique_ptr<OpenAlAudioOut> m_audio;
    bool m_audioOpen = false;
    std::unique_ptr<gl::FramePainter> m_painter;
    std::unique_ptr<HostCore> m_core; ///< after what it asks the backend about; goes first
    Ref<Button> m_pressedLook, m_hoveredLook, m_focusLook;
    FrameTimes m_times;
    std::map<int, PadSample> m_pads;
    double m_engineFrameSum = 0; ///< seconds, since takeEngineFrameMs
    long m_enginesRun = 0;
    std::function<void(gl::FrameInfo&)> m_decorate;
    std::optional<bool> m_dynamicOption;
    DynamicResolution m_resolution;
};

} // namespace rd
