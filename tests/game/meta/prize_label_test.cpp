// The reward wheel's prize words against the pictures on its face, on the real Bonus screen and the real
// wheel mesh: each gold segment's "+10 GOLD" stays clear of the star that marks the segment as gold,
// on every frame as the wheel idles and spins.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/art/game_art.hpp"
#include "platform/render/procedural/art_book.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

/// A box on the wheel's face as the camera sees it: world z across, world y up (the camera looks
/// along the wheel's axis, world x).
struct FaceBox {
    glm::vec2 min{1e9f}, max{-1e9f};
    void add(glm::vec3 p) {
        min = glm::min(min, glm::vec2(p.z, p.y));
        max = glm::max(max, glm::vec2(p.z, p.y));
    }
    bool holds(glm::vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

TEST(PrizeLabel, TheGoldWordsKeepClearOfTheGoldSegmentsStarAsTheWheelTurns) {
    art::ArtBook book;
    registerGameArt(book);
    const art::MeshData wheel = book.makeMesh("wheel");
    // The stars are the wheel's only pale yellow; one each side of the hub.
    const glm::u8vec4 pale = art::rgba(1.0f, 0.96f, 0.72f);
    std::vector<glm::vec3> stars[2];
    for (const art::Vertex& v : wheel.vertices)
        if (v.color == pale) stars[v.position.y > 0 ? 0 : 1].push_back(v.position);
    ASSERT_FALSE(stars[0].empty());
    ASSERT_FALSE(stars[1].empty());

    test::RealGame game;
    game.store().WriteInt("RingSaveOld", 120);
    ASSERT_TRUE(game.start("Bonus"));
    int checked = 0;
    std::ostringstream faults;
    for (int frame = 0; frame < 320; ++frame) {
        // The wheel comes on at frame 180; a flick at 200 spins it.
        if (frame == 200) game.host->core().router().scriptTouchBegin();
        if (frame == 201) game.host->core().router().scriptTouchMove({37, 0});
        if (frame == 202) game.host->core().router().scriptTouchEnd();
        game.host->step();
        Object* wheelObject = game.find("Wheel");
        if (!wheelObject || !wheelObject->activeInHierarchy()) continue;
        const glm::mat4 toWorld = wheelObject->transform().localToWorld();
        for (int n = 1; n <= 10; ++n) {
            Object* label = game.find("PrizeLabel" + std::to_string(n));
            const Text* text = label ? label->component<Text>() : nullptr;
            if (!text || text->text().find("GOLD") == std::string::npos) continue;
            // The words as the painter sets them about their point: a line of bold capitals is about
            // 0.8 em a letter wide and 1.2 em tall.
            const std::string& words = text->text();
            const auto lines = 1 + std::count(words.begin(), words.end(), '\n');
            std::size_t widest = 0;
            for (std::size_t at = 0; at <= words.size();) {
                const std::size_t end = std::min(words.find('\n', at), words.size());
                widest = std::max(widest, end - at);
                at = end + 1;
            }
            const glm::vec3 at = label->transform().position();
            const glm::vec2 half(0.4f * text->fontSize * widest, 0.6f * text->fontSize * lines);
            FaceBox box;
            box.add(at - glm::vec3(0, half.y, half.x));
            box.add(at + glm::vec3(0, half.y, half.x));
            // A point of either star (its tips and inner corners, both faces) inside the words' box.
            bool meets = false;
            for (const auto& star : stars)
                for (const glm::vec3& p : star) {
                    const glm::vec3 w(toWorld * glm::vec4(p, 1.0f));
                    meets = meets || box.holds({w.z, w.y});
                }
            if (meets) faults << "frame " << frame << ": " << label->name() << " meets its star\n";
            ++checked;
        }
    }
    EXPECT_EQ(faults.str(), "");
    EXPECT_GT(checked, 0) << "the gold labels never showed";
}

} // namespace
} // namespace rd
