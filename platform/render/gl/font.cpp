/*
 * Turns UTF-8 text into textured quads. Text is decoded to code points, wrap() splits them into
 * lines, and layout() walks each line placing glyphs by advance and kerning. All of these go
 * through glyph(), which on first use renders a distance-field picture, finds it room with place()
 * and widens the range of changed rows the painter uploads. Glyph measures are kept in em, so one
 * cached picture serves every text size. load() has to succeed before text is laid out, and even
 * measuring can change the atlas.
 */
#include "platform/render/gl/font.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace rd::gl {

namespace {

constexpr float kBakePx = 40.0f;  ///< glyph pictures are made at this many pixels per em
constexpr int kPadding = 5;       ///< pixels of distance field round each glyph
constexpr unsigned char kOnEdge = 128;
// Chosen so the field falls from 128 on the outline to 0 exactly at the padding's edge: 128 / 5 =
// 25.6 per pixel, and 5 pixels out gives 128 - 5 * 25.6 = 0.
constexpr float kDistanceScale = 128.0f / kPadding;

bool isSpace(int c) { return c == ' ' || c == '\t'; }

/// The whole file, through C's stdio: a stream would bring the library's locale code into the web
/// game's download.
bool readWhole(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    out.clear();
    unsigned char chunk[1 << 14];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get())) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 at the end of the file and on an error alike, so only ferror tells a
    // complete read from a broken one.
    return !std::ferror(file.get());
}

} // namespace

// The lead byte gives the number of continuation bytes, each of which adds six bits. C3 A9 has
// need 1 and cp 3, then (3 << 6) | 0x29 = 233, which is U+00E9.
std::vector<int> decodeUtf8(std::string_view s) {
    std::vector<int> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int need = 0, cp = 0;
        if (c < 0x80) cp = c;
        else if ((c & 0xe0) == 0xc0) need = 1, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0) need = 2, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0) need = 3, cp = c & 0x07;
        else {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= need; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(need) + 1;
    }
    return out;
}

Font::Font() : m_atlas(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {}

// Has to be defined here, where stb_truetype.h makes stbtt_fontinfo a complete type; the header
// only declares it, and deleting through an incomplete type is undefined.
Font::~Font() {
    for (Face& f : m_faces) delete f.info;
}

bool Font::load(const std::filesystem::path& regular, const std::filesystem::path& bold, std::string& error) {
    const std::filesystem::path files[2] = {regular, bold};
    for (int i = 0; i < 2; ++i) {
        Face& f = m_faces[i];
        if (!readWhole(files[i], f.data)) {
            error = files[i].string() + ": cannot be read";
            return false;
        }
        delete f.info;
        f.info = new stbtt_fontinfo{};
        // stb_truetype is given no length, so data shorter than a font's 12-byte header is turned
        // away before it is parsed. The info keeps pointing into f.data, whose bytes must stay in
        // place while it is in use.
        if (f.data.size() < 12 || !stbtt_InitFont(f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
            error = files[i].string() + ": not a TrueType font";
            delete f.info;
            f.info = nullptr;
            return false;
        }
        // Em to one pixel, so this is one over the font's units per em: with 2048 units, an
        // advance of 1024 becomes 0.5 em.
        f.emScale = stbtt_ScaleForMappingEmToPixels(f.info, 1.0f);
    }
    int ascent = 0, descent = 0, gap = 0;
    // The regular face's metrics serve both faces, so bold and regular text of one size share
    // baselines and line height. Descent is negative below the baseline, which is why heights are
    // written as ascent minus descent.
    stbtt_GetFontVMetrics(m_faces[0].info, &ascent, &descent, &gap);
    m_ascent = ascent * m_faces[0].emScale;
    m_descent = descent * m_faces[0].emScale;
    m_lineGap = gap * m_faces[0].emScale;
    return true;
}

// Packs pictures left to right on shelves, each as tall as its tallest picture, with a one-texel
// gap between them. With x at 1000, a picture 30 wide would need 1031 texels, so a new shelf
// starts at x = 1. False means no height is left; nothing is reserved then.
bool Font::place(int w, int h, glm::ivec2& at) {
    if (m_shelf.x + w + 1 > kAtlasSize) {
        m_shelf = {1, m_shelf.y + m_shelfHeight + 1};
        m_shelfHeight = 0;
    }
    if (m_shelf.y + h + 1 > kAtlasSize) return false;
    at = m_shelf;
    m_shelf.x += w + 1;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

// Looks the glyph up by face and code point, making it on a miss. The returned reference survives
// later insertions, since map nodes do not move, but not the clearing of a full atlas, so don't
// hold it across a call that may make another glyph.
const Font::Glyph& Font::glyph(int face, int codepoint) {
    auto key = std::make_pair(face, codepoint);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    const Face& f = m_faces[face];
    int index = stbtt_FindGlyphIndex(f.info, codepoint);
    // Index 0 is the font's missing glyph; a question mark stands in, cached under the code point
    // that was asked for.
    if (index == 0 && codepoint > ' ') index = stbtt_FindGlyphIndex(f.info, '?');
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(f.info, index, &advance, &bearing);
    g.advance = advance * f.emScale;
    if (!isSpace(codepoint)) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        const float scale = f.emScale * kBakePx;
        unsigned char* sdf = stbtt_GetGlyphSDF(f.info, scale, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
        // Null comes back for a glyph without an outline; it is still cached, with its advance but
        // nothing to draw.
        if (sdf) {
            glm::ivec2 at{0, 0};
            if (!place(w, h, at)) {
                // Full: start the atlas again; glyphs already laid out this frame may show wrong for a frame.
                m_glyphs.clear();
                std::fill(m_atlas.begin(), m_atlas.end(), 0);
                m_shelf = {1, 1};
                m_shelfHeight = 0;
                // The wipe touched every row, so all of them must be uploaded again, not just
                // those of the new glyph.
                m_dirtyFirst = 0;
                m_dirtyEnd = kAtlasSize;
                place(w, h, at);
            }
            // The picture's rows are packed w bytes apart while the atlas's are kAtlasSize apart,
            // hence the copy row by row.
            for (int y = 0; y < h; ++y)
                std::copy_n(sdf + y * w, w, m_atlas.begin() + (static_cast<std::ptrdiff_t>(at.y + y) * kAtlasSize + at.x));
            stbtt_FreeSDF(sdf, nullptr);
            g.drawn = true;
            g.offset = glm::vec2(xoff, yoff) / kBakePx;
            g.size = glm::vec2(w, h) / kBakePx;
            g.uv0 = glm::vec2(at) / static_cast<float>(kAtlasSize);
            g.uv1 = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kAtlasSize);
            m_dirtyFirst = std::min(m_dirtyFirst, at.y);
            m_dirtyEnd = std::max(m_dirtyEnd, at.y + h);
        }
    }
    return m_glyphs.emplace(key, g).first->second;
}

float Font::kern(int face, int a, int b) const {
    const Face& f = m_faces[face];
    return stbtt_GetCodepointKernAdvance(f.info, a, b) * f.emScale;
}

float Font::measure(std::string_view utf8, float sizePx, bool bold) {
    if (!loaded()) return 0;
    const int face = bold ? 1 : 0;
    float w = 0;
    int prev = 0;
    for (int c : decodeUtf8(utf8)) {
        // Zero marks the start of the text, where there is no pair to kern.
        if (prev) w += kern(face, prev, c);
        w += glyph(face, c).advance;
        prev = c;
    }
    return w * sizePx;
}

// Greedy wrapping that goes back to the last space when a glyph would pass maxWidth. With glyphs
// 10 px wide, a 5 px space and maxWidth 40, "aa bb" reaches 35 before the last b; 45 is too wide,
// so the line {0, 2, 20} is closed and the next starts at 3. A word with no space before it on its
// line is left to overflow.
std::vector<Font::Line> Font::wrap(const std::vector<int>& text, int face, float sizePx, float maxWidth) {
    // Lines as ranges of code points, broken at newlines and wrapped between words.
    std::vector<Line> lines;
    auto advanceOf = [&](std::size_t i) {
        float a = glyph(face, text[i]).advance * sizePx;
        if (i + 1 < text.size()) a += kern(face, text[i], text[i + 1]) * sizePx;
        return a;
    };
    std::size_t lineStart = 0, lastBreak = std::string::npos;
    float width = 0, widthAtBreak = 0;
    // Runs one past the end so the last line is closed by the same branch as a newline; empty text
    // or a trailing newline therefore yields an empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0;
            lastBreak = std::string::npos;
            continue;
        }
        if (isSpace(text[i])) {
            lastBreak = i;
            // Taken before the space's own advance is added, so a wrapped line's width leaves the
            // space out and centred or right-aligned text is not shifted by it.
            widthAtBreak = width;
        }
        const float a = advanceOf(i);
        // Spaces may hang past the edge without causing a wrap, and lastBreak > lineStart keeps a
        // leading space from closing an empty line.
        if (width + a > maxWidth && !isSpace(text[i]) && lastBreak != std::string::npos && lastBreak > lineStart) {
            lines.push_back({lineStart, lastBreak, widthAtBreak});
            lineStart = lastBreak + 1;
            width = 0;
            // The glyphs after the break move to the new line, so their widths are summed again;
            // glyph i itself is added below.
            for (std::size_t k = lineStart; k < i; ++k) width += advanceOf(k);
            lastBreak = std::string::npos;
        }
        width += a;
    }
    return lines;
}

void Font::layout(std::string_view utf8, float sizePx, bool bold, glm::vec2 boxMin, glm::vec2 boxMax, TextAlign align,
                  std::vector<GlyphQuad>& out) {
    if (!loaded() || utf8.empty() || sizePx <= 0) return;
    const int face = bold ? 1 : 0;
    const std::vector<int> text = decodeUtf8(utf8);
    const std::vector<Line> lines = wrap(text, face, sizePx, std::max(boxMax.x - boxMin.x, 1.0f));
    const float lh = lineHeight(sizePx);
    // Line steps separate the baselines, and one ascent-to-descent height covers the outer edges.
    // For one line at 100 px, ascent 0.93 and descent -0.24, the block is 117 px; in a box from 0
    // to 200 the baseline lands at 100 - 58.5 + 93 = 134.5. A block taller than the box spills
    // equally above and below.
    const float block = (static_cast<float>(lines.size()) - 1) * lh + (m_ascent - m_descent) * sizePx;
    float baseline = (boxMin.y + boxMax.y) * 0.5f - block * 0.5f + m_ascent * sizePx;
    for (const Line& line : lines) {
        float x = boxMin.x;
        if (align == TextAlign::Center) x = (boxMin.x + boxMax.x - line.width) * 0.5f;
        else if (align == TextAlign::Right) x = boxMax.x - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = glyph(face, text[i]);
            if (g.drawn) {
                const glm::vec2 p0(x + g.offset.x * sizePx, baseline + g.offset.y * sizePx);
                out.push_back({p0, p0 + g.size * sizePx, g.uv0, g.uv1});
            }
            x += glyph(face, text[i]).advance * sizePx;
            // Adds the same advances and kerning as wrap(), so the pen ends where the line's
            // stored width says; the two must change together.
            if (i + 1 < text.size()) x += kern(face, text[i], text[i + 1]) * sizePx;
        }
        baseline += lh;
    }
}

std::pair<glm::vec2, glm::vec2> Font::ink(std::string_view utf8, float sizePx, bool bold, glm::vec2 boxMin,
                                          glm::vec2 boxMax, TextAlign align) {
    std::vector<GlyphQuad> quads;
    layout(utf8, sizePx, bold, boxMin, boxMax, align, quads);
    // A glyph's picture carries its distance field's padding round the outline.
    const float pad = static_cast<float>(kPadding) / kBakePx * sizePx;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const GlyphQuad& q : quads) {
        // Pulls each quad in by the padding, 5/40 of the text size, so 40 px text loses 5 px on
        // each side.
        lo = glm::min(lo, glm::min(q.p0, q.p1) + pad);
        hi = glm::max(hi, glm::max(q.p0, q.p1) - pad);
    }
    return {lo, hi};
}

// Measures each run between spaces, tabs and newlines and scales by the widest. Widths grow in
// proportion to size, so one division suffices: a 100 px word in an 80 px box gives 0.8. In a 50
// px box the floor of 0.6 applies and the word, now 60 px, still sticks out.
float Font::fitSize(std::string_view utf8, float sizePx, bool bold, float boxWidth) {
    float widest = 0;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find_first_of(" \n\t", start);
        if (end == std::string_view::npos) end = utf8.size();
        if (end > start) widest = std::max(widest, measure(utf8.substr(start, end - start), sizePx, bold));
        start = end + 1;
    }
    // A word wider than its box cannot wrap: it shrinks a little to fit rather than spill out.
    if (widest > boxWidth && widest > 0) sizePx *= std::max(0.6f, boxWidth / widest);
    return sizePx;
}

} // namespace rd::gl
