/*
 * Generates vertices and triangles for curved and box shapes and hands them to a MeshBuilder. The
 * torus and box write straight into the caller's builder, while the ball is built in a private one
 * and appended at its place. The last function instead takes a finished mesh and returns a
 * rescaled copy.
 */
#include "game/art/mesh_shapes.hpp"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace rd::art {

void torusArc(MeshBuilder& b, float major, float minor, float a0, float a1, int segs, int sides) {
    // The builder may already hold other shapes, so indices count from its current vertex total.
    const uint32_t first = static_cast<uint32_t>(b.mesh().vertices.size());
    for (int i = 0; i <= segs; ++i) {
        const float phi = a0 + (a1 - a0) * static_cast<float>(i) / segs;
        // The loop includes `sides` itself: the closing vertex repeats the first position with v =
        // 1, so the texture doesn't run backwards across the seam.
        for (int j = 0; j <= sides; ++j) {
            const float th = 2 * kPi * static_cast<float>(j) / sides;
            const glm::vec3 n(std::cos(phi) * std::cos(th), std::sin(phi) * std::cos(th), std::sin(th));
            const glm::vec3 p(std::cos(phi) * (major + minor * std::cos(th)), std::sin(phi) * (major + minor * std::cos(th)),
                              minor * std::sin(th));
            b.vertex(p, n, {static_cast<float>(i) / segs, static_cast<float>(j) / sides});
        }
    }
    const uint32_t w = static_cast<uint32_t>(sides + 1);
    for (int i = 0; i < segs; ++i) {
        for (int j = 0; j < sides; ++j) {
            const uint32_t a = first + i * w + j;
            // Faces outward when a1 > a0; a reversed arc would turn the winding against the
            // normals.
            b.triangle(a, a + w, a + w + 1);
            b.triangle(a, a + w + 1, a + 1);
        }
    }
}

void sphereAt(MeshBuilder& b, glm::vec3 centre, float r, glm::u8vec4 colour, int sides) {
    std::vector<glm::vec2> profile;
    // The default 14 sides give 8 steps from pole to pole; very low counts still get 4.
    const int steps = std::max(4, sides / 2 + 1);
    for (int i = 0; i <= steps; ++i) {
        const float a = kPi - kPi * static_cast<float>(i) / steps;
        profile.push_back({r * std::cos(a), r * std::sin(a)});
    }
    MeshBuilder s;
    s.setColor(colour);
    s.lathe(profile, sides);
    b.append(s.mesh(), glm::translate(glm::mat4(1.0f), centre));
}

void grainBox(MeshBuilder& b, glm::vec3 lo, glm::vec3 hi, float perUnit, glm::vec2 offset) {
    const glm::vec3 size = hi - lo;
    // Ties go to x, then y.
    const int along = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Each face: its normal axis and sign; u runs along the box's length where the face holds it.
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3, c = (axis + 2) % 3;
        // With x longest, the x faces take u = y, v = z, and the others take u = x.
        const int u = along == axis ? a : along, v = u == a ? c : a;
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 corner[4];
            const float face = sign > 0 ? hi[axis] : lo[axis];
            const float us[4] = {lo[u], hi[u], hi[u], lo[u]}, vs[4] = {lo[v], lo[v], hi[v], hi[v]};
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = face;
                corner[k][u] = us[k];
                corner[k][v] = vs[k];
            }
            // Wind counter-clockwise seen from outside.
            const bool flip = glm::dot(glm::cross(corner[1] - corner[0], corner[2] - corner[0]), n) < 0;
            uint32_t idx[4];
            for (int k = 0; k < 4; ++k)
                idx[k] = b.vertex(corner[k], n, offset + glm::vec2(us[k] - lo[u], vs[k] - lo[v]) * perUnit);
            if (flip) {
                b.triangle(idx[0], idx[2], idx[1]);
                b.triangle(idx[0], idx[3], idx[2]);
            } else {
                b.triangle(idx[0], idx[1], idx[2]);
                b.triangle(idx[0], idx[2], idx[3]);
            }
        }
    }
}

MeshData fitToUnitCube(const MeshData& real, glm::vec3 size) {
    MeshBuilder b;
    // Every component of `size` must be nonzero. With size.x = 4, a vertex at x = 2 lands on 0.5.
    b.append(real, glm::scale(glm::mat4(1.0f), 1.0f / size));
    return b.take();
}

} // namespace rd::art
