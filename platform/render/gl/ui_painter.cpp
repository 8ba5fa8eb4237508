/*
 * Turns pictures, rectangles and text into textured quads, gathers them into batches and draws the
 * batches together. A drawing takes one path between begin() and end(): start() opens it, quad()
 * appends its vertices to m_vertices, and place() moves them to the batch that m_order picks.
 * layout() walks a UiLayout's nodes and goes through the same calls, setting m_turn only around a
 * turned picture. Drawing calls only collect vertices, though text() may also update the atlas,
 * and end() reuses m_vertices to join the batches for the GPU. init() has to succeed before end()
 * can draw.
 */
#include "platform/render/gl/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/transform.hpp"
#include "platform/render/gl/shader_sources.hpp"
#include "platform/ui/widgets.hpp"

namespace rd::gl {

namespace {

const glm::vec4 kDefaultButton{0.24f, 0.56f, 1.0f, 1.0f}; ///< a button that brings no picture of its own

// Clamping comes first because tints may exceed 1 (a hovered button's 1.08) and would not fit a
// byte. The added half makes the truncating conversion round to nearest: 0.5 gives 127.5 + 0.5 =
// 128, and 1.0 gives 255.5, cut to 255.
glm::u8vec4 toBytes(glm::vec4 c) {
    const glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(k);
}

// The numbers have to agree with UiFill's methods, and fillParams() relies on 3 being radial. A
// method not listed gives 0, so the picture draws whole.
int methodCode(FillMethod m) {
    switch (m) {
    case FillMethod::Horizontal: return 1;
    case FillMethod::Vertical: return 2;
    case FillMethod::Radial: return 3;
    }
    return 0;
}

// The match is exact and case-sensitive; an empty or unknown word centres the text.
TextAlign alignOf(const std::string& a) {
    if (a == "left") return TextAlign::Left;
    if (a == "right") return TextAlign::Right;
    return TextAlign::Center;
}

/// The turn of a direction (x, y) counter-clockwise from +x, as a number from 0 to 4 that grows with the
/// angle: the shader compares these rather than angles, which would cost an arc tangent per pixel.
float diamondTurn(float x, float y) {
    // Each quadrant covers one unit: (1, 1) gives 0.5, (0, 1) gives 1, (-1, 0) gives 2 and (0, -1)
    // gives 3. The point (0, 0) has no direction and would divide zero by zero, which a cosine and
    // sine pair never passes in.
    if (y >= 0.0f) return x >= 0.0f ? y / (x + y) : 1.0f - x / (-x + y);
    return x < 0.0f ? 2.0f - y / (-x - y) : 3.0f + x / (x - y);
}

/// A fill as the shader's parameters: a radial fill's amount as the turn where it ends.
glm::vec3 fillParams(UiFill fill) {
    float amount = fill.amount;
    if (fill.method == 3) {
        const float angle = fill.amount * 6.2831853f;
        // The two ends are settled before the trigonometry, since a whole turn lands back on the
        // start, where diamondTurn() gives about 0 and a full picture would look empty. In
        // between, an amount of 0.125 is 45 degrees and becomes 0.5.
        amount = fill.amount >= 1.0f ? 4.0f : fill.amount <= 0.0f ? 0.0f : diamondTurn(std::cos(angle), std::sin(angle));
    }
    // The first number tells the kind of quad: 0 for pictures here, while text() passes 1 for
    // glyphs and 2 for their shadows.
    return {0.0f, static_cast<float>(fill.method), amount};
}

float luminance(glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

} // namespace

// Both are kept by reference, so they have to outlive the painter.
UiPainter::UiPainter(GpuAssets& assets, Font& font) : m_assets(assets), m_font(font) {}

// Handles still 0 are skipped, so a painter whose init() never ran or failed early has nothing of
// these to delete.
UiPainter::~UiPainter() {
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_baseLevel) glDeleteSamplers(1, &m_baseLevel);
}

bool UiPainter::init(std::string& error) {
    // The order matches attribute indices 0 to 4 below. Both programs build with the same list, so
    // one vertex array serves them both.
    const std::vector<std::string> attributes{"aPosition", "aUv", "aLocal", "aColor", "aParams"};
    if (!m_program.build(shaders::kUiVertex, shaders::kUiFragment, attributes, error)) return false;
    if (!m_picture.build(shaders::kUiPictureVertex, shaders::kUiPictureFragment, attributes, error)) return false;
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes back to 0..1, undoing the scaling of toBytes().
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, params)));
    glBindVertexArray(0);
    // A bound sampler object overrides the texture's own filtering, so one atlas can be read with
    // or without mipmaps from batch to batch without changing its parameters.
    glGenSamplers(1, &m_baseLevel);
    glSamplerParameteri(m_baseLevel, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m_baseLevel, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(m_baseLevel, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_baseLevel, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void UiPainter::begin(glm::vec2 window) {
    m_window = window;
    m_vertices.clear();
    m_order.clear();
}

// Anything left in m_vertices is dropped, so a drawing has to reach place() before the next one
// starts. m_minified starts false and quad() can only raise it.
void UiPainter::start(GLuint texture, Program program) {
    m_vertices.clear();
    m_texture = texture;
    m_drawingProgram = program;
    m_minified = false;
}

void UiPainter::place() {
    if (m_vertices.empty()) return;
    // The bounds come from the final corners, after any turn, so they hold the whole of a turned
    // picture.
    glm::vec4 box(m_vertices[0].position, m_vertices[0].position);
    for (const Vertex& v : m_vertices)
        box = glm::vec4(glm::min(glm::vec2(box), v.position), glm::max(glm::vec2(box.z, box.w), v.position));
    const std::size_t used = m_order.size();
    // Only the atlas's texel size is known here; any other texture keeps its mipmaps.
    const bool mipmaps = m_minified || m_texture != m_assets.atlas().texture();
    // The key packs everything a draw call cannot change midway: texture 5 with the full program
    // and mipmaps gives (5 * 2 + 1) * 2 + 1 = 23. A new piece of per-batch state has to join it,
    // or drawings that need different states would share a batch.
    const std::uint64_t key = (std::uint64_t{m_texture} * 2 + (m_drawingProgram == Program::Full)) * 2 + mipmaps;
    const std::size_t at = m_order.place(key, box);
    // An index equal to the old count means a new batch. Its slot may be left over from an earlier
    // layer, so its state is overwritten and its vertices cleared, which keeps their storage for
    // reuse.
    if (at == used) {
        if (at == m_batches.size()) m_batches.emplace_back();
        m_batches[at].texture = m_texture;
        m_batches[at].program = m_drawingProgram;
        m_batches[at].mipmaps = mipmaps;
        m_batches[at].vertices.clear();
    }
    m_batches[at].vertices.insert(m_batches[at].vertices.end(), m_vertices.begin(), m_vertices.end());
    m_vertices.clear();
}

void UiPainter::end() {
    const std::size_t used = m_order.size();
    if (used == 0) return;
    // These settings stay in force after end() returns; only the sampler and the vertex array are
    // unbound.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor of one takes the programs' output as already multiplied by its alpha,
    // although callers pass straight-alpha colours.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_assets.atlas().prepare();
    // m_program comes last on purpose: it is still in use when the loop ends, which is what inUse
    // assumes below.
    for (GlProgram* p : {&m_picture, &m_program}) {
        p->use();
        p->set("uScreen", m_window);
        p->set("uTexture", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    // The vertex array does not remember the GL_ARRAY_BUFFER binding, so the upload needs it bound
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // The whole layer in one upload; the batches draw from it in order.
    m_vertices.clear();
    for (std::size_t i = 0; i < used; ++i)
        m_vertices.insert(m_vertices.end(), m_batches[i].vertices.begin(), m_batches[i].vertices.end());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    // Batches lie end to end in the buffer, so each starts where the last stopped: with 6 and 12
    // vertices, the third begins at 18.
    GLint first = 0;
    const GlProgram* inUse = &m_program;
    for (std::size_t i = 0; i < used; ++i) {
        const Batch& b = m_batches[i];
        const GlProgram* program = b.program == Program::Picture ? &m_picture : &m_program;
        if (program != inUse) program->use(), inUse = program;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glBindSampler(0, b.mipmaps ? 0 : m_baseLevel);
        const auto count = static_cast<GLsizei>(b.vertices.size());
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
    // A sampler left on unit 0 would override the filtering of whatever is drawn through that unit
    // next.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    m_vertices.clear();
    m_order.clear();
}

void UiPainter::quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 l0, glm::vec2 l1,
                     glm::vec4 color, glm::vec3 params) {
    // Glyphs read the base level whatever their size. A picture's level is 0 while the screen shows
    // it no smaller than its texels on either axis; a turned one gets a margin, since renderers may
    // estimate a slanted footprint larger than it is.
    if (params.x < 0.5f) {
        // The texel count assumes the atlas's size; for other textures the result does not matter,
        // as place() gives them mipmaps anyway. On a turned picture 100 pixels count as 70, so 80
        // texels across already ask for mipmaps.
        const glm::vec2 texels = glm::abs(uv1 - uv0) * static_cast<float>(InterfaceAtlas::kSize);
        const glm::vec2 pixels = glm::abs(p1 - p0) * (m_turn == glm::vec2(1.0f, 0.0f) ? 1.0f : 0.7f);
        if (texels.x > pixels.x || texels.y > pixels.y) m_minified = true;
    }
    const glm::u8vec4 c = toBytes(color);
    Vertex a{p0, uv0, l0, c, params};
    Vertex b{{p1.x, p0.y}, {uv1.x, uv0.y}, {l1.x, l0.y}, c, params};
    Vertex d{p1, uv1, l1, c, params};
    Vertex e{{p0.x, p1.y}, {uv0.x, uv1.y}, {l0.x, l1.y}, c, params};
    // Only positions turn; the texture and local coordinates stay with their corners, so the
    // picture and its fill turn as one.
    if (m_turn != glm::vec2(1.0f, 0.0f)) {
        for (Vertex* v : {&a, &b, &d, &e}) {
            const glm::vec2 r = v->position - m_turnCentre;
            v->position = m_turnCentre + glm::vec2(r.x * m_turn.x - r.y * m_turn.y, r.x * m_turn.y + r.y * m_turn.x);
        }
    }
    m_vertices.insert(m_vertices.end(), {a, b, d, a, d, e});
}

void UiPainter::rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) { plainQuad(min, max, color, {0, 0, 1}); }

void UiPainter::plainQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec3 params) {
    const GpuSprite& white = m_assets.plain();
    start(white.texture, params.y > 0.5f ? Program::Full : Program::Picture);
    // All corners read the middle of the white patch, so filtering cannot pull in its neighbours.
    // The local coordinates still span the rectangle, which lets a plain one be filled in part.
    const glm::vec2 uv(0.5f * (white.uv.x + white.uv.z), 0.5f * (white.uv.y + white.uv.w));
    quad(min, max, uv, uv, {0, 1}, {1, 0}, color, params);
    place();
}

void UiPainter::sprite(std::string_view name, glm::vec2 min, glm::vec2 max, glm::vec4 color, UiFill fill, float scale) {
    if (name.empty()) {
        plainQuad(min, max, color, fillParams(fill));
        return;
    }
    const GpuSprite& s = m_assets.sprite(name);
    start(s.texture, fill.method != 0 ? Program::Full : Program::Picture);
    spriteImpl(s, min, max, color, fill, scale);
    place();
}

void UiPainter::spriteImpl(const GpuSprite& s, glm::vec2 min, glm::vec2 max, glm::vec4 color, UiFill fill, float scale) {
    // The picture's own texture coordinates (0..1) to its place in its texture.
    auto at = [&s](glm::vec2 uv) { return glm::vec2(s.uv.x, s.uv.y) + uv * glm::vec2(s.uv.z - s.uv.x, s.uv.w - s.uv.y); };
    const glm::vec3 params = fillParams(fill);
    glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    if (s.preserveAspect && s.size.x > 0 && s.size.y > 0) {
        const glm::vec2 size = hi - lo;
        // The smaller ratio makes the whole picture fit: one of 200 by 100 in a 100 by 100 box
        // takes 0.5 and draws 100 by 50, centred with 25 clear above and below.
        const float k = std::min(size.x / s.size.x, size.y / s.size.y);
        const glm::vec2 fit = s.size * k, centre = (lo + hi) * 0.5f;
        lo = centre - fit * 0.5f;
        hi = centre + fit * 0.5f;
    }
    if (s.border == glm::vec4(0.0f)) {
        // Texture v runs up; window y runs down.
        quad(lo, hi, at({0, 1}), at({1, 0}), {0, 1}, {1, 0}, color, params);
        return;
    }
    // Nine slices: borders keep their size (in reference pixels), shrinking only when the rectangle is too small.
    const glm::vec2 size = hi - lo;
    glm::vec4 b = s.border * scale; // left, bottom, right, top
    // Each axis shrinks by itself: borders of 30 and 30 in a width of 40 become 20 and 20, leaving
    // no middle column.
    const float fx = (b.x + b.z) > size.x ? size.x / (b.x + b.z) : 1.0f;
    const float fy = (b.y + b.w) > size.y ? size.y / (b.y + b.w) : 1.0f;
    b.x *= fx, b.z *= fx, b.y *= fy, b.w *= fy;
    const float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
    const float ys[4] = {lo.y, lo.y + b.w, hi.y - b.y, hi.y};
    // The cuts in the picture use the unscaled border, so a border shrunk on screen still shows
    // its whole strip of the image.
    const float us[4] = {0, s.border.x / s.size.x, 1 - s.border.z / s.size.x, 1};
    const float vs[4] = {1, 1 - s.border.w / s.size.y, s.border.y / s.size.y, 0};
    // Measured over the whole rectangle rather than the slice, so a fill runs on unbroken across
    // all nine.
    auto local = [&](float x, float y) {
        return glm::vec2(size.x > 0 ? (x - lo.x) / size.x : 0, size.y > 0 ? 1 - (y - lo.y) / size.y : 0);
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, at({us[i], vs[j]}), at({us[i + 1], vs[j + 1]}), local(xs[i], ys[j]),
                 local(xs[i + 1], ys[j + 1]), color, params);
        }
}

// The node must have a text. The face is settled before the size because fitSize() measures with
// it, and large text is judged by its unscaled font size, so a label keeps its face at any window
// scale.
LabelStyle labelStyle(Font& font, const UiNode& n, float scale) {
    const Text& t = *n.text;
    LabelStyle style;
    style.bold = n.owner != nullptr || t.fontSize >= 56.0f;
    const float width = std::abs(n.max.x - n.min.x);
    style.sizePx = font.fitSize(t.text(), t.fontSize * scale, style.bold, width);
    style.align = alignOf(t.align);
    return style;
}

void UiPainter::text(std::string_view utf8, float sizePx, bool bold, glm::vec2 min, glm::vec2 max, TextAlign align,
                     glm::vec4 color, bool shadow) {
    if (!m_font.loaded() || utf8.empty()) return;
    m_glyphs.clear();
    m_font.layout(utf8, sizePx, bold, min, max, align, m_glyphs);
    InterfaceAtlas& atlas = m_assets.atlas();
    // New glyphs join the font's atlas where nothing was, so the layer batched so far still draws right
    // from it (only the rare restart of a full atlas moves glyphs, showing them wrong for a frame).
    if (const auto [first, end] = m_font.takeDirtyRows(); end > first) atlas.updateGlyphs(m_font.atlas(), first, end);
    start(atlas.texture(), Program::Full);
    // The layout's coordinates refer to the font's own atlas and have to be moved to the glyphs'
    // area in the interface's.
    for (GlyphQuad& g : m_glyphs) g.uv0 = atlas.glyphUv(g.uv0), g.uv1 = atlas.glyphUv(g.uv1);
    if (shadow) {
        // A twentieth of the size, but at least a pixel: text of 40 pixels drops its shadow by 2,
        // text of 12 by 1. The shadows all go in before the glyphs, so none darkens a neighbouring
        // letter.
        const glm::vec2 off(0.0f, std::max(1.0f, sizePx * 0.05f));
        const glm::vec4 shade(0.0f, 0.05f, 0.12f, color.a * 0.8f);
        for (const GlyphQuad& g : m_glyphs) quad(g.p0 + off, g.p1 + off, g.uv0, g.uv1, {0, 0}, {0, 0}, shade, {2, 0, 1});
    }
    for (const GlyphQuad& g : m_glyphs) quad(g.p0, g.p1, g.uv0, g.uv1, {0, 0}, {0, 0}, color, {1, 0, 1});
    place();
}

void UiPainter::focusRing(glm::vec2 lo, glm::vec2 hi, float scale) {
    // Drawn under the button, two rounded bands show around it: dark outside, bright inside, so the
    // ring reads on light and dark backdrops alike and keeps the button's own look as it is.
    const float band = std::max(2.0f, 6.0f * scale);
    // The dark shape has to come first, as the white one covers its middle. At scale 1 the band is
    // 6, so white reaches 6 pixels out and dark 12.
    sprite("button", lo - glm::vec2(2.0f * band), hi + glm::vec2(2.0f * band), glm::vec4(0.02f, 0.05f, 0.14f, 0.95f), {}, scale);
    sprite("button", lo - glm::vec2(band), hi + glm::vec2(band), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), {}, scale);
}

void UiPainter::layout(const UiLayout& layout, const UiPointerLook& look) {
    const float scale = layout.scale();
    for (const UiNode& n : layout.nodes()) {
        glm::vec4 tint(1.0f);
        glm::vec2 shift(0.0f);
        if (const Button* b = n.owner) {
            // Tested first, so an unusable button never looks pressed or hovered. The tint and
            // shift go by the owner, so a button's labels dim and move along with it.
            if (!b->interactable()) {
                tint = glm::vec4(0.62f, 0.62f, 0.62f, 0.6f);
            } else if (b == look.pressed) {
                tint = glm::vec4(0.78f, 0.78f, 0.78f, 1.0f);
                shift = glm::vec2(0.0f, 3.0f * scale);
            } else if (b == look.hovered) {
                tint = glm::vec4(1.08f, 1.08f, 1.08f, 1.0f);
            }
        }
        const glm::vec2 lo = glm::min(n.min, n.max) + shift, hi = glm::max(n.min, n.max) + shift;
        // Compared with the node's own button rather than its owner, so the ring is drawn once and
        // not around the labels too. It comes before the picture in order to lie under it.
        if (look.focused && n.button == look.focused) focusRing(lo, hi, scale);
        if (n.image) {
            // A picture turned about the forward axis (a spinner) turns about its centre; an angle that
            // turns counter-clockwise in the world, y up, does so on the screen too, where y runs down.
            const glm::quat q = n.object->transform().rotation();
            const float angle = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
            if (angle != 0.0f) {
                m_turn = {std::cos(-angle), std::sin(-angle)};
                m_turnCentre = (lo + hi) * 0.5f;
            }
            sprite(n.image->sprite(), lo, hi, n.image->color * tint, {}, scale);
            // Put back at once, since quad() turns whatever it is given, including this node's
            // fill and text.
            m_turn = {1.0f, 0.0f};
        } else if (n.button && !n.fill) {
            sprite("button", lo, hi, kDefaultButton * tint, {}, scale);
        }
        if (n.fill) {
            sprite(n.fill->sprite, lo, hi, n.fill->color * tint, {methodCode(n.fill->method), n.fill->fillAmount()}, scale);
        }
        if (n.scroll) {
            const glm::vec2 size = hi - lo;
            if (!n.image) sprite("bar", lo, hi, glm::vec4(0.1f, 0.15f, 0.25f, 0.35f) * tint, {}, scale);
            const float value = std::clamp(n.scroll->value, 0.0f, 1.0f);
            // At least a twentieth of the track, so the handle stays visible however long the
            // content is.
            const float handle = std::clamp(n.scroll->size, 0.05f, 1.0f);
            glm::vec2 h0 = lo, h1 = hi;
            if (size.y > size.x) {
                // Vertical: value 0 puts the handle at the bottom.
                const float len = size.y * handle;
                // The handle travels only the length it leaves free: on a track 200 high with size
                // 0.25 it is 50 long, and value 1 lifts it by 150 to the top.
                h1.y = hi.y - (size.y - len) * value;
                h0.y = h1.y - len;
            } else {
                const float len = size.x * handle;
                h0.x = lo.x + (size.x - len) * value;
                h1.x = h0.x + len;
            }
            sprite("bar", h0, h1, glm::vec4(1.0f, 1.0f, 1.0f, 0.95f) * tint, {}, scale);
        }
        if (n.text && !n.text->text().empty()) {
            const Text& t = *n.text;
            const LabelStyle style = labelStyle(m_font, n, scale);
            const glm::vec4 color = t.color * tint;
            // The shadow is decided on the untinted colour, so pressing a button does not make it
            // vanish: a grey of 0.7 would fall to about 0.55 under the pressed tint.
            text(t.text(), style.sizePx, style.bold, lo, hi, style.align, color,
                 luminance(t.color) > 0.6f && style.sizePx >= 9.0f);
        }
    }
}

} // namespace rd::gl
