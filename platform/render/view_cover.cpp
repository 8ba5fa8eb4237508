#include "platform/render/view_cover.hpp"

#include <array>
#include <cmath>

namespace rd {

bool faceCoversView(const glm::mat4& clipFromMesh, glm::vec3 lo, glm::vec3 hi, glm::vec3 outward, glm::vec3 eyeInMesh) {
    int axis = -1;
    for (int k = 0; k < 3; ++k)
        if (std::abs(outward[k]) == 1.0f) axis = k;
    if (axis < 0) return false;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const float level = outward[axis] > 0 ? hi[axis] : lo[axis];
    if ((eyeInMesh[axis] - level) * outward[axis] <= 0.0f) return false; // seen from behind: culled

    // The face's corners in order around it, on the screen.
    std::array<glm::vec2, 4> screen;
    const float us[4] = {lo[u], hi[u], hi[u], lo[u]};
    const float vs[4] = {lo[v], lo[v], hi[v], hi[v]};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 p;
        p[axis] = level;
        p[u] = us[i];
        p[v] = vs[i];
        const glm::vec4 c = clipFromMesh * glm::vec4(p, 1.0f);
        // In front of the eye and between the near and far planes: no clipping cuts into the face,
        // and its depth, linear across it, stays inside the range everywhere between the corners.
        if (!(c.w > 0.0f) || !(c.z > -c.w) || !(c.z < c.w)) return false;
        screen[i] = glm::vec2(c) / c.w;
    }
    // The projected rectangle is convex; every screen corner must lie on its inner side of each edge.
    float turn = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = screen[i], b = screen[(i + 1) % 4], c = screen[(i + 2) % 4];
        const glm::vec2 e = b - a, f = c - b;
        turn += e.x * f.y - e.y * f.x;
    }
    if (turn == 0.0f) return false;
    const float side = turn > 0 ? 1.0f : -1.0f;
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 a = screen[i], e = screen[(i + 1) % 4] - a, r = corner - a;
            if ((e.x * r.y - e.y * r.x) * side < 0.0f) return false;
        }
    return true;
}

} // namespace rd
