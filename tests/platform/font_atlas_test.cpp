/*
 * Bakes the default faces into one glyph page and checks what text drawing takes from it: the
 * page's pixels, the choice of face, measured widths and the quads of laid-out text. The suite
 * bakes once and the FontAtlasTest cases read that shared atlas without changing it, so they do
 * not depend on each other's order. Expected positions come mostly from the face's own metrics
 * rather than from written numbers. The cases for bad faces call bake themselves and need no
 * shared atlas.
 */
#include "platform/common/font_atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto baked = FontAtlas::bake(FontAtlas::defaultFaces(), error);
        ASSERT_TRUE(baked) << error;
        // The assertion above returns when baking fails, so atlas is set only from a finished bake
        // and otherwise stays null.
        atlas = std::make_unique<FontAtlas>(std::move(*baked));
    }
    static void TearDownTestSuite() { atlas.reset(); }

    // 28 is a size the regular face is baked at, so text measured with it is not scaled.
    static const FontFace& regular() { return *atlas->face("regular", 28); }
    static float width(std::string_view text) { return measureText(regular(), text).x; }

    // The ink under a quad's texture rectangle.
    static long ink(const TextQuad& q) {
        long sum = 0;
        const int w = atlas->width(), h = atlas->height();
        // Texture coordinates run from 0 to 1 across the page, so multiplying by its size gives
        // pixels. The casts drop fractions, and the end row and column are left out.
        for (int y = static_cast<int>(q.v0 * h); y < static_cast<int>(q.v1 * h); ++y) {
            for (int x = static_cast<int>(q.u0 * w); x < static_cast<int>(q.u1 * w); ++x) {
                sum += atlas->pixels()[static_cast<size_t>(y * w + x)];
            }
        }
        return sum;
    }

    static inline std::unique_ptr<FontAtlas> atlas;
};

TEST_F(FontAtlasTest, BakesEveryLatin1CharacterOfEveryFaceWithInk) {
    EXPECT_EQ(atlas->pixels().size(), static_cast<size_t>(atlas->width() * atlas->height()));
    EXPECT_EQ(atlas->faces().size(), FontAtlas::defaultFaces().size());
    for (const FontFace& face : atlas->faces()) {
        EXPECT_GT(face.ascent, 0);
        EXPECT_LT(face.descent, 0);
        for (char32_t c = 32; c < 256; ++c) {
            // Jumps over the control codes 127 to 159, which leaves 32 to 126 and 160 to 255: 191
            // characters for each face.
            if (c == 127) c = 160;
            const Glyph* g = face.glyph(c);
            ASSERT_TRUE(g) << face.name << " " << face.pixelSize << " lacks " << static_cast<int>(c);
            EXPECT_GT(g->advance, 0);
            EXPECT_GE(g->u0, 0);
            EXPECT_LE(g->u1, 1);
            EXPECT_GE(g->v0, 0);
            EXPECT_LE(g->v1, 1);
        }
    }
    for (const char* text : {"A", "\xc3\xa9", "\xc3\xbf", "#"}) {  // A, é, ÿ, #
        // The text is UTF-8: é and ÿ take two bytes each and must still come out as one quad.
        const TextLayout one = layoutText(*atlas->face("bold", 72), text);
        ASSERT_EQ(one.quads.size(), 1u) << text;
        EXPECT_GT(ink(one.quads[0]), 1000) << text;
    }
}

TEST_F(FontAtlasTest, ThePageEndsJustBelowItsLowestGlyphWithABlankRowUnderIt) {
    const int w = atlas->width(), h = atlas->height();
    // Rows are scanned downwards, so the last one to set this is the lowest with ink; -1 would
    // mean a blank page.
    int lowestInk = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (atlas->pixels()[static_cast<size_t>(y * w + x)] != 0) lowestInk = y;
    float lowestGlyph = 0;
    for (const FontFace& face : atlas->faces())
        for (const auto& [c, g] : face.glyphs) lowestGlyph = std::max(lowestGlyph, g.v1 * h);
    EXPECT_LE(lowestGlyph, h - 1) << "a blank row under every glyph for the filter";
    // With the next check this puts the lowest ink in rows h - 5 to h - 2, which leaves one to
    // four blank rows at the bottom.
    EXPECT_LT(lowestInk, h - 1);
    EXPECT_GE(lowestInk, h - 1 - 4) << "blank rows left at the bottom of the page";
    // The glyphs still find their own ink: the lowest-placed glyph of the page.
    const FontFace* lowFace = nullptr;
    char32_t low = 0;
    // Space and 160, the no-break space, are passed over because they have no ink to find. The
    // null test on lowFace must come first: until a glyph is chosen, there is no face to look low
    // up in.
    for (const FontFace& face : atlas->faces())
        for (const auto& [c, g] : face.glyphs)
            if (c > 32 && c != 160 && (!lowFace || g.v1 > lowFace->glyph(low)->v1))
                lowFace = &face, low = c;
    ASSERT_TRUE(lowFace);
    const Glyph& g = *lowFace->glyph(low);
    // ink() reads only the texture rectangle, so the quad's place on screen can be zeros.
    EXPECT_GT(ink({0, 0, 0, 0, g.u0, g.v0, g.u1, g.v1}), 0);
}

TEST_F(FontAtlasTest, PicksTheSmallestBakedSizeThatIsBigEnough) {
    struct Case {
        const char* name;
        float asked;
        float baked;
    };
    // Regular at 19 skips 18 for 28. Above the largest baked size the largest is used: 90 gives
    // 44.
    const Case cases[] = {{"regular", 10, 18}, {"regular", 18, 18}, {"regular", 19, 28},
                          {"regular", 44, 44}, {"regular", 90, 44}, {"bold", 30, 44},
                          {"bold", 200, 72}};
    for (const Case& c : cases) {
        const FontFace* face = atlas->face(c.name, c.asked);
        ASSERT_TRUE(face) << c.name;
        EXPECT_EQ(face->name, c.name);
        EXPECT_EQ(face->pixelSize, c.baked) << c.name << " at " << c.asked;
    }
    // An unknown name gives null rather than some other face.
    EXPECT_EQ(atlas->face("italic", 20), nullptr);
}

TEST_F(FontAtlasTest, WidthGrowsWithTheTextAndScalesWithTheSize) {
    // Starts below zero so that the empty string's width of 0 passes the strict comparison.
    float previous = -1;
    for (const char* text : {"", "W", "Wi", "Wil", "Will", "Will.", "Will. 100%"}) {
        const float w = width(text);
        EXPECT_GT(w, previous) << '"' << text << '"';
        previous = w;
    }
    EXPECT_EQ(width(""), 0);
    const Vec2 at28 = measureText(regular(), "Lap 2/4");
    const Vec2 at56 = measureText(regular(), "Lap 2/4", {.pixelSize = 56});
    EXPECT_NEAR(at56.x, 2 * at28.x, 0.01);
    EXPECT_NEAR(at56.y, 2 * at28.y, 0.01);
    EXPECT_GT(measureText(*atlas->face("bold", 28), "Lap 2/4").x, at28.x);
}

TEST_F(FontAtlasTest, KerningPullsPairsTogether) {
    const FontFace& face = regular();
    EXPECT_LT(face.kern('A', 'V'), 0);
    // Kerning has to reach the measured width too, not just the face's table.
    EXPECT_LT(width("AV"), face.glyph('A')->advance + face.glyph('V')->advance);
}

TEST_F(FontAtlasTest, LineBreaksAndWrappingStackLinesInsideTheBox) {
    const FontFace& face = regular();
    const TextLayout two = layoutText(face, "Lap\nCompleted");
    EXPECT_EQ(two.lines, 2);
    // The first line is ascent minus descent high (descent is negative), and each further line
    // adds one line height.
    EXPECT_NEAR(two.size.y, face.ascent - face.descent + face.lineHeight(), 0.01);
    EXPECT_NEAR(two.size.x, width("Completed"), 0.01);
    // Three letters and nine; the line break makes no quad, so quads[3] is the C that opens the
    // second line.
    ASSERT_EQ(two.quads.size(), 12u);
    EXPECT_GT(two.quads[3].y0, two.quads[0].y1 - 2) << "the second line starts below the first";
    EXPECT_EQ(layoutText(face, "a\n\nb").lines, 3);

    const std::string sentence = "Swipe left or right to change lane and collect the cash";
    // A line holds at most a third of the sentence's width, so it cannot fit on fewer than three.
    const float maxWidth = width(sentence) / 3;
    const TextLayout wrapped = layoutText(face, sentence, {.maxWidth = maxWidth});
    EXPECT_GE(wrapped.lines, 3);
    // With a box given, the layout is as wide as the box, not as its longest line.
    EXPECT_EQ(wrapped.size.x, maxWidth);
    for (const TextQuad& q : wrapped.quads) EXPECT_LE(q.x1, maxWidth + 2);
    const TextLayout unwrapped = layoutText(face, sentence);
    EXPECT_EQ(wrapped.quads.size(), unwrapped.quads.size()) << "wrapping loses no letters";

    const TextLayout word = layoutText(face, "Supercalifragilistic", {.maxWidth = 60});
    EXPECT_GT(word.lines, 2) << "a word wider than the box breaks between letters";
    for (const TextQuad& q : word.quads) EXPECT_LE(q.x1, 62);
}

TEST_F(FontAtlasTest, AlignmentSharesOutTheSpareWidth) {
    const FontFace& face = regular();
    const float box = 400, w = width("500 Cash");
    const struct {
        TextAlign align;
        float left;
    } cases[] = {{TextAlign::Left, 0}, {TextAlign::Centre, (box - w) / 2}, {TextAlign::Right, box - w}};
    // The first glyph's ink need not start at 0. Subtracting where it starts unaligned leaves only
    // the shift that alignment adds.
    const float firstInk = layoutText(face, "500 Cash").quads[0].x0;
    for (const auto& c : cases) {
        const TextLayout l = layoutText(face, "500 Cash", {.maxWidth = box, .align = c.align});
        EXPECT_NEAR(l.quads[0].x0 - firstInk, c.left, 0.01);
    }
}

TEST_F(FontAtlasTest, CharactersItLacksAndBrokenBytesShowAsQuestionMarks) {
    const FontFace& face = regular();
    // The euro sign, two CJK characters, a lone continuation byte and a cut sequence.
    const TextLayout l = layoutText(face, "\xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac \x80 \xe2\x82");
    const Glyph& q = *face.glyph('?');
    // Spaces make no quads. The euro sign gives one, the CJK characters two, the lone byte one and
    // the cut sequence two, one for each of its bytes.
    ASSERT_EQ(l.quads.size(), 6u);
    for (const TextQuad& quad : l.quads) {
        EXPECT_EQ(quad.u0, q.u0);
        EXPECT_EQ(quad.v0, q.v0);
    }
    // The length is passed because the string starts with a zero byte, at which a plain literal
    // would end.
    EXPECT_NO_FATAL_FAILURE(layoutText(face, std::string("\0\x01\x7f", 3)));
}

TEST(FontAtlasBake, BadFacesNameTheProblem) {
    struct Case {
        FaceToBake face;
        const char* error;
    };
    const Case cases[] = {
        {{"regular", "/nonexistent/font.ttf", 20}, "/nonexistent/font.ttf"},
        {{"regular", "/etc/hostname", 20}, "not a TrueType font"},
        {{"huge", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 1000}, "out of 4..256"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(FontAtlas::bake({c.face}, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qv::test
