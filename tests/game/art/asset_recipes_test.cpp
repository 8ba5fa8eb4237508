// Every asset the scene data may name has art of its own, and the art is fit to draw.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/art/character_mesh.hpp"
#include "game/art/skin_recipes.hpp"
#include "tests/game/art/books.hpp"

namespace rd::art {
namespace {

using rd::test_art::gameArt;
using rd::test_art::gameSounds;

std::vector<std::string> listed(const char* kind) {
    std::ifstream in(std::string(RD_SOURCE_DIR) + "/assets/assets.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    return j.at(kind).get<std::vector<std::string>>();
}

glm::vec3 meanColour(const Image& img) {
    glm::vec3 sum(0.0f);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += glm::vec3(img.get(x, y));
    return sum / static_cast<float>(img.width() * img.height());
}

TEST(AssetRecipes, EveryListedAssetHasARecipeOfItsOwn) {
    for (const auto& m : listed("meshes")) EXPECT_TRUE(gameArt().hasMesh(m)) << "mesh " << m;
    for (const auto& t : listed("textures")) EXPECT_TRUE(gameArt().hasTexture(t)) << "texture " << t;
    for (const auto& s : listed("sprites")) EXPECT_TRUE(gameArt().hasSprite(s)) << "sprite " << s;
    for (const auto& s : listed("sounds")) EXPECT_TRUE(gameSounds().has(s)) << "sound " << s;
}

TEST(AssetRecipes, MeshesAreWholeTriangleLists) {
    for (const auto& name : listed("meshes")) {
        SCOPED_TRACE(name);
        const MeshData m = gameArt().makeMesh(name);
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        glm::vec3 lo, hi;
        m.bounds(lo, hi);
        EXPECT_GT(glm::length(hi - lo), 0.5f) << "big enough to see at a scale of 1";
    }
}

TEST(AssetRecipes, TheBackdropPlaneIsOneRectangleFacingMinusZ) {
    // The stage camera's backdrop hangs in front of it along +Z; drawn whole, it spares the sky's pass.
    EXPECT_EQ(gameArt().makeMesh("plane").filledFace(), glm::vec3(0, 0, -1));
}

TEST(AssetRecipes, TheCharacterLooksAlongPlusZWithItsBackUp) {
    const MeshData m = makeCharacterMesh();
    glm::vec3 lo, hi;
    m.bounds(lo, hi);
    EXPECT_GT(hi.z - lo.z, 2.0f * (hi.x - lo.x)) << "long along Z";
    // The forked tail reaches further from the centre than the round nose, so the nose is the +Z end
    // when the middle of the body (where the dorsal fin rises) is nearer +Z than the tail.
    float finZ = 0, finTop = -1e9f;
    for (const Vertex& v : m.vertices)
        if (v.position.y > finTop) finTop = v.position.y, finZ = v.position.z;
    EXPECT_GT(finTop, 0.6f) << "the dorsal fin stands up";
    EXPECT_LT(finZ, 0.0f) << "the fin sits behind the middle, toward the tail at -Z";
    EXPECT_GT(hi.z, 1.0f);
}

TEST(AssetRecipes, SixteenSkinsLookApartAndKeepTheEyesCorner) {
    std::vector<glm::vec3> means;
    for (int n = 1; n <= kSkinCount; ++n) {
        const Image skin = gameArt().makeTexture("skin" + std::to_string(n));
        means.push_back(meanColour(skin));
        // The eyes' corner (u above 0.97; white below v 0.1, dark from 0.1 to 0.2; rows run down).
        const int x = skin.width() - 2;
        EXPECT_GT(skin.get(x, skin.height() - 3).r, 0.95f) << "skin" << n << " eye white";
        EXPECT_LT(skin.get(x, skin.height() * 85 / 100).r, 0.15f) << "skin" << n << " pupil";
    }
    for (int a = 0; a < kSkinCount; ++a)
        for (int b = a + 1; b < kSkinCount; ++b) {
            // Skins may share a tone, not a whole picture: compare the pictures where the means are close.
            if (glm::length(means[a] - means[b]) > 0.06f) continue;
            const Image ia = gameArt().makeTexture("skin" + std::to_string(a + 1)), ib = gameArt().makeTexture("skin" + std::to_string(b + 1));
            float diff = 0;
            for (int y = 0; y < ia.height(); y += 4)
                for (int x = 0; x < ia.width(); x += 4) diff += glm::length(glm::vec3(ia.get(x, y) - ib.get(x, y)));
            EXPECT_GT(diff / (ia.width() * ia.height() / 16), 0.1f) << "skin" << a + 1 << " and skin" << b + 1;
        }
}

TEST(AssetRecipes, RepeatingSurfacesHaveNoSeam) {
    for (const char* name : {"water", "wood", "iron", "sky"}) {
        SCOPED_TRACE(name);
        const Image t = gameArt().makeTexture(name);
        // The jump from the last column back to the first is no bigger than a step between neighbours.
        float seam = 0, step = 0;
        for (int y = 0; y < t.height(); ++y) {
            seam += glm::length(t.get(t.width() - 1, y) - t.get(0, y));
            step += glm::length(t.get(t.width() / 2, y) - t.get(t.width() / 2 + 1, y));
        }
        EXPECT_LT(seam, step * 2.5f + 1.0f);
    }
}

TEST(AssetRecipes, TheStarStripHoldsOneStarInEachThird) {
    const SpriteImage strip = gameArt().makeSprite("star_strip");
    const int w = strip.image.width(), h = strip.image.height();
    float cover[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cover[x * 3 / w] += strip.image.get(x, y).a;
    EXPECT_GT(cover[0], 0.1f * w * h / 3);
    EXPECT_NEAR(cover[1], cover[0], cover[0] * 0.02f);
    EXPECT_NEAR(cover[2], cover[0], cover[0] * 0.02f);
    // The fill amounts the map uses (a third, two thirds) end in the gaps between stars.
    for (float f : {0.336f, 0.655f}) {
        const int x = static_cast<int>(f * w);
        float a = 0;
        for (int y = 0; y < h; ++y) a += strip.image.get(x, y).a;
        EXPECT_LT(a, 0.05f * h) << "fill " << f << " cuts through a star";
    }
}

TEST(AssetRecipes, UnknownNamesStillGiveSomethingToDraw) {
    EXPECT_FALSE(gameArt().makeMesh("no such mesh").indices.empty());
    EXPECT_FALSE(gameArt().makeTexture("no such texture").empty());
    const SpriteImage s = gameArt().makeSprite("ach_new_thing");
    EXPECT_FALSE(s.image.empty());
    EXPECT_FALSE(gameArt().makeSprite("totally_new").image.empty());
    EXPECT_FALSE(gameSounds().make("whoosh").samples.empty());
}

TEST(AssetRecipes, NineSlicedPicturesLeaveAMiddleToStretch) {
    for (const char* name : {"panel", "button", "bar"}) {
        const SpriteImage s = gameArt().makeSprite(name);
        EXPECT_LT(s.border.x + s.border.z, s.image.width()) << name;
        EXPECT_LT(s.border.y + s.border.w, s.image.height()) << name;
        EXPECT_FALSE(s.preserveAspect) << name;
    }
    EXPECT_TRUE(gameArt().makeSprite("star_on").preserveAspect);
}

} // namespace
} // namespace rd::art
