/*
 * These tests lay out short strings with textQuads and check the quads that come back, using a
 * font atlas baked once and shared by the whole suite. Most of them reduce the quads to one
 * bounding box, the ink, and compare it with the box the text was given. Nothing is drawn, so the
 * texture ids are only labels carried through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/render/text_quads.hpp"

namespace qv::render {
namespace {

struct Ink {
    // The box starts inside out, so the first quad replaces both corners. With no quads it stays
    // inside out, and its width and height are then negative.
    glm::vec2 lo{1e9f}, hi{-1e9f};
};

Ink inkOf(const std::vector<UiQuad>& quads) {
    Ink ink;
    for (const UiQuad& q : quads) {
        ink.lo = glm::min(ink.lo, q.position);
        ink.hi = glm::max(ink.hi, q.position + q.size);
    }
    return ink;
}

class TextQuads : public ::testing::Test {
protected:
    // Baking happens once because the tests only read the atlas. TearDownTestSuite frees it when
    // the suite ends.
    static void SetUpTestSuite() {
        std::string error;
        auto baked = FontAtlas::bake(FontAtlas::defaultFaces(), error);
        ASSERT_TRUE(baked) << error;
        atlas = std::make_unique<FontAtlas>(std::move(*baked));
    }
    static void TearDownTestSuite() { atlas.reset(); }

    static TextRun run(std::string text, TextAlign align, VerticalAlign vertical) {
        TextRun r;
        r.text = std::move(text);
        // Position is the bottom left corner, so this box spans x from 100 to 500 and y from 50 to
        // 250. Tests that need another box change it afterwards.
        r.position = {100, 50};
        r.box = {400, 200};
        r.size = 40;
        r.color = {1, 0, 0, 1};
        r.face = "bold";
        r.align = align;
        r.vertical = vertical;
        return r;
    }

    static inline std::unique_ptr<FontAtlas> atlas;
};

// The ink of a line sits against the edge it is aligned to (within the glyphs' side bearings
// and the face's ascent and descent) and never leaves the box.
TEST_F(TextQuads, AlignmentPlacesTheBlockInsideTheBoxFromTheBottomLeftOrigin) {
    struct Case {
        TextAlign align;
        VerticalAlign vertical;
        float wantX;  // 0 left edge, 0.5 centre, 1 right edge of the box
        float wantY;  // 0 bottom, 0.5 middle, 1 top
    };
    const Case cases[] = {
        {TextAlign::Left, VerticalAlign::Top, 0, 1},
        {TextAlign::Centre, VerticalAlign::Middle, 0.5f, 0.5f},
        {TextAlign::Right, VerticalAlign::Bottom, 1, 0},
        {TextAlign::Centre, VerticalAlign::Top, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.wantX << " y " << c.wantY);
        const TextRun r = run("LAP 1/3", c.align, c.vertical);
        const std::vector<UiQuad> q = textQuads(*atlas, TextureId{4}, r);
        ASSERT_EQ(q.size(), 6u) << "the space has no quad";
        const Ink ink = inkOf(q);
        EXPECT_GE(ink.lo.x, r.position.x);
        EXPECT_LE(ink.hi.x, r.position.x + r.box.x);
        EXPECT_GE(ink.lo.y, r.position.y);
        EXPECT_LE(ink.hi.y, r.position.y + r.box.y);
        // The same fractions pick a point on the box and a point on the ink, so one comparison
        // covers every alignment. For centre and top, the anchor is (300, 250) and it is compared
        // with the middle of the ink's top edge.
        const glm::vec2 anchor = r.position + r.box * glm::vec2(c.wantX, c.wantY);
        const glm::vec2 near = glm::mix(ink.lo, ink.hi, glm::vec2(c.wantX, c.wantY));
        EXPECT_NEAR(near.x, anchor.x, 6);
        EXPECT_NEAR(near.y, anchor.y, 14);
        EXPECT_LT(q[0].position.x, q[1].position.x) << "reading order, left to right";
    }
}

TEST_F(TextQuads, GlyphsAreCoverageQuadsWithTheAtlasFlippedIntoScreenOrder) {
    const TextRun r = run("A", TextAlign::Left, VerticalAlign::Top);
    const std::vector<UiQuad> q = textQuads(*atlas, TextureId{4}, r);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q[0].alphaTexture);
    EXPECT_EQ(q[0].texture, TextureId{4});
    EXPECT_EQ(q[0].color, r.color);
    EXPECT_GT(q[0].uv.y, q[0].uv.w) << "the quad's bottom edge samples the glyph's lower row";
    // The expected height is 29.2, and the margin accepts 25.2 to 33.2.
    EXPECT_NEAR(q[0].size.y, 40 * 0.73f, 4) << "a capital is about three quarters of the size";
}

TEST_F(TextQuads, WrappingKeepsEveryGlyphWithinTheBoxWidth) {
    TextRun r = run("Swipe left or right to change lane", TextAlign::Centre, VerticalAlign::Top);
    r.box = {260, 200};
    // The overflow is measured first, to prove that this text needs wrapping in a box 260 wide.
    // Otherwise the width checks below could pass without any line being broken.
    const Ink unwrapped = inkOf(textQuads(*atlas, {}, r));
    EXPECT_GT(unwrapped.hi.x - unwrapped.lo.x, r.box.x) << "one line overflows the box";
    r.wrap = true;
    const std::vector<UiQuad> wrapped = textQuads(*atlas, {}, r);
    const Ink ink = inkOf(wrapped);
    EXPECT_GE(ink.lo.x, r.position.x);
    EXPECT_LE(ink.hi.x, r.position.x + r.box.x);
    EXPECT_GT(ink.hi.y - ink.lo.y, 2 * r.size) << "three lines or more";
}

TEST_F(TextQuads, UnknownFacesFallBackToRegularAndTheClipTravelsWithEveryGlyph) {
    TextRun r = run("Go", TextAlign::Left, VerticalAlign::Top);
    r.face = "italic";
    r.clip = {0, 0, 120, 400};
    const std::vector<UiQuad> q = textQuads(*atlas, {}, r);
    ASSERT_EQ(q.size(), 2u);
    // The fallback is checked by name, since the quads do not tell which face they came from.
    EXPECT_EQ(faceFor(*atlas, r)->name, "regular");
    for (const UiQuad& g : q) EXPECT_EQ(g.clip, r.clip);
    // Empty text gives an empty list rather than a blank quad.
    r.text.clear();
    EXPECT_TRUE(textQuads(*atlas, {}, r).empty());
}

}  // namespace
}  // namespace qv::render
