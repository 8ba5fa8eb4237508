#include "platform/render/gl/frame_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/engine.hpp"
#include "platform/render/gl/toast_box.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/widgets.hpp"

namespace rd::gl {

FramePainter::FramePainter(bool backgroundArt, std::shared_ptr<const art::ArtBook> art)
    : m_assets(backgroundArt, std::move(art)), m_scene(m_assets), m_ui(m_assets, m_font) {}

FramePainter::~FramePainter() = default;

bool FramePainter::init(const std::filesystem::path& fontFolder, std::string& error, std::string& warning) {
    if (!m_scene.init(error) || !m_ui.init(error)) return false;
    if (!m_font.load(fontFolder / "DejaVuSans.ttf", fontFolder / "DejaVuSans-Bold.ttf", warning))
        warning = "no text will show: " + warning;
    return true;
}

void FramePainter::draw(Engine& engine, glm::ivec2 framebuffer, const FrameInfo& info) {
    static const HostTexts kNoTexts;
    const HostTexts& texts = info.texts ? *info.texts : kNoTexts;
    m_assets.update();
    makeSceneArt(info.world ? *info.world : engine, engine);
    const glm::vec2 window(framebuffer);
    m_layout = UiLayout::build(engine, UiScreen{window, info.safeArea, info.pixelRatio});
    // Under a screen's opaque backdrop picture nothing of the world shows: a software renderer would
    // spend a whole screen of fragments on a sky no one sees.
    const bool hidden = backdropCovers(window);
    m_scene.draw(info.world ? *info.world : engine, framebuffer, info.ghost.engine ? &info.ghost : nullptr, hidden,
                 info.sceneScale);
    m_ui.begin(window);
    if (!hidden) drawWorldTexts(window);
    m_ui.layout(m_layout, info.pointer);
    if (!info.note.text.empty()) drawNote(info.note);
    m_adLayout = info.ads ? layoutAds(*info.ads, window) : ads::AdLayout{};
    if (info.ads) paintAds(m_ui, *info.ads, m_adLayout, window, info.seconds, texts.testBanner);
    drawToast(engine);
    if (info.upright) {
        paintTurnVeil(window, texts);
    } else if (info.paused) {
        const float s = UiLayout::scaleFor(window);
        m_ui.rect({0, 0}, window, {0.02f, 0.05f, 0.1f, 0.55f});
        m_ui.text(texts.paused, 120 * s, true, {0, 0}, {window.x, window.y * 0.5f + 60 * s}, TextAlign::Center, {1, 1, 1, 1}, true);
        m_ui.text(info.tapToGoOn ? texts.goOnTap : texts.goOnClick, 44 * s, false, {0, window.y * 0.5f + 40 * s}, {window.x, window.y * 0.5f + 140 * s},
                  TextAlign::Center, {0.85f, 0.9f, 1.0f, 1.0f}, true);
    }
    m_ui.end();
}

void FramePainter::makeSceneArt(Engine& world, Engine& engine) {
    // Painted on the drawing thread (the browser has no workers), a texture first needed in play would
    // stop the game for as long as its painting takes; with the scene's first picture it is one longer
    // frame as the scene opens. What a behaviour changes later is still made when first drawn.
    const std::pair<const Engine*, long> nowWorld{&world, world.scenes().loads()};
    const std::pair<const Engine*, long> nowInterface{&engine, engine.scenes().loads()};
    if (nowWorld != m_artWorld) {
        m_artWorld = nowWorld;
        for (const auto& o : world.objects())
            for (const auto& c : o->components()) {
                if (detail::isA<ParticleSystem>(*c)) m_assets.particleAtlas();
                if (!detail::isA<Renderer>(*c)) continue;
                const Renderer& r = static_cast<const Renderer&>(*c);
                if (!r.mesh.empty()) m_assets.mesh(r.mesh);
                if (!r.material().mainTexture.empty()) m_assets.texture(r.material().mainTexture);
            }
    }
    if (nowInterface != m_artInterface) {
        m_artInterface = nowInterface;
        for (const auto& o : engine.objects())
            if (const Image* image = o->component<Image>(); image && !image->sprite().empty())
                m_assets.sprite(image->sprite());
    }
}

bool FramePainter::backdropCovers(glm::vec2 window) {
    for (const UiNode& n : m_layout.nodes()) {
        // A button's picture changes its look with the pointer; a turned one leaves corners open.
        if (!n.image || n.owner || n.image->color.a < 0.999f || n.image->sprite().empty()) continue;
        if (n.object->transform().rotation() != glm::quat(1, 0, 0, 0)) continue;
        const glm::vec2 lo = glm::min(n.min, n.max), hi = glm::max(n.min, n.max);
        if (lo.x > 0 || lo.y > 0 || hi.x < window.x || hi.y < window.y) continue;
        const GpuSprite& s = m_assets.sprite(n.image->sprite());
        if (s.opaque && !s.preserveAspect) return true;
    }
    return false;
}

std::pair<glm::vec2, glm::vec2> noticeButtonBox(glm::vec2 window) {
    const float s = std::min(window.x / 720.0f, window.y / 320.0f);
    const glm::vec2 half(90 * s, 28 * s);
    const glm::vec2 centre(window.x * 0.5f, window.y - 60 * s);
    return {centre - half, centre + half};
}

void FramePainter::drawNotice(glm::ivec2 framebuffer, const NoticeLook& notice) {
    m_assets.update();
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glClearColor(0.02f, 0.05f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::vec2 window(framebuffer);
    // Laid out for a small window, scaled with it as the interface is.
    const float s = std::min(window.x / 720.0f, window.y / 320.0f), pad = 32 * s;
    m_ui.begin(window);
    m_ui.text(notice.heading, m_font.fitSize(notice.heading, 30 * s, true, window.x - 2 * pad), true, {pad, 40 * s},
              {window.x - pad, 130 * s}, TextAlign::Center, {1, 1, 1, 1}, false);
    m_ui.text(notice.detail, m_font.fitSize(notice.detail, 18 * s, false, window.x - 2 * pad), false, {pad, 140 * s},
              {window.x - pad, 200 * s}, TextAlign::Center, {0.85f, 0.9f, 1.0f, 1.0f}, false);
    const auto [min, max] = noticeButtonBox(window);
    const glm::vec4 face = notice.buttonPressed   ? glm::vec4(0.8f, 0.58f, 0.1f, 1.0f)
                           : notice.buttonHovered ? glm::vec4(1.0f, 0.85f, 0.3f, 1.0f)
                                                  : glm::vec4(1.0f, 0.78f, 0.18f, 1.0f);
    m_ui.rect(min, max, face);
    m_ui.text(notice.button, 24 * s, true, min, max, TextAlign::Center, {0.02f, 0.05f, 0.1f, 1.0f}, false);
    m_ui.end();
}

void FramePainter::drawNote(const HudNote& note) {
    for (const UiNode& n : m_layout.nodes()) {
        if (n.object != note.below || !n.text) continue;
        // On the object's line, just after its text, a size smaller and a shade paler: read with it,
        // never over what lies under it.
        const float counter = n.text->fontSize * m_layout.scale();
        const float size = std::max(counter * 0.6f, 11.0f * m_layout.screen().pixelRatio);
        const float width = n.max.x - n.min.x, drawn = std::min(m_font.measure(n.text->text(), counter, true), width);
        const float textEnd = n.text->align == "left"    ? n.min.x + drawn
                              : n.text->align == "right" ? n.max.x
                                                         : n.min.x + (width + drawn) / 2;
        const glm::vec2 min(textEnd + size * 0.6f, n.min.y);
        const glm::vec2 max(min.x + m_font.measure(note.text, size, true) + size, n.max.y);
        m_ui.text(note.text, size, true, min, max, TextAlign::Left, {0.85f, 0.95f, 1.0f, 0.9f}, true);
        return;
    }
}

void FramePainter::drawToast(const Engine& engine) {
    const std::optional<Toasts::Shown> toast = engine.toasts().current(engine.time().realTime());
    if (!toast) return;
    // Over everything (the banner too) but a full-screen pause; it takes no presses.
    const ToastBox box = toastBox(m_font, m_layout, toast->text);
    const float s = m_layout.scale();
    const float a = toast->opacity;
    m_ui.rect(box.min, box.max, {0.02f, 0.06f, 0.13f, 0.92f * a});
    m_ui.rect({box.min.x, box.max.y - 4 * s}, box.max, {1.0f, 0.78f, 0.18f, a});
    m_ui.text(toast->text, box.textSize, true, box.min + glm::vec2(box.pad / 2, 0), box.max - glm::vec2(box.pad / 2, 0),
              TextAlign::Center, {1, 1, 1, a}, true);
}

void FramePainter::paintTurnVeil(glm::vec2 window, const HostTexts& texts) {
    // Sized by the short side: the interface's own scale, made for a canvas on its side, would make
    // the words too small to read on an upright phone.
    const float s = std::min(window.x, window.y) / kReferenceCanvas.y;
    const glm::vec2 c(window.x * 0.5f, window.y * 0.45f);
    m_ui.rect({0, 0}, window, {0.02f, 0.05f, 0.1f, 0.97f});
    // A phone on its side, the way to hold it.
    const glm::vec2 phone(300 * s, 160 * s), screen(250 * s, 124 * s);
    m_ui.rect(c - glm::vec2(phone.x / 2, phone.y + 60 * s), c + glm::vec2(phone.x / 2, -60 * s), {0.85f, 0.9f, 1.0f, 1.0f});
    m_ui.rect(c - glm::vec2(screen.x / 2, screen.y + 78 * s), c + glm::vec2(screen.x / 2, -78 * s), {0.16f, 0.55f, 0.88f, 1.0f});
    m_ui.text(texts.turnPhone, 84 * s, true, {0, c.y - 30 * s}, {window.x, c.y + 80 * s}, TextAlign::Center, {1, 1, 1, 1}, true);
    m_ui.text(texts.turnPhoneWhy, 44 * s, false, {0, c.y + 90 * s}, {window.x, c.y + 160 * s},
              TextAlign::Center, {0.85f, 0.9f, 1.0f, 1.0f}, true);
}

void FramePainter::drawWorldTexts(glm::vec2 window) {
    const CameraView& view = m_scene.lastView();
    if (!view.found) return;
    const glm::mat4 viewProj = view.projection * view.view;
    // Pixels one world unit covers at unit distance.
    const float perUnit = window.y / (2.0f * std::tan(glm::radians(view.fieldOfView) / 2));
    for (const WorldText& w : m_layout.worldTexts()) {
        const glm::vec4 clip = viewProj * glm::vec4(w.position, 1.0f);
        if (clip.w <= 0.1f || w.text->text().empty()) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 at((ndc.x * 0.5f + 0.5f) * window.x, (0.5f - ndc.y * 0.5f) * window.y);
        const float size = w.text->fontSize * perUnit / clip.w;
        if (size < 2.0f || size > window.y) continue;
        const glm::vec2 half(size * 40.0f, size);
        m_ui.text(w.text->text(), size, true, at - half, at + half, TextAlign::Center, w.text->color, true);
    }
}

std::vector<uint8_t> FramePainter::readPixels(glm::ivec2 fb) const {
    std::vector<uint8_t> px(static_cast<std::size_t>(fb.x) * fb.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, fb.x, fb.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's first row is the bottom one.
    const std::size_t row = static_cast<std::size_t>(fb.x) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < fb.y / 2; ++y) {
        uint8_t* a = &px[static_cast<std::size_t>(y) * row];
        uint8_t* b = &px[static_cast<std::size_t>(fb.y - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255; // the window is opaque
    return px;
}

} // namespace rd::gl
