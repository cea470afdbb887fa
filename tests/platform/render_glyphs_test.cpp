// Every character the game can show, drawn through the renderer, compared pixel by pixel with
// the same glyph sampled from the font atlas on the CPU. The game's texts are printable ASCII,
// so all of it is checked, in every baked face.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_quads.hpp"

namespace qv::render {
namespace {

// Bakes the font atlas once for the suite, then gives each test its own GL context, renderer and
// target and uploads the atlas there. The main test draws one frame per face with a grid of
// characters, each over a grey quad, and reads it back. It then works out every pixel around each
// glyph from the CPU atlas, using the rectangles from textQuads() and the filtering in coverage(),
// and compares the two. The atlas in memory therefore has to keep its pixels after the upload.
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr int kColumns = 12;
constexpr float kBackground = 0.1f;  // the grey behind each glyph, like a button under a label

class GlyphRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto baked = FontAtlas::bake(FontAtlas::defaultFaces(), error);
        ASSERT_TRUE(baked) << error;
        atlas_ = std::make_unique<FontAtlas>(std::move(*baked));
    }
    // Frees the atlas when the suite ends instead of leaving it to static destruction at program
    // exit.
    static void TearDownTestSuite() { atlas_.reset(); }

    void SetUp() override {
        std::string error;
        egl_ = headless::EglSurfaceless::create(error);
        if (!egl_) GTEST_SKIP() << "no EGL: " << error;
        renderer_ = Renderer::create(&headless::EglSurfaceless::procAddress, error);
        ASSERT_TRUE(renderer_) << error;
        target_ = RenderTarget::create(renderer_->gl(), kWidth, kHeight, error);
        ASSERT_TRUE(target_) << error;
        // The font id belongs to this test's renderer, so the upload is repeated for each test
        // although the atlas is shared.
        font_ = renderer_->addFont(*atlas_);
    }

    // Bilinear coverage of the atlas at texture coordinates (u, v), v = 0 at the top row.
    static float coverage(float u, float v) {
        const int w = atlas_->width(), h = atlas_->height();
        // Texel centres lie at half positions, hence the -0.5: u = 2.5 / w gives x = 2 and fx = 0,
        // which is texel 2 unmixed.
        const float x = u * static_cast<float>(w) - 0.5f, y = v * static_cast<float>(h) - 0.5f;
        // A plain cast would round towards zero. At u = 0, x is -0.5, and floor gives -1 with fx =
        // 0.5, where a cast would give 0 and a negative weight.
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        auto texel = [&](int tx, int ty) {
            // Neighbours beyond the border repeat the edge texel; without this, the -1 above would
            // index outside the pixels.
            tx = std::clamp(tx, 0, w - 1);
            ty = std::clamp(ty, 0, h - 1);
            return static_cast<float>(atlas_->pixels()[static_cast<size_t>(ty * w + tx)]) / 255.0f;
        };
        const float top = texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx;
        const float bottom = texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

    static inline std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<headless::EglSurfaceless> egl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
    FontId font_;
};

// The pixels live on the GPU once uploaded (every glyph below is drawn from there); the
// renderer keeps what layout needs, and no second megabyte of coverage.
TEST_F(GlyphRender, TheRendererKeepsTheFacesButNoCopyOfTheAtlasPixels) {
    const FontAtlas* kept = renderer_->font(font_);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->pixels().empty());
    EXPECT_EQ(kept->faces().size(), atlas_->faces().size());
    EXPECT_EQ(kept->width(), atlas_->width());
    EXPECT_EQ(kept->height(), atlas_->height());
}

TEST_F(GlyphRender, EveryPrintableCharacterDrawsAsItsAtlasGlyphInEveryFace) {
    for (const FontFace& face : atlas_->faces()) {
        SCOPED_TRACE(testing::Message() << face.name << " " << face.pixelSize);
        const float cell = std::ceil(face.lineHeight()) + 4;
        DrawList list;
        list.skyColor = glm::vec3(0);
        list.fog = {true, glm::vec3(0), 5000, 6000};
        struct Expected {
            char c;
            std::vector<UiQuad> glyphs;
        };
        std::vector<Expected> expected;
        // These are the 94 printable characters after the space, which has no ink and so could not
        // meet the checks below. At twelve to a row they take eight rows.
        for (char c = '!'; c <= '~'; ++c) {
            const int i = c - '!';
            // Rows fill from the top while y grows upwards. '0' has i = 15, so it goes to column 3
            // of the second row: with a cell of 50 its corner is (152, 800).
            const glm::vec2 corner(
                static_cast<float>(i % kColumns) * cell + 2,
                static_cast<float>(kHeight) - static_cast<float>(i / kColumns + 1) * cell);
            ASSERT_GE(corner.y, 0) << "the grid does not fit the target";
            // The UI interleaves flat quads, quads that are clipped away and text; none of them
            // may change the texture the glyphs are drawn with.
            UiQuad back;
            back.position = corner;
            // Two pixels short of the cell, which keeps neighbours apart. The comparison expects
            // this grey wherever the glyph has no coverage.
            back.size = glm::vec2(cell - 2);
            back.color = glm::vec4(glm::vec3(kBackground), 1);
            list.ui.push_back(back);
            UiQuad hidden = back;
            // Every quad starts at x = 2 or beyond, so nothing of this one falls inside a clip
            // that ends at 1.
            hidden.clip = {0, 0, 1, 1};
            list.ui.push_back(hidden);
            TextRun run;
            run.text = std::string(1, c);
            run.position = corner;
            run.box = glm::vec2(cell - 2);
            run.size = face.pixelSize;
            run.face = face.name;
            run.font = font_;
            run.color = glm::vec4(1);
            run.align = TextAlign::Centre;
            run.vertical = VerticalAlign::Middle;
            list.ui.push_back(run);
            // The pointers must match: if a run fell back to another face, that face would be
            // checked twice and this one not at all.
            ASSERT_EQ(faceFor(*atlas_, run), &face);
            expected.push_back({c, textQuads(*atlas_, TextureId{}, run)});
        }
        target_->bind();
        renderer_->render(list, kWidth, kHeight);
        const std::vector<uint8_t> pixels = target_->readPixels();

        for (const Expected& e : expected) {
            ASSERT_EQ(e.glyphs.size(), 1u) << e.c;
            const UiQuad& q = e.glyphs[0];
            double difference = 0, ink = 0;
            int worst = 0, count = 0;
            // The window reaches a pixel beyond the glyph on each side, so stray ink from a
            // neighbouring atlas glyph shows up too. A quad from 10.3 to 15.7 is checked over
            // pixels 9 to 16.
            const int x0 = static_cast<int>(std::floor(q.position.x)) - 1,
                      x1 = static_cast<int>(std::ceil(q.position.x + q.size.x)) + 1;
            const int y0 = static_cast<int>(std::floor(q.position.y)) - 1,
                      y1 = static_cast<int>(std::ceil(q.position.y + q.size.y)) + 1;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    // Sampled at the pixel's centre, where the GPU evaluates the quad as well.
                    const glm::vec2 centre(static_cast<float>(x) + 0.5f,
                                           static_cast<float>(y) + 0.5f);
                    const glm::vec2 l = (centre - q.position) / q.size;
                    float cov = 0;
                    if (l.x >= 0 && l.x < 1 && l.y >= 0 && l.y < 1)
                        cov =
                            coverage(glm::mix(q.uv.x, q.uv.z, l.x), glm::mix(q.uv.y, q.uv.w, l.y));
                    // White ink is blended over the 0.1 grey: no coverage gives 25.5, half gives
                    // about 140 and full gives 255. Everything drawn is grey, so comparing red is
                    // enough.
                    const float want = (kBackground + (1 - kBackground) * cov) * 255;
                    const int got =
                        pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
                    const int off = std::abs(got - static_cast<int>(std::lround(want)));
                    worst = std::max(worst, off);
                    difference += off;
                    ink += cov;
                    ++count;
                }
            }
            // An empty glyph would match an empty cell perfectly, so some ink is required first.
            EXPECT_GT(ink, 1) << "'" << e.c << "' has no ink in the atlas";
            // The mean catches a wrong or shifted glyph, and the worst pixel catches a small local
            // error; a fully covered pixel left undrawn is off by about 229. The slack allows for
            // differences in filtering and rounding.
            EXPECT_LT(difference / count, 8) << "'" << e.c << "' does not draw as its glyph";
            EXPECT_LT(worst, 64) << "'" << e.c << "' does not draw as its glyph";
        }
    }
}

}  // namespace
}  // namespace qv::render
