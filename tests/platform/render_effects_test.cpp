// The effects pass offscreen: flashes add light where they stand and hide behind what is in
// front of them; the overlays leave the middle of the screen clear and work on its edges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/renderer.hpp"

namespace qv::render {
namespace {

// Draws small frames offscreen through the real renderer and judges each effect by how far it
// moves pixels from a uniform grey. A test starts from grey(), adds a flare or an overlay, calls
// render() and then looks at pixels_, the one buffer that at() and brightestNear() also read. Each
// render() replaces that buffer, so the helpers describe the latest frame. The tests edit one draw
// list between frames, so what differs comes from that edit.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
const glm::vec3 kGrey(0.4f);

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class EffectsRender : public ::testing::Test {
protected:
    // The order matters: the renderer loads its GL functions through the EGL context, and the
    // target needs the renderer's GL. A machine without EGL skips the test, while a failure after
    // that point counts as a real one.
    void SetUp() override {
        std::string error;
        egl_ = headless::EglSurfaceless::create(error);
        if (!egl_) GTEST_SKIP() << "no EGL: " << error;
        renderer_ = Renderer::create(&headless::EglSurfaceless::procAddress, error);
        ASSERT_TRUE(renderer_) << error;
        target_ = RenderTarget::create(renderer_->gl(), kWidth, kHeight, error);
        ASSERT_TRUE(target_) << error;
    }

    // A flat grey world: sky and fog of one colour, the camera at the origin looking along +z.
    DrawList grey() const {
        DrawList list;
        list.skyColor = kGrey;
        list.fog = {true, kGrey, 5000, 6000};
        return list;
    }

    void render(const DrawList& list) {
        target_->bind();
        renderer_->render(list, kWidth, kHeight);
        pixels_ = target_->readPixels();
    }

    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The brightest pixel within `radius` of a point.
    Rgb brightestNear(int x, int y, int radius) const {
        // Starting from black with a strict comparison, a wholly black window returns black. The
        // window is a square, 5 x 5 pixels for radius 2, and must lie inside the picture because
        // at() does no bounds check.
        Rgb best{0, 0, 0};
        for (int j = y - radius; j <= y + radius; ++j)
            for (int i = x - radius; i <= x + radius; ++i)
                if (at(i, j).sum() > best.sum()) best = at(i, j);
        return best;
    }
    // 0.4 * 255 is 102, so each channel may lie between 100 and 104, which leaves room for
    // rounding in the shaders and the target.
    static bool isGrey(Rgb p) {
        const int g = static_cast<int>(std::lround(kGrey.r * 255));
        return std::abs(p.r - g) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - g) <= 2;
    }

    // Members are destroyed in reverse order, so the target and the renderer release their GL
    // objects while the context still exists.
    std::unique_ptr<headless::EglSurfaceless> egl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
    std::vector<uint8_t> pixels_;
};

TEST_F(EffectsRender, AFlashLightsItsPlaceUnlessSomethingStandsInFront) {
    DrawList list = grey();
    list.effects.flares.push_back({{0, 0, 40}, 3, {1, 1, 1, 1}});
    render(list);
    const Rgb lit = brightestNear(kWidth / 2, kHeight / 2, 2);
    EXPECT_GT(lit.sum(), 3 * 240) << "a white-hot core";
    EXPECT_TRUE(isGrey(at(kWidth / 2 + 40, kHeight / 2 + 30))) << "away from it, nothing";

    // A wall between the camera and the flash hides it.
    list.lighting.ambientSky = list.lighting.ambientGround = glm::vec3(0.2f);
    // The flash stays in the list at z = 40 and the wall stands halfway to it, so only the depth
    // between them can hide the light.
    list.meshes.push_back({renderer_->addMesh(boxMesh()),
                           trs({0, 0, 20}, glm::quat(1, 0, 0, 0), glm::vec3(10, 10, 1)),
                           {1, 1, 1, 1}});
    render(list);
    // The limit of 360 lies above the plain grey's 306 and far below the 720 a lit core must
    // exceed, so the wall's exact shade does not matter.
    EXPECT_LT(brightestNear(kWidth / 2, kHeight / 2, 2).sum(), 3 * 120);
}

TEST_F(EffectsRender, OverlaysKeepTheMiddleClearAndWorkOnTheEdges) {
    struct Case {
        const char* name;
        OverlayKind kind;
        glm::vec4 color;
        float outerShareChanged;  // at least this share of the pixels near the edges changes
    };
    for (const Case& c : {Case{"streaks", OverlayKind::SpeedStreaks, {1, 1, 1, 1}, 0.01f},
                          Case{"haze", OverlayKind::SlowMotionHaze, {0, 0, 1, 1}, 0.95f}}) {
        SCOPED_TRACE(c.name);
        DrawList list = grey();
        list.effects.overlays.push_back({c.kind, 1, 0.5f, c.color});
        render(list);
        int outer = 0, changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Both axes are scaled to -1..1, so the test below skips the ellipse that touches
                // the screen's sides. Pixel (0, 0) gives 1 + 1 = 2 and counts as outer; the centre
                // gives 0 and does not.
                const float dx = (x - kWidth / 2.0f) / (kWidth / 2.0f),
                            dy = (y - kHeight / 2.0f) / (kHeight / 2.0f);
                if (dx * dx + dy * dy < 1) continue;
                ++outer;
                changed += isGrey(at(x, y)) ? 0 : 1;
            }
        EXPECT_GT(changed, static_cast<int>(c.outerShareChanged * static_cast<float>(outer)));
        const Rgb middle = at(kWidth / 2, kHeight / 2);
        if (c.kind == OverlayKind::SpeedStreaks) {
            for (int y = kHeight / 2 - 15; y < kHeight / 2 + 15; ++y)
                for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x)
                    ASSERT_TRUE(isGrey(at(x, y))) << x << "," << y;
        } else {
            // Haze may tint the middle a little, so red is only held near the grey's 102, and the
            // corner must be bluer than the middle.
            EXPECT_NEAR(middle.r, 102, 30);
            const Rgb corner = at(1, 1);
            EXPECT_GT(corner.b, corner.r + 40) << "cold towards the corners";
            EXPECT_GT(corner.b - corner.r, middle.b - middle.r);
        }

        list.effects.overlays.back().strength = 0;  // a spent effect leaves no trace
        render(list);
        int left = 0;
        for (size_t i = 0; i < pixels_.size(); i += 4)
            left += isGrey({pixels_[i], pixels_[i + 1], pixels_[i + 2]}) ? 0 : 1;
        EXPECT_EQ(left, 0);
    }
}

TEST_F(EffectsRender, StreaksRushOutwardsAsTimeGoesOn) {
    DrawList list = grey();
    list.effects.overlays.push_back({OverlayKind::SpeedStreaks, 1, 0, {1, 1, 1, 1}});
    render(list);
    // A copy is needed because the next render() overwrites pixels_.
    const std::vector<uint8_t> before = pixels_;
    list.effects.overlays.back().time = 0.2f;
    render(list);
    int moved = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) moved += pixels_[i] != before[i] ? 1 : 0;
    // At least 2% of the picture, more than 384 of 19200 pixels, must change in red when only the
    // time differs.
    EXPECT_GT(moved, kWidth * kHeight / 50);
}

}  // namespace
}  // namespace qv::render
