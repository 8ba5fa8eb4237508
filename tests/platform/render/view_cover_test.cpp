/*
 * Places a unit rectangle in front of a fixed eye and asks whether it hides the whole view. The
 * covers helper builds the projection, view and model matrices and also carries the eye back into
 * the mesh's own space, so that faceCoversView can be given both. A table of placements then
 * drives it, with refusals for size, position, facing and depth.
 */
#include "platform/render/view_cover.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace rd {
namespace {

// A unit rectangle in the XY plane facing -Z, as the backdrop's mesh is, seen by an eye at the origin
// looking along +Z with a 72 degree view.
constexpr glm::vec3 kLo(-0.5f, -0.5f, 0.0f), kHi(0.5f, 0.5f, 0.0f), kFacesEye(0, 0, -1);

bool covers(const glm::mat4& model, float aspect, glm::vec3 outward = kFacesEye) {
    const glm::mat4 projection = glm::perspective(glm::radians(72.0f), aspect, 0.3f, 1000.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // The outward direction is given in mesh space, so the eye has to be there too. The inverse
    // needs a model with no zero scale.
    const glm::vec3 eyeInMesh = glm::vec3(glm::inverse(model) * glm::vec4(0, 0, 0, 1));
    return faceCoversView(projection * view * model, kLo, kHi, outward, eyeInMesh);
}

// The size is applied before the move, so the position is not scaled.
glm::mat4 placed(glm::vec3 at, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1.0f), at), size); }

TEST(ViewCover, OnlyARectangleInFrontFillingEveryCornerCovers) {
    struct Case {
        const char* what;
        glm::mat4 model;
        float aspect;
        glm::vec3 outward;
        bool covers;
    };
    // At distance 250 the view reaches 250 * tan(36 degrees), about 182, up and down, and the
    // backdrop spans -230 to 470. Sideways it spans 600 each way: enough for about 323 at 16:9 and
    // 424 at 21:9, but not for about 727 at an aspect of 4.
    const glm::mat4 backdrop = placed({0, 120, 250}, {1200, 700, 1});
    const Case cases[] = {
        {"the stage's backdrop, 16:9", backdrop, 16.0f / 9.0f, kFacesEye, true},
        {"the stage's backdrop, 21:9", backdrop, 21.0f / 9.0f, kFacesEye, true},
        {"mirrored, still facing the eye", backdrop * glm::scale(glm::mat4(1.0f), {-1, 1, 1}), 16.0f / 9.0f, kFacesEye, true},
        {"too small", placed({0, 0, 250}, {200, 200, 1}), 16.0f / 9.0f, kFacesEye, false},
        {"a screen corner left bare", placed({500, 0, 250}, {1200, 700, 1}), 16.0f / 9.0f, kFacesEye, false},
        {"too narrow for a wide window", backdrop, 4.0f, kFacesEye, false},
        {"behind the eye", placed({0, 0, -250}, {1200, 700, 1}), 16.0f / 9.0f, kFacesEye, false},
        {"seen from its back", backdrop, 16.0f / 9.0f, glm::vec3(0, 0, 1), false},
        {"beyond the far plane", placed({0, 0, 1500}, {9000, 9000, 1}), 16.0f / 9.0f, kFacesEye, false},
        {"nearer than the near plane", placed({0, 0, 0.1f}, {10, 10, 1}), 16.0f / 9.0f, kFacesEye, false},
        {"not a flat face", backdrop, 16.0f / 9.0f, glm::vec3(0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(covers(c.model, c.aspect, c.outward), c.covers) << c.what;
}

} // namespace
} // namespace rd
