#pragma once
// UiPainter: draws the interface layer in window pixels: pictures (nine-sliced where the sprite says,
// filled horizontally, vertically or radially), plain rectangles, text, and a whole UiLayout with the
// buttons' looks (pressed, under the pointer, unusable). Pictures and glyphs come from the interface's
// atlas, so the layer is one batch unless a picture that did not fit the atlas comes between; the whole
// layer goes to the GPU in one vertex upload at end(), the batches drawn from it in order.
// GL thread only.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/font.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gpu_assets.hpp"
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
    /// Closes the batch being filled; what comes later draws over it. No GL work.
    void flush();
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
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    void useTexture(GLuint texture);
    /// A rectangle of one colour, from the white of the atlas.
    void plainQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec3 params);
    void quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 l0, glm::vec2 l1, glm::vec4 color,
              glm::vec3 params);
    void spriteImpl(const GpuSprite& s, glm::vec2 min, glm::vec2 max, glm::vec4 color, UiFill fill, float scale);

    GpuAssets& m_assets;
    Font& m_font;
    GlProgram m_program;
    GLuint m_vao = 0, m_vbo = 0;
    GLuint m_texture = 0;
    glm::vec2 m_window{1.0f};
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches; ///< the layer so far, in drawing order
    std::size_t m_batchStart = 0; ///< first vertex of the batch being filled
    /// The turn quad() gives its corners about m_turnCentre, as (cos, sin): pictures of turning widgets.
    glm::vec2 m_turn{1.0f, 0.0f};
    glm::vec2 m_turnCentre{0.0f};
    std::vector<GlyphQuad> m_glyphs;
};

} // namespace rd::gl
