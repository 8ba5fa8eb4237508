/*
 * Builds the game's props in code and registers each recipe under its asset name. A recipe fills a
 * local MeshBuilder and hands the result out with take(); a part that must be turned or moved is
 * built in a builder of its own and appended through a matrix. Colour is set on a builder before
 * the geometry that wears it. The recipes share no changing state, only constants such as the
 * classic cup's outline, and registerMeshes is the way in.
 */
#include "game/art/mesh_recipes.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "game/art/character_mesh.hpp"
#include "game/art/mesh_shapes.hpp"
#include "game/art/ring_marks.hpp"
#include "game/art/stage_meshes.hpp"

namespace rd::art {

namespace {

/// Smooth normals for the triangles added since `firstIndex`, over the vertices from `firstVertex`.
void smoothNormals(MeshData& m, uint32_t firstVertex, std::size_t firstIndex) {
    // One sum per vertex from firstVertex on. The triangles from firstIndex must use only those
    // vertices, since a smaller index would wrap around in the subtraction below.
    std::vector<glm::vec3> acc(m.vertices.size() - firstVertex, glm::vec3(0.0f));
    for (std::size_t t = firstIndex; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, so large
        // triangles weigh more in the average than slivers.
        const glm::vec3 n = glm::cross(m.vertices[b].position - m.vertices[a].position,
                                       m.vertices[c].position - m.vertices[a].position);
        acc[a - firstVertex] += n;
        acc[b - firstVertex] += n;
        acc[c - firstVertex] += n;
    }
    for (std::size_t k = 0; k < acc.size(); ++k) {
        const float len = glm::length(acc[k]);
        // A vertex whose sum is zero, touched by no triangle or only by flat ones, keeps the
        // normal it was given.
        if (len > 0) m.vertices[firstVertex + k].normal = acc[k] / len;
    }
}

/// A rounded cushion of an outline (XY, counter-clockwise from +Z): both faces swell to `depth`.
void pillow(MeshBuilder& b, const std::vector<glm::vec2>& outline, float depth, int rings) {
    // The rings shrink toward the average of the outline's points, so the outline must not be
    // empty and each point should be in plain sight of that centre, or the faces fold over
    // themselves.
    glm::vec2 centre(0.0f);
    for (auto p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    const uint32_t n = static_cast<uint32_t>(outline.size());
    for (int side = 0; side < 2; ++side) {
        const float s = side ? 1.0f : -1.0f;
        const uint32_t firstVertex = static_cast<uint32_t>(b.mesh().vertices.size());
        const std::size_t firstIndex = b.mesh().indices.size();
        for (int k = 0; k <= rings; ++k) {
            // A quarter circle from rim to middle: the outline shrinks by the cosine while the
            // height grows by the sine. With 6 rings and depth 0.2, ring 3 is at 45 degrees, so
            // the outline is at 0.71 of its size and 0.14 high.
            const float a = static_cast<float>(k) / rings * kPi / 2;
            const float f = std::cos(a);
            for (uint32_t i = 0; i < n; ++i) {
                const glm::vec2 p = centre + (outline[i] - centre) * f;
                b.vertex({p, s * depth * std::sin(a)}, {0, 0, s}, p * 0.5f + 0.5f);
            }
        }
        for (int k = 0; k < rings; ++k) {
            for (uint32_t i = 0; i < n; ++i) {
                // Each ring holds n vertices with no doubled seam, so the remainder joins the last
                // point back to the first.
                const uint32_t a = firstVertex + k * n + i, c = firstVertex + k * n + (i + 1) % n;
                const uint32_t a2 = a + n, c2 = c + n;
                // The -Z face takes its corners in the opposite order, so its triangles also wind
                // outward and the normals summed from them point out.
                if (side) {
                    b.triangle(a, c, c2);
                    b.triangle(a, c2, a2);
                } else {
                    b.triangle(a, c2, c);
                    b.triangle(a, a2, c2);
                }
            }
        }
        smoothNormals(b.mesh(), firstVertex, firstIndex);
        // The rim is shared by both faces; it faces outward in the plane.
        for (uint32_t i = 0; i < n; ++i) {
            glm::vec3& nn = b.mesh().vertices[firstVertex + i].normal;
            const glm::vec2 flat(nn);
            // A rim normal pointing straight along Z has no direction in the plane to normalise,
            // so it is left alone.
            if (glm::length(flat) > 1e-6f) nn = glm::vec3(glm::normalize(flat), 0.0f);
        }
    }
}

MeshData boxMesh() {
    MeshBuilder b;
    b.box(glm::vec3(-0.5f), glm::vec3(0.5f));
    return b.take();
}

MeshData plankMesh() {
    MeshBuilder b;
    b.roundedBox(glm::vec3(0.5f), 0.07f, 3);
    return b.take();
}

MeshData planeMesh() {
    MeshBuilder b;
    // Cells fine enough for the haze to be worked out at their corners on the stage's backdrop.
    constexpr int kCells = 32;
    // Seen from -Z, +X is on the left: u grows toward -X so the picture is not mirrored.
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            // Both run from 0 to 1 over 33 points a side. At u = 0 the vertex is at x = 0.5, at u
            // = 1 it is at x = -0.5.
            const float u = static_cast<float>(i) / kCells, v = static_cast<float>(j) / kCells;
            b.vertex({0.5f - u, v - 0.5f, 0.0f}, {0, 0, -1}, {u, v});
        }
    for (uint32_t j = 0; j < kCells; ++j)
        for (uint32_t i = 0; i < kCells; ++i) {
            // A row holds kCells + 1 vertices, so a + kCells + 1 is the vertex above a and a +
            // kCells + 2 the one diagonally across. This order winds the triangles to face -Z.
            const uint32_t a = j * (kCells + 1) + i;
            b.triangle(a, a + 1, a + kCells + 2);
            b.triangle(a, a + kCells + 2, a + kCells + 1);
        }
    return b.take();
}

MeshData torusMesh() {
    MeshBuilder b;
    // The tube's middle runs at 0.84 with radius 0.16, so the ring reaches exactly 1 outward and
    // leaves a hole of 0.68. kMarkRadius depends on that hole.
    torusArc(b, 0.84f, 0.16f, 0.0f, 2 * kPi, 56, 18);
    return b.take();
}

MeshData pickupMesh() {
    MeshBuilder b;
    std::vector<glm::vec2> heart;
    for (int i = 0; i < 64; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / 64;
        // The minus sign makes the curve run counter-clockwise seen from +Z, as pillow needs: from
        // the notch at the top it goes toward -X first.
        const float x = -16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Dividing by 32 makes the heart 1 wide, and the 2.5 centres it in height: the lowest
        // point, y = -17, lands at about -0.45.
        heart.push_back({x / 32.0f, (y + 2.5f) / 32.0f});
    }
    b.setColor(rgba(0.98f, 0.22f, 0.32f));
    pillow(b, heart, 0.2f, 6);
    // A white cross on the side that faces the stage camera.
    b.setColor(rgba(1, 1, 1));
    // Just in front of the cushion, which swells to 0.2 at most, so the red does not cover the
    // cross.
    const float z = -0.205f;
    b.quad({0.06f, -0.2f, z}, {-0.06f, -0.2f, z}, {-0.06f, 0.16f, z}, {0.06f, 0.16f, z});
    b.quad({0.18f, -0.08f, z}, {-0.18f, -0.08f, z}, {-0.18f, 0.04f, z}, {0.18f, 0.04f, z});
    return b.take();
}

MeshData gateMesh() {
    MeshBuilder b;
    const glm::u8vec4 red = rgba(0.92f, 0.2f, 0.2f), white = rgba(0.97f, 0.97f, 0.97f), black = rgba(0.1f, 0.1f, 0.12f);
    // The posts stand 6 apart along Z, so the gate is passed along X. Each runs from y = -1 to 5
    // in eight bands of 0.75, red at the bottom.
    for (float z : {-3.0f, 3.0f}) {
        constexpr int kBands = 8;
        for (int k = 0; k < kBands; ++k) {
            b.setColor(k % 2 ? white : red);
            const float y0 = -1.0f + 6.0f * k / kBands, y1 = -1.0f + 6.0f * (k + 1) / kBands;
            b.cylinder({0, 0, z}, 0.16f, y0, y1, 16);
        }
        sphereAt(b, {0, 5.15f, z}, 0.26f, rgba(1.0f, 0.8f, 0.2f));
    }
    // The chequered banner: squares on both faces, a frame round it.
    constexpr int kCols = 10, kRows = 2;
    const float z0 = -3.0f, z1 = 3.0f, y0 = 4.0f, y1 = 4.9f, hx = 0.08f;
    for (int face = 0; face < 2; ++face) {
        const float x = face ? hx : -hx;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                b.setColor((r + c) % 2 ? black : white);
                const float za = z0 + (z1 - z0) * c / kCols, zb = z0 + (z1 - z0) * (c + 1) / kCols;
                const float ya = y0 + (y1 - y0) * r / kRows, yb = y0 + (y1 - y0) * (r + 1) / kRows;
                // The corners run in opposite directions along Z on the two faces, so each square
                // faces away from the banner.
                if (face) b.quad({x, ya, zb}, {x, ya, za}, {x, yb, za}, {x, yb, zb});
                else b.quad({x, ya, za}, {x, ya, zb}, {x, yb, zb}, {x, yb, za});
            }
        }
    }
    b.setColor(red);
    // The bars above and below stand 0.02 out from the squares on both sides, which keeps their
    // surfaces apart.
    b.box({-hx - 0.02f, y1, z0}, {hx + 0.02f, y1 + 0.12f, z1});
    b.box({-hx - 0.02f, y0 - 0.12f, z0}, {hx + 0.02f, y0, z1});
    return b.take();
}

/// One trophy: a turned cup on a darker plinth with two handles, in its own metal and shape.
struct TrophyLook {
    std::vector<glm::vec2> profile; ///< (height, radius) from the foot up and back down inside the cup
    // In the cups below it is 0.21, between the profile heights 0.17 and 0.22, so no ring sits on
    // the limit.
    float plinthTop;                ///< height below which the profile is the plinth
    glm::u8vec4 metal, plinth;
    glm::vec2 handle;               ///< handles' distance from the axis and height
    float handleSize;
    bool star;                      ///< a star on a short stem above the cup
};

/// A five-pointed star in XY, counter-clockwise, points `outer` from the centre.
std::vector<glm::vec2> starOutline(float outer, float inner) {
    std::vector<glm::vec2> out;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up and steps by 36 degrees, with even steps on the outer radius and odd
        // ones on the inner.
        const float a = kPi / 2 + kPi * static_cast<float>(k) / 5;
        const float r = k % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

MeshData trophyOf(const TrophyLook& look) {
    MeshBuilder cup;
    cup.setColor(look.metal);
    cup.lathe(look.profile, 32);
    // Must happen before the cup is stood up: the lathe turns about X, so height is still
    // position.x here.
    for (Vertex& v : cup.mesh().vertices)
        if (v.position.x < look.plinthTop) v.color = look.plinth;
    MeshBuilder b;
    // A quarter turn about Z takes +X to +Y and stands the cup upright.
    b.append(cup.mesh(), glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(0, 0, 1)));
    for (float s : {-1.0f, 1.0f}) {
        MeshBuilder handle;
        handle.setColor(look.metal);
        torusArc(handle, look.handleSize, 0.045f, -kPi / 2, kPi / 2, 16, 10);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {s * look.handle.x, look.handle.y, 0.0f});
        // The second handle is turned half way round rather than mirrored, since a mirror would
        // reverse its triangles.
        if (s < 0) m = glm::rotate(m, kPi, glm::vec3(0, 1, 0));
        b.append(handle.mesh(), m);
    }
    if (look.star) {
        float top = 0;
        // The profile comes back down inside the cup, so its last point is not the top: the
        // classic cup peaks at 1.30 but ends at 0.80.
        for (glm::vec2 p : look.profile) top = std::max(top, p.x);
        MeshBuilder stem;
        stem.setColor(look.metal);
        stem.cylinder({0, 0, 0}, 0.035f, top - 0.05f, top + 0.16f, 10);
        b.append(stem.mesh(), glm::mat4(1.0f));
        MeshBuilder star;
        star.setColor(look.metal);
        star.extrude(starOutline(0.2f, 0.085f), 0.07f);
        b.append(star.mesh(), glm::translate(glm::mat4(1.0f), {0.0f, top + 0.33f, 0.0f}));
    }
    return b.take();
}

// Silver: the classic cup; bronze: a wide, low bowl; gold: tall, with a star above it.
const std::vector<glm::vec2> kClassicCup = {
    {0.00f, 0.00f}, {0.00f, 0.40f}, {0.14f, 0.40f}, {0.17f, 0.34f}, {0.22f, 0.20f}, {0.30f, 0.09f},
    {0.52f, 0.07f}, {0.60f, 0.15f}, {0.66f, 0.10f}, {0.72f, 0.18f}, {0.84f, 0.34f}, {1.00f, 0.44f},
    {1.18f, 0.50f}, {1.28f, 0.52f}, {1.30f, 0.48f}, {1.16f, 0.44f}, {0.90f, 0.30f}, {0.80f, 0.00f},
};

MeshData trophyMesh() {
    return trophyOf({kClassicCup, 0.21f, rgba(1.0f, 0.84f, 0.40f), rgba(0.42f, 0.27f, 0.18f), {0.46f, 1.0f}, 0.2f, false});
}

MeshData silverTrophyMesh() {
    return trophyOf({kClassicCup, 0.21f, rgba(0.84f, 0.88f, 0.95f), rgba(0.16f, 0.22f, 0.38f), {0.46f, 1.0f}, 0.2f, false});
}

MeshData bronzeTrophyMesh() {
    const std::vector<glm::vec2> bowl = {
        {0.00f, 0.00f}, {0.00f, 0.44f}, {0.14f, 0.44f}, {0.17f, 0.38f}, {0.22f, 0.22f}, {0.30f, 0.10f},
        {0.46f, 0.08f}, {0.54f, 0.16f}, {0.60f, 0.30f}, {0.74f, 0.50f}, {0.90f, 0.62f}, {0.98f, 0.66f},
        {1.00f, 0.62f}, {0.90f, 0.57f}, {0.74f, 0.44f}, {0.64f, 0.00f},
    };
    // The handles sit further out and lower than on the classic cup, because this bowl widens to
    // 0.66 and is only 1.00 high.
    return trophyOf({bowl, 0.21f, rgba(0.86f, 0.52f, 0.28f), rgba(0.30f, 0.17f, 0.11f), {0.64f, 0.78f}, 0.17f, false});
}

MeshData goldTrophyMesh() {
    std::vector<glm::vec2> tall = kClassicCup;
    // Stretches only what is above the plinth, so the 0.21 limit still parts the two colours. The
    // lip at 1.30 rises to 0.21 + 1.09 * 1.18, about 1.50.
    for (glm::vec2& p : tall)
        if (p.x > 0.21f) p.x = 0.21f + (p.x - 0.21f) * 1.18f;
    return trophyOf({tall, 0.21f, rgba(1.0f, 0.80f, 0.26f), rgba(0.40f, 0.24f, 0.14f), {0.48f, 1.15f}, 0.23f, true});
}

MeshData wheelMesh() {
    MeshBuilder b;
    const std::array<glm::u8vec4, 5> colours = {rgba(0.93f, 0.26f, 0.26f), rgba(0.30f, 0.80f, 0.36f),
                                               rgba(0.24f, 0.50f, 0.96f), rgba(1.00f, 0.95f, 0.30f),
                                               rgba(0.92f, 0.56f, 0.06f)};
    constexpr int kSegments = 10, kSteps = 8;
    const float hx = 0.06f, r = 1.0f;
    // The wheel lies in the YZ plane with its axle along X. Angle 0 is straight up and grows
    // toward +Z.
    auto at = [&](float x, float a, float rad) { return glm::vec3(x, std::cos(a) * rad, std::sin(a) * rad); };
    for (int s = 0; s < kSegments; ++s) {
        // Five colours over ten segments, so each colour appears twice, on opposite sides of the
        // wheel.
        b.setColor(colours[s % 5]);
        for (int face = 0; face < 2; ++face) {
            const float x = face ? hx : -hx;
            const glm::vec3 n(face ? 1.0f : -1.0f, 0, 0);
            // Each segment and face gets its own middle and edge vertices, so colours do not blend
            // across a border and both faces keep flat normals.
            const uint32_t c = b.vertex({x, 0, 0}, n, {0.5f, 0.5f});
            for (int k = 0; k <= kSteps; ++k) {
                // The angle counts in segments of 36 degrees: segment 2 at step 4 of 8 is 2.5
                // segments, or 90 degrees.
                const float a = 2 * kPi * (s + static_cast<float>(k) / kSteps) / kSegments;
                b.vertex(at(x, a, r), n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
            }
            for (int k = 0; k < kSteps; ++k) {
                if (face) b.triangle(c, c + 1 + k, c + 2 + k);
                else b.triangle(c, c + 2 + k, c + 1 + k);
            }
        }
        // Thin white spokes between segments.
        b.setColor(rgba(1, 1, 1));
        const float a = 2 * kPi * s / kSegments;
        const glm::vec3 side(0, -std::sin(a), std::cos(a));
        // The spokes float 0.002 off each face so that they do not flicker against it. They start
        // at radius 0.12, inside the hub's 0.16, which hides their inner ends.
        for (float x : {-hx - 0.002f, hx + 0.002f}) {
            const glm::vec3 p0 = at(x, a, 0.12f), p1 = at(x, a, r);
            const glm::vec3 w = side * 0.018f;
            if (x > 0) b.quad(p0 - w, p0 + w, p1 + w, p1 - w);
            else b.quad(p0 + w, p0 - w, p1 - w, p1 + w);
        }
    }
    // A star on each gold segment, through both faces, so gold never passes for yellow.
    for (int s = 4; s < kSegments; s += 5) {
        MeshBuilder star;
        star.setColor(rgba(1.0f, 0.96f, 0.72f));
        star.extrude(starOutline(0.13f, 0.055f), 2 * hx + 0.03f);
        // The half puts the star in the middle of its segment: segment 4 gives 162 degrees,
        // segment 9 gives 342.
        const float a = 2 * kPi * (s + 0.5f) / kSegments;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at(0, a, 0.36f));
        m = glm::rotate(m, a, glm::vec3(1, 0, 0));
        // Read from the last turn back: the star is first turned to face along X, then tilted by
        // the segment's angle so its top point aims at the rim, then moved into place.
        b.append(star.mesh(), glm::rotate(m, kPi / 2, glm::vec3(0, 1, 0)));
    }
    MeshBuilder rim;
    rim.setColor(rgba(0.98f, 0.98f, 0.98f));
    torusArc(rim, 1.02f, 0.075f, 0, 2 * kPi, 64, 10);
    b.append(rim.mesh(), glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(0, 1, 0)));
    MeshBuilder hub;
    hub.setColor(rgba(0.95f, 0.95f, 0.95f));
    // Twice as thick as the disc, so the hub stands out on both faces.
    hub.cylinder({0, 0, 0}, 0.16f, -0.12f, 0.12f, 20);
    b.append(hub.mesh(), glm::rotate(glm::mat4(1.0f), -kPi / 2, glm::vec3(0, 0, 1)));
    return b.take();
}

MeshData needleMesh() {
    // The tip comes first, then an arc from about -20 to 200 degrees round the head, which keeps
    // the outline counter-clockwise. The origin, where the pin goes, is the point the needle turns
    // about.
    std::vector<glm::vec2> outline = {{0.0f, -0.5f}};
    for (int i = 0; i <= 12; ++i) {
        const float a = -0.35f + (kPi + 0.7f) * static_cast<float>(i) / 12;
        outline.push_back({0.17f * std::cos(a), 0.28f + 0.17f * std::sin(a)});
    }
    MeshBuilder flat;
    flat.setColor(rgba(0.90f, 0.16f, 0.16f));
    flat.extrude(outline, 0.08f);
    // The white pin it turns on, across its face.
    MeshBuilder pin;
    pin.setColor(rgba(1, 1, 1));
    // Longer than the needle's thickness of 0.08, so the pin shows on both sides once it is turned
    // to run through it.
    pin.cylinder({0, 0, 0}, 0.06f, -0.06f, 0.06f, 12);
    flat.append(pin.mesh(), glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(1, 0, 0)));
    MeshBuilder b;
    // Turned as a whole, pin included, to face along X as the wheel does.
    b.append(flat.mesh(), glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(0, 1, 0)));
    return b.take();
}

MeshData pegMesh() {
    MeshBuilder b;
    b.setColor(rgba(0.96f, 0.96f, 0.96f));
    // The shaft stops at 0.4 and a ball of the same radius caps it, so the rounded top reaches 0.9
    // and the peg is not centred on the origin.
    b.cylinder({0, 0, 0}, 0.5f, -0.5f, 0.4f, 16);
    sphereAt(b, {0, 0.4f, 0}, 0.5f, rgba(0.96f, 0.96f, 0.96f));
    return b.take();
}

} // namespace

/// The ring marks fill most of the torus's hole (0.68 from the middle to the tube).
constexpr float kMarkRadius = 0.58f;

// Hands the book the recipe functions, not finished meshes. The ring marks share one recipe, so
// small lambdas fix their shape and radius, and the character alone is marked as bending.
void registerMeshes(ArtBook& book) {
    book.mesh("character", makeCharacterMesh, /*bends=*/true)
        .mesh("torus", torusMesh)
        .mesh("plank", plankMesh)
        .mesh("box", boxMesh)
        .mesh("pickup", pickupMesh)
        .mesh("gate", gateMesh)
        .mesh("plane", planeMesh)
        .mesh("trophy", trophyMesh)
        .mesh("trophy_silver", silverTrophyMesh)
        .mesh("trophy_bronze", bronzeTrophyMesh)
        .mesh("trophy_gold", goldTrophyMesh)
        .mesh("wheel", wheelMesh)
        .mesh("needle", needleMesh)
        .mesh("peg", pegMesh)
        .mesh("mark_dot", [] { return ringMarkMesh(RingMark::Dot, kMarkRadius); })
        .mesh("mark_cross", [] { return ringMarkMesh(RingMark::Cross, kMarkRadius); })
        .mesh("mark_star", [] { return ringMarkMesh(RingMark::Star, kMarkRadius); });
    registerStageMeshes(book);
}

} // namespace rd::art
