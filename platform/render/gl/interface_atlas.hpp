#pragma once
// InterfaceAtlas: the interface's pictures and the font's glyphs side by side in one texture, so the
// whole interface draws with one texture bound and its batches break only where the shader or the
// blending would. The glyphs' area is taken first, at a corner; pictures are packed around it as the art
// code makes them (at start, or the first time a name is drawn), each with a gutter of its own edge
// pixels so filtering and the first mipmap levels never bleed a neighbour in. The glyphs are sampled
// from the base level only (their distance field is resolved per pixel), so new glyphs never need the
// mipmaps made again. A picture that no longer fits is left to its caller, which gives it a texture of
// its own. GL thread only.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/procedural/atlas_packer.hpp"
#include "platform/render/gl/gl_api.hpp"

namespace rd::gl {

class InterfaceAtlas {
public:
    static constexpr int kSize = art::InterfaceLayout::kSize;

    /// `glyphArea`: the side of the font's own square atlas, placed in this one.
    explicit InterfaceAtlas(int glyphArea);
    ~InterfaceAtlas();
    InterfaceAtlas(const InterfaceAtlas&) = delete;
    InterfaceAtlas& operator=(const InterfaceAtlas&) = delete;

    /// Places a picture given as RGBA rows, first row at v = 0; false when it no longer fits. `uv`
    /// gets its corners in the atlas: (u0, v0, u1, v1).
    bool add(int width, int height, const std::vector<std::uint8_t>& rows, glm::vec4& uv);
    /// Copies rows [first, end) of the font's atlas (one distance byte a texel, `glyphArea` wide).
    void updateGlyphs(const std::vector<std::uint8_t>& distances, int first, int end);
    /// A point of the font's atlas (0..1 on each side) as a point of this one.
    glm::vec2 glyphUv(glm::vec2 fontUv) const {
        return (glm::vec2(m_layout.glyphs()) + fontUv * static_cast<float>(m_glyphArea)) / static_cast<float>(kSize);
    }
    /// Brings the mipmaps up to date after pictures were added; before drawing with the atlas.
    void prepare();
    GLuint texture() const { return m_texture; }

private:
    GLuint m_texture = 0;
    art::InterfaceLayout m_layout;
    int m_glyphArea;
    bool m_dirty = false;
};

} // namespace rd::gl
