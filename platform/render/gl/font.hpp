#pragma once
// Font: the interface's text from two TrueType faces (regular and bold), rasterised with stb_truetype as
// signed-distance glyphs into one atlas, so a label stays sharp at any size the window scales it to.
// Glyphs are made the first time they are shown. Layout wraps words to the box, breaks at newlines and
// centres the lines vertically. The atlas is CPU memory; the painter uploads the rows that changed.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

struct stbtt_fontinfo;

namespace rd::gl {

enum class TextAlign { Left, Center, Right };

/// One glyph to draw, in window pixels (y down) and atlas texture coordinates (v down).
struct GlyphQuad {
    glm::vec2 p0, p1;
    glm::vec2 uv0, uv1;
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads both faces; false with a reason when a file is missing or is not a font.
    bool load(const std::filesystem::path& regular, const std::filesystem::path& bold, std::string& error);
    bool loaded() const { return m_faces[0].info != nullptr; }

    /// Lays UTF-8 text out in the box (window pixels, y down) at `sizePx` pixels per em; appends quads.
    void layout(std::string_view utf8, float sizePx, bool bold, glm::vec2 boxMin, glm::vec2 boxMax, TextAlign align,
                std::vector<GlyphQuad>& out);
    /// Width in pixels of one line of text, without wrapping.
    float measure(std::string_view utf8, float sizePx, bool bold);
    /// Where layout() puts the outlines of the text's glyphs: their bounding box, window pixels (y down);
    /// min > max when nothing shows.
    std::pair<glm::vec2, glm::vec2> ink(std::string_view utf8, float sizePx, bool bold, glm::vec2 boxMin, glm::vec2 boxMax,
                                        TextAlign align);
    /// The size text is set at in a box `boxWidth` pixels wide: `sizePx`, or less (down to 60%) when a
    /// word, which cannot wrap, is wider than the box.
    float fitSize(std::string_view utf8, float sizePx, bool bold, float boxWidth);
    /// Distance between baselines, pixels.
    float lineHeight(float sizePx) const { return sizePx * (m_ascent - m_descent + m_lineGap); }

    /// One byte per texel: the signed distance, 128 on the outline.
    const std::vector<uint8_t>& atlas() const { return m_atlas; }
    /// The rows of the atlas changed since the last call, as [first, end) (first == end: none); upload them.
    std::pair<int, int> takeDirtyRows() {
        const std::pair<int, int> rows = m_dirtyEnd > m_dirtyFirst ? std::pair(m_dirtyFirst, m_dirtyEnd) : std::pair(0, 0);
        m_dirtyFirst = kAtlasSize;
        m_dirtyEnd = 0;
        return rows;
    }

private:
    struct Face {
        std::vector<unsigned char> data;
        ::stbtt_fontinfo* info = nullptr;
        float emScale = 0; ///< font units to em
    };
    struct Glyph {
        bool drawn = false;          ///< has a picture (a space has none)
        float advance = 0;           ///< em
        glm::vec2 offset{0.0f};      ///< em, top-left of the picture from the pen (y down)
        glm::vec2 size{0.0f};        ///< em
        glm::vec2 uv0{0.0f}, uv1{0.0f};
    };
    struct Line {
        std::size_t begin, end; ///< code points
        float width;            ///< pixels
    };
    std::vector<Line> wrap(const std::vector<int>& text, int face, float sizePx, float maxWidth);
    const Glyph& glyph(int face, int codepoint);
    bool place(int w, int h, glm::ivec2& at);
    float kern(int face, int a, int b) const;

    Face m_faces[2];
    float m_ascent = 0.93f, m_descent = -0.24f, m_lineGap = 0.0f; ///< em
    std::map<std::pair<int, int>, Glyph> m_glyphs;
    std::vector<uint8_t> m_atlas;
    glm::ivec2 m_shelf{1, 1}; ///< next free spot on the current shelf
    int m_shelfHeight = 0;
    int m_dirtyFirst = 0, m_dirtyEnd = kAtlasSize; ///< rows changed and not yet taken; the whole atlas at first
};

/// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<int> decodeUtf8(std::string_view text);

} // namespace rd::gl
