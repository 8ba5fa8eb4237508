#pragma once
// Image: an RGBA picture the texture and sprite recipes paint, row 0 at the top. Colours are painted
// as floats 0..1 and stored as 8-bit straight (not premultiplied) alpha.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rd::art {

class Image {
public:
    Image() = default;
    Image(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height * 4, 0) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }
    /// RGBA bytes, row by row from the top.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    glm::vec4 get(int x, int y) const;
    void set(int x, int y, glm::vec4 c);
    /// Paints c over the pixel with c's alpha times `coverage`.
    void blend(int x, int y, glm::vec4 c, float coverage = 1.0f);
    /// Sets every pixel to f(u, v), u and v at the pixel's centre in 0..1 (v down).
    template <class F>
    void fill(F f) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                set(x, y, f((x + 0.5f) / m_width, (y + 0.5f) / m_height));
    }
    /// Paints a shape given by its signed distance in pixels (negative inside), antialiased.
    template <class Sdf>
    void paint(glm::vec4 c, Sdf sdf) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                const float d = sdf(glm::vec2(x + 0.5f, y + 0.5f));
                const float cover = d <= -0.5f ? 1.0f : (d >= 0.5f ? 0.0f : 0.5f - d);
                if (cover > 0) blend(x, y, c, cover);
            }
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

// Signed distances in pixels for painting, negative inside.
float sdCircle(glm::vec2 p, glm::vec2 centre, float radius);
/// Rectangle with rounded corners, given by its centre and half size.
float sdRoundRect(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
/// Five-pointed star, one point up; `outer` and `inner` radii of its tips and notches.
float sdStar(glm::vec2 p, glm::vec2 centre, float outer, float inner);
/// A closed polygon (any winding).
float sdPolygon(glm::vec2 p, const glm::vec2* points, int count);
/// A line segment of the given half width.
float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);

glm::vec3 hexColor(uint32_t rgb);
glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t);

} // namespace rd::art
