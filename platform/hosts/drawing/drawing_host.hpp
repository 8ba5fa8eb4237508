#pragma once
// DrawingHost: what the hosts that draw a picture (the desktop window, the browser page) share around
// the host core: their common options, the painter and its font, the sound and its master volume, the
// pointer's look on the buttons (pressed, hovered) and the picture of each pass. A drawing host derives
// from it, builds the core once its services are set (makeCore), opens its surface and then the
// drawing (openDrawing), and supplies only what its platform does differently: the surface and its
// events. Dependencies: the host core, the GL painter, OpenAL.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/core/host_core.hpp"
#include "platform/render/gl/frame_painter.hpp"

namespace rd {

class OpenAlAudioOut;
namespace art {
class ArtBook;
}
namespace synth {
class SoundBook;
}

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

protected:
    /// `workerThreads`: art and music may be made on threads of their own (never in a fixed step).
    DrawingHost(const DrawingOptions& options, bool workerThreads);
    ~DrawingHost() override;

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

    /// Notes which buttons look pressed and hovered, from the picture last drawn; call only while that
    /// picture's objects all still exist (before the engine's frame).
    void notePointerLook();
    /// Draws the game into a surface of `size` pixels; `info` brings what the host adds (its veil's
    /// words, its edges), the ads, the time and the pointer's look are filled in here.
    void drawPicture(glm::ivec2 size, gl::FrameInfo info);
    /// The sound follows the engine's frame just run.
    void updateAudio();
    bool drawingOpen() const { return m_painter != nullptr; }
    OpenAlAudioOut& audioOut() { return *m_audio; }

    // HostBackend: what drawing hosts answer alike.
    bool scriptedClock() const override { return m_fixedStep; }
    AudioOut* audio() override;
    void holdAudio(bool hold) override;
    const UiLayout* shownInterface() const override;
    const ads::AdLayout* shownAds() const override;

private:
    bool m_fixedStep;
    bool m_workerThreads;
    bool m_sound;
    std::filesystem::path m_fontFolder;
    std::shared_ptr<const art::ArtBook> m_art;
    std::unique_ptr<OpenAlAudioOut> m_audio;
    bool m_audioOpen = false;
    std::unique_ptr<gl::FramePainter> m_painter;
    std::unique_ptr<HostCore> m_core; ///< after what it asks the backend about; goes first
    Ref<Button> m_pressedLook, m_hoveredLook;
    std::function<void(gl::FrameInfo&)> m_decorate;
};

} // namespace rd
