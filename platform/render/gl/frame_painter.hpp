#pragma once
// FramePainter: one whole picture of the game: the world, the interface on top, the ads over both, the
// engine's toast over those and, while the game is paused, a veil saying so. It keeps the last
// interface and ad layouts so the host can send a click to what the player saw. GL thread only, with
// the context current.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/ad_overlay_painter.hpp"
#include "platform/render/gl/font.hpp"
#include "platform/render/gl/gpu_assets.hpp"
#include "platform/render/gl/scene_painter.hpp"
#include "platform/ui/host_texts.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/render/gl/ui_painter.hpp"

namespace rd {
class Engine;
}

namespace rd::gl {

/// A character of another engine drawn into this picture, see-through (a ghost racing the player).
struct GhostLook {
    Engine* engine = nullptr;       ///< the engine it lives in; nullptr: none
    const Object* root = nullptr;   ///< it and everything under it is drawn
    float opacity = 0.45f;
};

/// A line of the host's own beside a laid-out object of the interface (under it, in its alignment).
struct HudNote {
    std::string text;
    const Object* below = nullptr;
};

struct FrameInfo {
    const ads::AdOverlay* ads = nullptr; ///< nullptr: no ads on screen
    UiPointerLook pointer;
    /// The host's own words (its veils, the simulated ads'); nullptr: none written.
    const HostTexts* texts = nullptr;
    /// The game is paused by its host: a veil saying so, and how to go on (a tap, else a click).
    bool paused = false;
    bool tapToGoOn = false;
    /// The window stands upright and the game, made to be played on its side, waits for a turn.
    bool upright = false;
    double seconds = 0; ///< real seconds, for what moves on its own (the ads' video)
    UiInsets safeArea;       ///< window pixels at each edge the interface keeps clear of
    float pixelRatio = 1.0f; ///< window pixels per CSS pixel
    /// Of the window's width and height the world is drawn at (dynamic resolution); the interface
    /// is drawn at the window's size whatever it is.
    float sceneScale = 1.0f;
    /// Another engine whose world is drawn in place of this one's, under this one's interface (a run
    /// watched); nullptr: this engine's own.
    Engine* world = nullptr;
    GhostLook ghost;
    HudNote note;
};

/// A notice in a window of its own, with no game behind it: a heading, a line of detail (a path; set
/// smaller, as it may not wrap) and one button.
struct NoticeLook {
    std::string heading;
    std::string detail;
    std::string button;
    bool buttonHovered = false;
    bool buttonPressed = false;
};
/// Where drawNotice() puts the notice's button in a window of this many pixels, as (min, max).
std::pair<glm::vec2, glm::vec2> noticeButtonBox(glm::vec2 window);

class FramePainter {
public:
    /// `backgroundArt`: textures and sprites are painted on worker threads (see GpuAssets); `art`: the
    /// recipes of every name drawn (none: stand-ins).
    FramePainter(bool backgroundArt, std::shared_ptr<const art::ArtBook> art);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    /// Builds the shaders and reads the DejaVu faces from `fontFolder`. False when the shaders fail; a
    /// missing font only leaves `warning` set (the game then shows no text).
    bool init(const std::filesystem::path& fontFolder, std::string& error, std::string& warning);
    void draw(Engine& engine, glm::ivec2 framebuffer, const FrameInfo& info);
    /// The whole picture is the notice.
    void drawNotice(glm::ivec2 framebuffer, const NoticeLook& notice);

    /// The interface as last drawn; its objects may be gone once the engine has run another frame.
    const UiLayout& layout() const { return m_layout; }
    /// The ads as last drawn.
    const ads::AdLayout& adLayout() const { return m_adLayout; }
    GpuAssets& assets() { return m_assets; }
    const ScenePainter& scene() const { return m_scene; }
    /// The framebuffer's pixels, RGBA, top row first.
    std::vector<uint8_t> readPixels(glm::ivec2 framebuffer) const;

private:
    /// After a scene load, in the world or the interface's engine: the art of every object in them made
    /// now (in the background where there are workers), not as each first comes into view.
    void makeSceneArt(Engine& world, Engine& engine);
    /// An opaque picture of the interface covers the whole window (a screen's backdrop).
    bool backdropCovers(glm::vec2 window);
    void paintTurnVeil(glm::vec2 window, const HostTexts& texts);
    void drawWorldTexts(glm::vec2 window);
    void drawToast(const Engine& engine);
    void drawNote(const HudNote& note);

    GpuAssets m_assets;
    Font m_font;
    ScenePainter m_scene;
    UiPainter m_ui;
    UiLayout m_layout;
    ads::AdLayout m_adLayout;
    /// The engines and their scene loads the art was last made for (makeSceneArt).
    std::pair<const Engine*, long> m_artWorld{nullptr, 0}, m_artInterface{nullptr, 0};
};

} // namespace rd::gl
