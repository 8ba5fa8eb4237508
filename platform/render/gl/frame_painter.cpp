#include "platform/render/gl/frame_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    m_assets.update();
    m_scene.draw(engine, framebuffer);
    const glm::vec2 window(framebuffer);
    m_layout = UiLayout::build(engine, UiScreen{window, info.safeArea, info.pixelRatio});
    m_ui.begin(window);
    drawWorldTexts(window);
    m_ui.layout(m_layout, info.pointer);
    m_adLayout = info.ads ? layoutAds(*info.ads, window) : ads::AdLayout{};
    if (info.ads) paintAds(m_ui, *info.ads, m_adLayout, window, info.seconds);
    if (!info.notice.empty()) {
        // A strip along the top, over everything but a full-screen pause.
        const float s = UiLayout::scaleFor(window);
        m_ui.rect({0, 0}, {window.x, 64 * s}, {0.55f, 0.08f, 0.06f, 0.85f});
        m_ui.text(info.notice, 34 * s, true, {0, 0}, {window.x, 64 * s}, TextAlign::Center, {1, 1, 1, 1}, true);
        m_ui.flush();
    }
    if (info.upright) {
        paintTurnVeil(window);
    } else if (info.paused) {
        const float s = UiLayout::scaleFor(window);
        m_ui.rect({0, 0}, window, {0.02f, 0.05f, 0.1f, 0.55f});
        m_ui.text("Paused", 120 * s, true, {0, 0}, {window.x, window.y * 0.5f + 60 * s}, TextAlign::Center, {1, 1, 1, 1}, true);
        m_ui.text(info.goOn, 44 * s, false, {0, window.y * 0.5f + 40 * s}, {window.x, window.y * 0.5f + 140 * s},
                  TextAlign::Center, {0.85f, 0.9f, 1.0f, 1.0f}, true);
    }
    m_ui.end();
}

void FramePainter::paintTurnVeil(glm::vec2 window) {
    // Sized by the short side: the interface's own scale, made for a canvas on its side, would make
    // the words too small to read on an upright phone.
    const float s = std::min(window.x, window.y) / kReferenceCanvas.y;
    const glm::vec2 c(window.x * 0.5f, window.y * 0.45f);
    m_ui.rect({0, 0}, window, {0.02f, 0.05f, 0.1f, 0.97f});
    // A phone on its side, the way to hold it.
    const glm::vec2 phone(300 * s, 160 * s), screen(250 * s, 124 * s);
    m_ui.rect(c - glm::vec2(phone.x / 2, phone.y + 60 * s), c + glm::vec2(phone.x / 2, -60 * s), {0.85f, 0.9f, 1.0f, 1.0f});
    m_ui.rect(c - glm::vec2(screen.x / 2, screen.y + 78 * s), c + glm::vec2(screen.x / 2, -78 * s), {0.16f, 0.55f, 0.88f, 1.0f});
    m_ui.text("Turn your phone", 84 * s, true, {0, c.y - 30 * s}, {window.x, c.y + 80 * s}, TextAlign::Center, {1, 1, 1, 1}, true);
    m_ui.text("Ringdive is played on its side", 44 * s, false, {0, c.y + 90 * s}, {window.x, c.y + 160 * s},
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
