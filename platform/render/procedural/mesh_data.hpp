#pragma once
// MeshData: a triangle mesh as the procedural recipes build it and the renderers upload it, with the
// small builder the recipes share (quads, grids, lathes, extruded outlines). Triangles wind
// counter-clockwise seen from outside, in the engine's right-handed world.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rd::art {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    /// Smallest box holding every vertex (zero box for an empty mesh).
    void bounds(glm::vec3& lo, glm::vec3& hi) const;
    /// When the mesh is one flat rectangle, a face of its bounds filled whole by triangles that all
    /// wind the same way: the face's outward normal (a unit axis, the side its triangles face). Zero
    /// for any other mesh.
    glm::vec3 filledFace() const;
};

/// An RGBA colour from 0..1 floats.
glm::u8vec4 rgba(float r, float g, float b, float a = 1.0f);

class MeshBuilder {
public:
    MeshData& mesh() { return m_mesh; }
    MeshData take() { return std::move(m_mesh); }

    /// Colour given to the vertices added from now on.
    void setColor(glm::u8vec4 color) { m_color = color; }
    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    /// A flat quad a-b-c-d, counter-clockwise seen from its front; uv 0..1 over it.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    /// An axis-aligned box between lo and hi, flat faces, uv 0..1 on each face.
    void box(glm::vec3 lo, glm::vec3 hi);
    /// A box with edges rounded by `radius`, `steps` quads along each face edge; uv 0..1 on each face.
    void roundedBox(glm::vec3 half, float radius, int steps);
    /// A cylinder along Y from y0 to y1 with caps; `sides` segments.
    void cylinder(glm::vec3 base, float radius, float y0, float y1, int sides);
    /// A surface of revolution about the X axis: profile points (x, radius), closed at zero radii.
    /// yScale/zScale stretch the cross-section; uv: u along the profile, v around (0 at -Y).
    void lathe(const std::vector<glm::vec2>& profile, int sides, float yScale = 1.0f, float zScale = 1.0f);
    /// A flat outline (XY plane, star-shaped seen from outline[0]'s centre) given thickness along Z.
    /// Front faces look toward -Z and +Z; uv maps the outline's XY through uvScale/uvOffset.
    void extrude(const std::vector<glm::vec2>& outline, float thickness, glm::vec2 uvScale = glm::vec2(1.0f),
                 glm::vec2 uvOffset = glm::vec2(0.0f));
    /// Appends another mesh transformed by `m` (normals by its inverse transpose).
    void append(const MeshData& other, const glm::mat4& m);

private:
    MeshData m_mesh;
    glm::u8vec4 m_color{255, 255, 255, 255};
};

} // namespace rd::art
