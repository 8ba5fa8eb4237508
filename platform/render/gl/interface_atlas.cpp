/*
 * Keeps one RGBA texture that is allocated once and then filled piece by piece. The layout decides
 * where a picture goes, add() copies it there with its gutter and marks the mipmaps stale, and
 * prepare() rebuilds them once however many pictures came in. Glyph rows take a separate way in
 * and do not mark anything stale.
 */
#include "platform/render/gl/interface_atlas.hpp"

#include <algorithm>

namespace rd::gl {

InterfaceAtlas::InterfaceAtlas(int glyphArea) : m_layout(glyphArea), m_glyphArea(glyphArea) {
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Transparent until pictures arrive; the base level only, the mipmaps made from it.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    // Mipmap making and sampling both stop at level kLevels, so no smaller level is needed for the
    // texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, art::InterfaceLayout::kLevels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_dirty = true;
}

InterfaceAtlas::~InterfaceAtlas() {
    if (m_texture) glDeleteTextures(1, &m_texture);
}

bool InterfaceAtlas::add(int width, int height, const std::vector<std::uint8_t>& rows, glm::vec4& uv) {
    constexpr int kGutter = art::InterfaceLayout::kGutter;
    glm::ivec2 corner{0};
    // A refusal comes before any GL call and before uv is written, so the caller can fall back
    // with its own values intact.
    if (!m_layout.add({width, height}, corner)) return false;
    const int w = width + 2 * kGutter, h = height + 2 * kGutter;
    const glm::ivec2 at = corner - glm::ivec2(kGutter);

    // The picture with its edge pixels repeated into the gutter on every side.
    std::vector<std::uint8_t> block(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Clamping is what repeats the edges: for a picture 10 wide, gutter columns on the left
        // read column 0 and those on the right read column 9.
        const int sy = std::clamp(y - kGutter, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - kGutter, 0, width - 1);
            std::copy_n(&rows[(static_cast<std::size_t>(sy) * width + sx) * 4], 4,
                        &block[(static_cast<std::size_t>(y) * w + x) * 4]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    m_dirty = true;
    // The corners are those of the picture without its gutter, which only filtering reaches.
    const glm::vec2 lo = glm::vec2(corner) / static_cast<float>(kSize);
    const glm::vec2 hi = glm::vec2(corner + glm::ivec2(width, height)) / static_cast<float>(kSize);
    uv = {lo.x, lo.y, hi.x, hi.y};
    return true;
}

void InterfaceAtlas::updateGlyphs(const std::vector<std::uint8_t>& distances, int first, int end) {
    // The range is cut to the glyph area, so first = -3 and end = 5 copy rows 0 to 4. An empty
    // range returns before distances is indexed.
    first = std::max(first, 0);
    end = std::min(end, m_glyphArea);
    if (end <= first) return;
    // RGBA8 takes only RGBA bytes; the distance goes in every channel (the shader reads red).
    const std::size_t texels = static_cast<std::size_t>(end - first) * m_glyphArea;
    std::vector<std::uint8_t> rows(texels * 4);
    const std::uint8_t* from = &distances[static_cast<std::size_t>(first) * m_glyphArea];
    for (std::size_t i = 0; i < texels; ++i) std::fill_n(&rows[i * 4], 4, from[i]);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, m_layout.glyphs().x, m_layout.glyphs().y + first, m_glyphArea, end - first, GL_RGBA,
                    GL_UNSIGNED_BYTE, rows.data());
}

void InterfaceAtlas::prepare() {
    // Without new pictures this costs nothing, so it can be called before each draw.
    if (!m_dirty) return;
    m_dirty = false;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glGenerateMipmap(GL_TEXTURE_2D);
}

} // namespace rd::gl
