#pragma once
// UiPainter: draws the interface layer in window pixels: pictures (nine-sliced where the sprite says,
// filled horizontally, vertically or radially), plain rectangles, text, and a whole UiLayout with the
// buttons' looks (pressed, under the pointer, unusable). Plain pictures and rectangles draw with a
// program that only multiplies the texture by the colour; text, its shadows and filled pictures with
// one that does their work. Pictures and glyphs come from the interface's atlas, so the layer is a
// few batches unless pictures that did not fit the atlas come between (UiBatches orders them), with
// the pictures shown smaller than their texels apart, the only ones that need the atlas's mipmaps. The
// whole layer goes to the GPU in one vertex upload at end(), the batches drawn from it in order.
// GL thread only.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/font.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gpu_assets.hpp"
#include "platform/render/ui_batches.hpp"
#include "platform/ui/ui_layout.hpp"

namespace rd {
enum class FillMethod;
}

namespace rd::gl {

/// How the pointer stands over the interface, for the buttons' looks.
struct UiPointerLook {
    const Button* pressed = nullptr; ///< held down on this button, pointer still over it
    const Button* hovered = nullptr; ///< the pointer is over this button
    const Button* focused = nullptr; ///< the keyboard's or the gamepad's focus is on this button (its ring)
};

/// A fill of a picture: method 0 none, 1 horizontal, 2 vertical, 3 radial; amount 0..1.
struct UiFill {
    int method = 0;
    float amount = 1.0f;
};

/// How a label of a layout is set: its face (a button's labels and large text are bold), its size,
/// window pixels per em, once fitted to its box, and its alignment.
struct LabelStyle {
    float sizePx = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
};
LabelStyle labelStyle(Font& font, const UiNode& label, float scale);

class UiPainter {
public:
    UiPainter(GpuAssets& assets, Font& font);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// False with the reason when the shaders do not build.
    bool init(std::string& error);

    /// Starts the layer for a window of this many pixels.
    void begin(glm::vec2 window);
    /// Draws the whole layer (blending on, depth off): one vertex upload, a draw call per batch.
    void end();

    /// A plain rectangle, window pixels (y down), straight-alpha colour.
    void rect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    /// The keyboard's focus around a button drawn from `lo` to `hi`.
    void focusRing(glm::vec2 lo, glm::vec2 hi, float scale);
    /// A sprite by name (empty: a plain rectangle) tinted by `color`; `scale` sizes nine-slice borders
    /// (window pixels per image pixel).
    void sprite(std::string_view name, glm::vec2 min, glm::vec2 max, glm::vec4 color, UiFill fill = {}, float scale = 1.0f);
    /// Text in a box; `shadow` adds a soft drop shadow for light text over busy backgrounds.
    void text(std::string_view utf8, float sizePx, bool bold, glm::vec2 min, glm::vec2 max, TextAlign align,
              glm::vec4 color, bool shadow);
    /// Every element of a layout, in its order.
    void layout(const UiLayout& layout, const UiPointerLook& look);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec2 local;
        glm::u8vec4 color;
        glm::vec3 params;
    };
    /// Which program draws a batch.
    enum class Program { Picture, Full };
    struct Batch {
        GLuint texture = 0;
        Program program = Program::Picture;
        bool mipmaps = true; ///< false: sampled through m_baseLevel, the drawings in it never shown smaller
        std::vector<Vertex> vertices;
    };
    /// Starts a drawing: its quads come next, from `texture`, drawn by `program`.
    void start(GLuint texture, Program program);
    /// Ends the drawing started: its quads join a batch (see the top of this file).
    void place();
    /// A rectangle of one colour, from the white of the atlas.
    void plainQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec3 params);
    void quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 l0, glm::vec2 l1, glm::vec4 color,
              glm::vec3 params);
    void spriteImpl(const GpuSprite& s, glm::vec2 min, glm::vec2 max, glm::vec4 color, UiFill fill, float scale);

    GpuAssets& m_assets;
    Font& m_font;
    GlProgram m_program;
    GLuint m_vao = 0, m_vbo = 0;
    GlProgram m_picture;
    glm::vec2 m_window{1.0f};
    std::vector<Vertex> m_vertices; ///< the drawing being made; at end(), the whole layer
    GLuint m_texture = 0;           ///< the drawing's
    bool m_minified = false;        ///< a quad of the drawing shows its picture smaller than its texels
    /// The atlas's base level alone, bilinear: what its mipmaps give wherever a picture is shown no
    /// smaller than its texels (and for glyphs, always read from the base level), without the
    /// software renderers' per-pixel level selection, which on a weak GPU costs a fullscreen
    /// backdrop about a third of its time.
    GLuint m_baseLevel = 0;
    Program m_drawingProgram = Program::Picture;
    UiBatches m_order;
    std::vector<Batch> m_batches; ///< the layer so far, in drawing order; m_order.size() of them in use
    /// The turn quad() gives its corners about m_turnCentre, as (cos, sin): pictures of turning widgets.
    glm::vec2 m_turn{1.0f, 0.0f};
    glm::vec2 m_turnCentre{0.0f};
    std::vector<GlyphQuad> m_glyphs;
};

} // namespace rd::gl
