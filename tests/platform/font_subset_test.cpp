/*
 * Bakes the default faces twice, from the whole font files and from the cut-down ones, and
 * compares the two atlases exactly, with no tolerance. It goes from size and pixels to each face's
 * metrics, glyphs and kerning.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/common/font_atlas.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The cut-down faces the web game ships must bake the very atlas the whole faces give: the
// same pixels, every glyph placed alike and every kerning pair kept.
TEST(FontSubset, BakesTheSameAtlasAsTheWholeFaces) {
    // Both lists start out equal and only the file paths change, so names, sizes and order match
    // and faces can be compared by index.
    std::vector<FaceToBake> whole = FontAtlas::defaultFaces(), cut = whole;
    for (FaceToBake& face : cut) {
        face.file = (fs::path(QV_FONTS_DIR) / fs::path(face.file).filename()).string();
        // One missing file skips the whole test, before anything is baked.
        if (!fs::exists(face.file)) GTEST_SKIP() << "the fonts were not cut down (no pyftsubset)";
        EXPECT_LT(fs::file_size(face.file) * 10, fs::file_size(fs::path(whole[0].file)));
    }
    std::string error;
    const auto expected = FontAtlas::bake(whole, error);
    const auto actual = FontAtlas::bake(cut, error);
    ASSERT_TRUE(expected && actual) << error;
    EXPECT_EQ(actual->width(), expected->width());
    EXPECT_EQ(actual->height(), expected->height());
    EXPECT_TRUE(actual->pixels() == expected->pixels());
    // Fatal on a mismatch, because the loop indexes both lists with the same number.
    ASSERT_EQ(actual->faces().size(), expected->faces().size());
    for (size_t f = 0; f < expected->faces().size(); ++f) {
        const FontFace &a = actual->faces()[f], &e = expected->faces()[f];
        SCOPED_TRACE(e.name + " " + std::to_string(e.pixelSize));
        EXPECT_EQ(a.ascent, e.ascent);
        EXPECT_EQ(a.descent, e.descent);
        EXPECT_EQ(a.lineGap, e.lineGap);
        // Equal counts, together with finding each expected code below, mean neither face has a
        // glyph the other lacks.
        ASSERT_EQ(a.glyphs.size(), e.glyphs.size());
        for (const auto& [code, g] : e.glyphs) {
            const Glyph* other = a.glyph(code);
            ASSERT_TRUE(other) << static_cast<uint32_t>(code);
            EXPECT_EQ(other->advance, g.advance) << static_cast<uint32_t>(code);
            EXPECT_EQ(other->x0, g.x0) << static_cast<uint32_t>(code);
            EXPECT_EQ(other->u0, g.u0) << static_cast<uint32_t>(code);
        }
        // Without this, two empty kerning tables would pass as equal.
        EXPECT_FALSE(e.kerning.empty());
        EXPECT_EQ(a.kerning, e.kerning);
    }
}

}  // namespace
}  // namespace qv::test
