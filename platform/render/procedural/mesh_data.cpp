/*
 * Inspects finished meshes and builds new ones by appending vertices and triangles to a single
 * growing mesh. Indices count from the start of that mesh, so the curved shapes note the vertex
 * count before they begin and offset their own indices from it, which lets shapes follow one
 * another in one builder. Boxes and the walls of an extrusion go through quad for flat normals;
 * rounded boxes and lathes get smooth ones, and a lathe can work them out only once its triangles
 * exist.
 */
#include "platform/render/procedural/mesh_data.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Grid coordinates along one half-extent that crowd into the rounded edges, from -h to +h.
std::vector<float> bevelCoordinates(float h, float r, int steps) {
    std::vector<float> c;
    // Cosine steps put the lines at even angles of the rounding. With h = 1, r = 0.25 and steps =
    // 2 this half gives -1, -0.93, -0.75 and the next one mirrors it, leaving one wide flat gap
    // between -0.75 and 0.75.
    for (int k = 0; k <= steps; ++k) c.push_back(-(h - r) - r * std::cos(static_cast<float>(k) / steps * kPi / 2));
    for (int k = steps; k >= 0; --k) c.push_back((h - r) + r * std::cos(static_cast<float>(k) / steps * kPi / 2));
    return c;
}

} // namespace

void MeshData::bounds(glm::vec3& lo, glm::vec3& hi) const {
    lo = hi = glm::vec3(0.0f);
    if (vertices.empty()) return;
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    lo = hi = vertices.front().position;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
}

glm::vec3 MeshData::filledFace() const {
    glm::vec3 lo, hi;
    bounds(lo, hi);
    const glm::vec3 size = hi - lo;
    int axis = -1, flat = 0;
    // The test is exact: a mesh with the slightest thickness is not flat. A line or a point has
    // two or three flat axes and is turned away below.
    for (int k = 0; k < 3; ++k)
        if (size[k] == 0.0f) axis = k, ++flat;
    if (flat != 1 || indices.size() < 3 || indices.size() % 3 != 0) return glm::vec3(0.0f);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double rectangle = static_cast<double>(size[u]) * size[v];
    double covered = 0;
    float facing = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            return glm::vec3(0.0f);
        const glm::vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                        c = vertices[indices[i + 2]].position;
        // Every vertex lies in one plane across this axis, so this component is twice the
        // triangle's signed area, positive when it winds counter-clockwise seen from the positive
        // side. Corners (0,0), (1,0), (0,1) give 1, an area of 0.5.
        const float turn = glm::cross(b - a, c - a)[axis];
        // A triangle without area faces neither way, so it must not decide or contradict the
        // facing.
        if (turn == 0.0f) continue;
        if (facing != 0.0f && (turn > 0) != (facing > 0)) return glm::vec3(0.0f); // both sides: not one face
        facing = turn;
        covered += std::abs(static_cast<double>(turn)) * 0.5;
    }
    // A recipe's triangles never overlap, so triangles of one winding fill the rectangle when their areas add up to it.
    if (facing == 0.0f || std::abs(covered - rectangle) > rectangle * 1e-4) return glm::vec3(0.0f);
    glm::vec3 outward(0.0f);
    outward[axis] = facing > 0 ? 1.0f : -1.0f;
    return outward;
}

glm::u8vec4 rgba(float r, float g, float b, float a) {
    // Rounds to the nearest step after clamping, so 0.5 becomes 128 and values outside 0..1 cannot
    // wrap round in the byte.
    auto c = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {c(r), c(g), c(b), c(a)};
}

uint32_t MeshBuilder::vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    // The colour is copied in now; a later setColor leaves earlier vertices as they are.
    m_mesh.vertices.push_back(Vertex{p, n, uv, m_color});
    return static_cast<uint32_t>(m_mesh.vertices.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // The normal comes from a, b and c alone, so d has to lie in their plane for it to hold over
    // the whole quad.
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A quad whose first three corners lie on a line has no direction of its own and gets up
    // instead of a division by zero.
    n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    const uint32_t ia = vertex(a, n, {0, 0});
    const uint32_t ib = vertex(b, n, {1, 0});
    const uint32_t ic = vertex(c, n, {1, 1});
    const uint32_t id = vertex(d, n, {0, 1});
    triangle(ia, ib, ic);
    triangle(ia, ic, id);
}

void MeshBuilder::box(glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 c = (lo + hi) * 0.5f;
    const glm::vec3 h = (hi - lo) * 0.5f;
    // Each face: its normal and two in-plane axes whose cross product is the normal, so uv reads upright.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (auto& f : faces) {
        // Multiplying by h scales each unit axis to the box's half size along it. From (0,0,0) to
        // (2,4,6) h is (1,2,3), so the +X face has n = (1,0,0), u = (0,0,-3), v = (0,2,0) and its
        // first corner is (2,0,6).
        const glm::vec3 n = f[0] * h, u = f[1] * h, v = f[2] * h;
        quad(c + n - u - v, c + n + u - v, c + n + u + v, c + n - u + v);
    }
}

void MeshBuilder::roundedBox(glm::vec3 half, float radius, int steps) {
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // A radius beyond the smallest half size would turn the inner box inside out, so it is cut to
    // that.
    const float r = std::min({radius, half.x, half.y, half.z});
    const glm::vec3 inner = half - glm::vec3(r);
    auto extentAlong = [&](glm::vec3 axis) { return std::abs(glm::dot(glm::abs(axis), half)); };
    for (auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        const float hu = extentAlong(u), hv = extentAlong(v), hn = extentAlong(n);
        const std::vector<float> cu = bevelCoordinates(hu, r, steps), cv = bevelCoordinates(hv, r, steps);
        const uint32_t first = static_cast<uint32_t>(m_mesh.vertices.size());
        for (float b : cv) {
            for (float a : cu) {
                const glm::vec3 p = n * hn + u * a + v * b;
                // The nearest point of the inner box, shrunk by r, is where the rounding is
                // centred. Pushing out from it by r leaves the flat middle in place and bends the
                // rim; at a face's border the direction leans 45 degrees, where the neighbouring
                // face's border meets it.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 d = p - core;
                const float len = glm::length(d);
                // With a zero radius the point lies on the inner box and has no direction, so the
                // face's normal stands in and the result is a sharp box.
                const glm::vec3 dir = len > 1e-6f ? d / len : n;
                // The uv comes from the flat grid before the bending, so it still reaches exactly
                // 0 and 1 at the borders.
                vertex(core + dir * r, dir, {a / (2 * hu) + 0.5f, b / (2 * hv) + 0.5f});
            }
        }
        const uint32_t w = static_cast<uint32_t>(cu.size());
        for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
            for (uint32_t i = 0; i + 1 < w; ++i) {
                const uint32_t a = first + j * w + i;
                triangle(a, a + 1, a + w + 1);
                triangle(a, a + w + 1, a + w);
            }
        }
    }
}

void MeshBuilder::cylinder(glm::vec3 base, float radius, float y0, float y1, int sides) {
    const uint32_t first = static_cast<uint32_t>(m_mesh.vertices.size());
    // One column more than there are sides: the last repeats the first's position with u = 1, or
    // the texture would run backwards across the final side.
    for (int i = 0; i <= sides; ++i) {
        const float a = static_cast<float>(i) / sides * 2 * kPi;
        // Counter-clockwise seen from above in a right-handed world: from +Z toward +X.
        const glm::vec3 n(std::sin(a), 0, std::cos(a));
        const float u = static_cast<float>(i) / sides;
        vertex(base + n * radius + glm::vec3(0, y0, 0), n, {u, 0});
        vertex(base + n * radius + glm::vec3(0, y1, 0), n, {u, 1});
    }
    for (int i = 0; i < sides; ++i) {
        // Columns are stored as bottom, top pairs, so a is this column's bottom, a + 1 its top and
        // a + 2 the next bottom.
        const uint32_t a = first + 2 * i;
        triangle(a, a + 2, a + 3);
        triangle(a, a + 3, a + 1);
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? y1 : y0;
        const glm::vec3 n(0, cap ? 1.0f : -1.0f, 0);
        // The caps have vertices of their own because the rim needs a vertical normal here and a
        // sideways one on the wall.
        const uint32_t centre = vertex(base + glm::vec3(0, y, 0), n, {0.5f, 0.5f});
        for (int i = 0; i <= sides; ++i) {
            const float a = static_cast<float>(i) / sides * 2 * kPi;
            vertex(base + glm::vec3(std::sin(a) * radius, y, std::cos(a) * radius), n,
                   {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int i = 0; i < sides; ++i) {
            const uint32_t a = centre + 1 + i;
            // The rim runs counter-clockwise seen from above, which suits the top; the bottom is
            // seen from below and takes the reverse order.
            if (cap) triangle(centre, a, a + 1);
            else triangle(centre, a + 1, a);
        }
    }
}

void MeshBuilder::lathe(const std::vector<glm::vec2>& profile, int sides, float yScale, float zScale) {
    const uint32_t first = static_cast<uint32_t>(m_mesh.vertices.size());
    const int rings = static_cast<int>(profile.size());
    float total = 0;
    std::vector<float> along(rings, 0.0f);
    // Length along the profile keeps the texture even when points are unevenly spaced: (0,0),
    // (3,4), (3,10) lie at 0, 5 and 11, so u is 0, 0.45 and 1.
    for (int i = 1; i < rings; ++i) along[i] = total += glm::length(profile[i] - profile[i - 1]);
    for (int i = 0; i < rings; ++i) {
        const float x = profile[i].x, r = profile[i].y;
        for (int j = 0; j <= sides; ++j) {
            const float a = static_cast<float>(j) / sides * 2 * kPi;
            vertex({x, -std::cos(a) * r * yScale, std::sin(a) * r * zScale}, {0, 0, 0},
                   {total > 0 ? along[i] / total : 0.0f, static_cast<float>(j) / sides});
        }
    }
    const uint32_t w = static_cast<uint32_t>(sides + 1);
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < sides; ++j) {
            const uint32_t a = first + i * w + j;
            // This order faces outward when the profile runs from -X toward +X; a profile listed
            // the other way turns the surface inside out.
            triangle(a, a + w, a + w + 1);
            triangle(a, a + w + 1, a + 1);
        }
    }
    // Smooth normals from the faces, seams welded by position so the surface shows no crease.
    std::vector<glm::vec3> acc(m_mesh.vertices.size() - first, glm::vec3(0.0f));
    // Counts back over the six indices per quad added above, so the normals of shapes built
    // earlier are left alone.
    const std::size_t firstIndex = m_mesh.indices.size() - static_cast<std::size_t>((rings - 1) * sides * 6);
    for (std::size_t t = firstIndex; t < m_mesh.indices.size(); t += 3) {
        const uint32_t a = m_mesh.indices[t], b = m_mesh.indices[t + 1], c = m_mesh.indices[t + 2];
        // Left at full length on purpose of weighting: a larger triangle pulls the shared normal
        // harder, and one without area adds nothing.
        const glm::vec3 n = glm::cross(m_mesh.vertices[b].position - m_mesh.vertices[a].position,
                                       m_mesh.vertices[c].position - m_mesh.vertices[a].position);
        acc[a - first] += n;
        acc[b - first] += n;
        acc[c - first] += n;
    }
    for (int i = 0; i < rings; ++i) {
        glm::vec3& seamA = acc[i * w];
        glm::vec3& seamB = acc[i * w + sides];
        seamA = seamB = seamA + seamB;
        // A closed tip (zero radius) points along the axis.
        if (profile[i].y <= 1e-5f) {
            glm::vec3 sum(0.0f);
            for (int j = 0; j <= sides; ++j) sum += acc[i * w + j];
            for (int j = 0; j <= sides; ++j) acc[i * w + j] = sum;
        }
    }
    for (std::size_t k = 0; k < acc.size(); ++k) {
        const float len = glm::length(acc[k]);
        m_mesh.vertices[first + k].normal = len > 0 ? acc[k] / len : glm::vec3(1, 0, 0);
    }
}

void MeshBuilder::extrude(const std::vector<glm::vec2>& outline, float thickness, glm::vec2 uvScale,
                          glm::vec2 uvOffset) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    glm::vec2 centre(0.0f);
    for (auto p : outline) centre += p;
    centre /= static_cast<float>(n);
    const float hz = thickness * 0.5f;
    auto uvOf = [&](glm::vec2 p) { return p * uvScale + uvOffset; };
    for (int side = 0; side < 2; ++side) {
        const float z = side ? hz : -hz;
        const glm::vec3 normal(0, 0, side ? 1.0f : -1.0f);
        // The fan's hub is the mean of the outline's points, and it must see each edge directly or
        // triangles would fold over one another.
        const uint32_t c = vertex({centre, z}, normal, uvOf(centre));
        for (std::size_t i = 0; i < n; ++i) vertex({outline[i], z}, normal, uvOf(outline[i]));
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t a = c + 1 + static_cast<uint32_t>(i);
            const uint32_t b = c + 1 + static_cast<uint32_t>((i + 1) % n);
            // Both caps and the walls below face outward for an outline that runs
            // counter-clockwise seen from +Z.
            if (side) triangle(c, a, b);
            else triangle(c, b, a);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % n];
        const uint32_t first = static_cast<uint32_t>(m_mesh.vertices.size());
        quad({p, -hz}, {q, -hz}, {q, hz}, {p, hz});
        // Replaces quad's own 0..1 uv with the outline's mapping. It relies on quad adding its
        // corners in order, where 1 and 2 are the ones at q.
        for (uint32_t k = 0; k < 4; ++k) m_mesh.vertices[first + k].uv = uvOf(k == 1 || k == 2 ? q : p);
    }
}

void MeshBuilder::append(const MeshData& other, const glm::mat4& m) {
    const uint32_t base = static_cast<uint32_t>(m_mesh.vertices.size());
    // Plain m would tilt normals under uneven scale: stretching X by 2 has to halve a normal's X
    // part. The matrix must be invertible, so a scale of zero on an axis is not allowed.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(nm * v.normal);
        m_mesh.vertices.push_back(v);
    }
    // base was taken before the new vertices went in, so the other mesh's index 0 lands on its own
    // first vertex.
    for (uint32_t i : other.indices) m_mesh.indices.push_back(base + i);
}

} // namespace rd::art
