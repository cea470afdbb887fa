#include <gtest/gtest.h>

#include "platform/render/glyph_atlas.hpp"

namespace qv::render {
namespace {

// Two glyphs in a 64 x 32 atlas made at 16 pixels: 'A' is 8 x 10 with its top 10 above the
// baseline, 'g' hangs 3 below it.
GlyphAtlas tinyAtlas() {
    GlyphAtlas a;
    a.width = 64;
    a.height = 32;
    a.pixelHeight = 16;
    a.coverage.assign(64 * 32, 255);
    a.glyphs = {{' ', {0, 0}, {0, 0}, {0, 0}, 5},
                {'A', {0, 0}, {8, 10}, {1, -10}, 10},
                {'g', {16, 0}, {22, 9}, {0, -6}, 7}};
    return a;
}

TextRun run(std::string text, TextAlign align, float size = 32) {
    TextRun r;
    r.text = std::move(text);
    r.position = {100, 50};
    r.size = size;
    r.color = {1, 0, 0, 1};
    r.align = align;
    return r;
}

TEST(TextLayout, GlyphsSitOnTheBaselineScaledToTheRunSize) {
    const GlyphAtlas atlas = tinyAtlas();
    const std::vector<UiQuad> q = layoutText(atlas, TextureId{3}, run("Ag", TextAlign::Left));
    ASSERT_EQ(q.size(), 2u);
    // Twice the atlas size: 'A' is 16 x 20, its bottom on the baseline, one pen step of 20.
    EXPECT_EQ(q[0].position, glm::vec2(102, 50));
    EXPECT_EQ(q[0].size, glm::vec2(16, 20));
    EXPECT_EQ(q[1].position, glm::vec2(120, 50 + 12 - 18));
    EXPECT_EQ(q[1].size, glm::vec2(12, 18));
    for (const UiQuad& g : q) {
        EXPECT_TRUE(g.alphaTexture);
        EXPECT_EQ(g.texture, TextureId{3});
        EXPECT_EQ(g.color, glm::vec4(1, 0, 0, 1));
    }
    // The atlas's top row is v = 0, and a quad's v0 is its bottom edge.
    EXPECT_EQ(q[0].uv, glm::vec4(0, 10.0f / 32, 8.0f / 64, 0));
}

TEST(TextLayout, AlignmentMovesTheRunByItsWidth) {
    const GlyphAtlas atlas = tinyAtlas();
    EXPECT_FLOAT_EQ(textWidth(atlas, "A A", 32), 50);
    const struct {
        TextAlign align;
        float firstX;
    } cases[] = {{TextAlign::Left, 102}, {TextAlign::Center, 77}, {TextAlign::Right, 52}};
    for (const auto& c : cases) {
        const std::vector<UiQuad> q = layoutText(atlas, {}, run("A A", c.align));
        ASSERT_EQ(q.size(), 2u) << "the space has no quad";
        EXPECT_FLOAT_EQ(q[0].position.x, c.firstX);
        EXPECT_FLOAT_EQ(q[1].position.x - q[0].position.x, 30);
    }
}

TEST(TextLayout, CharactersTheFontLacksAreSkipped) {
    const GlyphAtlas atlas = tinyAtlas();
    // 'Z' is absent, so is the two-byte 'é'; a lone continuation byte must not swallow 'A'.
    const std::vector<UiQuad> q = layoutText(atlas, {}, run("AZ\xc3\xa9g\x80" "A", TextAlign::Left));
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[1].position.x, 120);
    EXPECT_FLOAT_EQ(q[2].position.x, 136);
    EXPECT_TRUE(layoutText(atlas, {}, run("\xe2\x82", TextAlign::Left)).empty()) << "cut short";
}

TEST(TextLayout, BakingSomethingThatIsNoFontGivesNoAtlas) {
    EXPECT_FALSE(bakeGlyphAtlas({}, 32));
    EXPECT_FALSE(bakeGlyphAtlas(std::vector<uint8_t>(64, 0x41), 32));
}

}  // namespace
}  // namespace qv::render
