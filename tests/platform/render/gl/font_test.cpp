/*
 * Checks UTF-8 decoding and the text layout of Font against real DejaVu files. The layout tests
 * compare glyph quads with the box they were given and with widths from measure, using tolerances
 * because a glyph's ink does not fill its advance exactly.
 */
#include "platform/render/gl/font.hpp"

#include <gtest/gtest.h>

namespace rd::gl {
namespace {

// The tests need the DejaVu fonts installed in this directory.
const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";

struct FontFixture : testing::Test {
    Font font;
    // A failed assertion here keeps the test body from running, so no test works with a font that
    // did not load.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.load(kFonts / "DejaVuSans.ttf", kFonts / "DejaVuSans-Bold.ttf", error)) << error;
    }
    /// Lines of glyph quads, by their tops.
    static int lines(const std::vector<GlyphQuad>& q) {
        std::vector<float> tops;
        for (const GlyphQuad& g : q) {
            bool known = false;
            // Glyphs of one line differ in p1.y, for instance through descenders, so values less
            // than 20 apart count as one line. At size 40 lines are about 46 apart, so they stay
            // distinct.
            for (float t : tops) known |= std::abs(t - g.p1.y) < 20;
            if (!known) tops.push_back(g.p1.y);
        }
        return static_cast<int>(tops.size());
    }
};

TEST(Utf8, DecodesWhatTheLabelsUseAndMarksBrokenBytes) {
    EXPECT_EQ(decodeUtf8("Ab"), (std::vector<int>{'A', 'b'}));
    EXPECT_EQ(decodeUtf8("\xc3\xa9"), (std::vector<int>{0xe9}));           // é
    EXPECT_EQ(decodeUtf8("\xe2\x98\x85"), (std::vector<int>{0x2605}));     // ★
    EXPECT_EQ(decodeUtf8("\xf0\x9f\x90\xac"), (std::vector<int>{0x1f42c})); // four bytes
    EXPECT_EQ(decodeUtf8("a\xff"), (std::vector<int>{'a', 0xfffd}));
    // The sequence lacks its third byte, and each of the two bytes present gets its own
    // replacement mark.
    EXPECT_EQ(decodeUtf8("\xe2\x98"), (std::vector<int>{0xfffd, 0xfffd})); // cut short
}

TEST_F(FontFixture, AlignsALineInItsBox) {
    const glm::vec2 lo(100, 100), hi(700, 200);
    std::vector<GlyphQuad> left, centre, right;
    font.layout("Stage 1", 48, false, lo, hi, TextAlign::Left, left);
    font.layout("Stage 1", 48, false, lo, hi, TextAlign::Center, centre);
    font.layout("Stage 1", 48, false, lo, hi, TextAlign::Right, right);
    ASSERT_EQ(left.size(), 6u) << "no quad for the space";
    EXPECT_NEAR(left.front().p0.x, lo.x, 6);
    EXPECT_NEAR(right.back().p1.x, hi.x, 8);
    const float width = font.measure("Stage 1", 48, false);
    // Centring puts half of the unused width on the left: (100 + 700 - width) / 2.
    EXPECT_NEAR(centre.front().p0.x, (lo.x + hi.x - width) / 2, 6);
    // Centred on the box's middle, top to bottom.
    float top = 1e9f, bottom = -1e9f;
    for (const GlyphQuad& g : centre) top = std::min(top, g.p0.y), bottom = std::max(bottom, g.p1.y);
    EXPECT_NEAR((top + bottom) / 2, 150, 12);
}

TEST_F(FontFixture, WrapsBetweenWordsAndAtNewlines) {
    std::vector<GlyphQuad> one, wrapped, broken;
    font.layout("Hold to dive", 40, false, {0, 0}, {2000, 400}, TextAlign::Left, one);
    // Four units of slack let "Hold" fit despite rounding, but leave no room for a second word.
    const float narrow = font.measure("Hold", 40, false) + 4; // one word a line
    font.layout("Hold to dive", 40, false, {0, 0}, {narrow, 400}, TextAlign::Left, wrapped);
    font.layout("Hold\nto dive", 40, false, {0, 0}, {2000, 400}, TextAlign::Left, broken);
    EXPECT_EQ(lines(one), 1);
    EXPECT_EQ(lines(wrapped), 3);
    EXPECT_EQ(lines(broken), 2);
    for (const GlyphQuad& g : wrapped) EXPECT_LE(g.p1.x, narrow + 4) << "a wrapped line stays in its box";
}

TEST_F(FontFixture, SizeScalesTheText) {
    EXPECT_NEAR(font.measure("RINGDIVE", 100, true), 2 * font.measure("RINGDIVE", 50, true), 1.0);
    EXPECT_GT(font.measure("RINGDIVE", 50, true), font.measure("RINGDIVE", 50, false)) << "bold is wider";
    EXPECT_NEAR(font.lineHeight(100), 116, 4) << "DejaVu's line is about 1.16 em";
}

} // namespace
} // namespace rd::gl
