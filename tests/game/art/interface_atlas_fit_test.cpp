// Every picture the interface draws by name fits in the interface's atlas beside the font's glyphs, so
// the interface stays one texture (a picture that did not fit would get a texture, and a batch, of its own).

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/procedural/atlas_packer.hpp"
#include "tests/game/art/books.hpp"

namespace rd::art {
namespace {

TEST(InterfaceAtlasFit, EveryListedSpriteFitsBesideTheGlyphs) {
    std::ifstream in(std::string(RD_SOURCE_DIR) + "/assets/assets.json");
    std::vector<std::string> names = nlohmann::json::parse(in).at("sprites").get<std::vector<std::string>>();
    // The ad overlays' and the buttons' own pictures, and the stand-ins of the plain rectangles.
    for (const char* own : {"button", "panel", "bar", "star_on", "ring_gold", "close"}) names.emplace_back(own);
    InterfaceLayout layout(1024);
    for (const std::string& name : names) {
        const SpriteImage s = rd::test_art::gameArt().makeSprite(name);
        glm::ivec2 corner;
        EXPECT_TRUE(layout.add({s.image.width(), s.image.height()}, corner))
            << name << " (" << s.image.width() << "x" << s.image.height() << ") does not fit";
    }
    for (int i = 0; i < 2; ++i) {
        glm::ivec2 corner;
        EXPECT_TRUE(layout.add({1, 1}, corner)) << "the white and the clear stand-ins";
    }
}

} // namespace
} // namespace rd::art
