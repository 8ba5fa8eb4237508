/*
 * Feeds filledFace flat, cut, twisted, solid and round meshes. It gives the facing direction when
 * the triangles fill one flat rectangle with a single winding, and the zero vector otherwise. The
 * rectangle helper builds the accepted shape from any number of cells, so splitting a face must
 * not change the answer.
 */
#include "platform/render/procedural/mesh_data.hpp"

#include <gtest/gtest.h>

namespace rd::art {
namespace {

MeshData rectangle(int cells) {
    MeshBuilder b;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const float x0 = static_cast<float>(i) / cells, y0 = static_cast<float>(j) / cells, d = 1.0f / cells;
            b.quad({x0, y0, 2}, {x0 + d, y0, 2}, {x0 + d, y0 + d, 2}, {x0, y0 + d, 2}); // faces +Z
        }
    return b.take();
}

TEST(MeshData, AFilledFaceIsOneFlatRectangleWoundOneWay) {
    EXPECT_EQ(rectangle(1).filledFace(), glm::vec3(0, 0, 1));
    EXPECT_EQ(rectangle(4).filledFace(), glm::vec3(0, 0, 1));

    MeshData half = rectangle(1);
    half.indices.resize(3);
    EXPECT_EQ(half.filledFace(), glm::vec3(0)) << "half the rectangle";

    MeshData twoSided = rectangle(2);
    // Swapping two corners of the first triangle reverses its winding while its area and plane
    // stay the same.
    std::swap(twoSided.indices[1], twoSided.indices[2]);
    EXPECT_EQ(twoSided.filledFace(), glm::vec3(0)) << "one triangle turned to the other side";

    MeshBuilder box;
    box.box({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(box.mesh().filledFace(), glm::vec3(0)) << "not flat";

    MeshBuilder disc;
    // Sixteen slices cover 8 * sin(22.5 degrees), about 3.06, of the 2 by 2 box around them, which
    // has area 4.
    const uint32_t centre = disc.vertex({0, 0, 0}, {0, 1, 0}, {0, 0});
    for (int k = 0; k < 16; ++k) {
        const float a = k * 6.2831853f / 16, b = (k + 1) * 6.2831853f / 16;
        disc.triangle(centre, disc.vertex({std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {0, 0}),
                      disc.vertex({std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {0, 0}));
    }
    EXPECT_EQ(disc.mesh().filledFace(), glm::vec3(0)) << "flat, but its box's corners are bare";
    EXPECT_EQ(MeshData{}.filledFace(), glm::vec3(0));
}

} // namespace
} // namespace rd::art
