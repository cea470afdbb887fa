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

constexpr int kWidth = 160;
constexpr int kHeight = 120;
const glm::vec3 kGrey(0.4f);

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class EffectsRender : public ::testing::Test {
protected:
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
        Rgb best{0, 0, 0};
        for (int j = y - radius; j <= y + radius; ++j)
            for (int i = x - radius; i <= x + radius; ++i)
                if (at(i, j).sum() > best.sum()) best = at(i, j);
        return best;
    }
    static bool isGrey(Rgb p) {
        const int g = static_cast<int>(std::lround(kGrey.r * 255));
        return std::abs(p.r - g) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - g) <= 2;
    }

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
    list.meshes.push_back({renderer_->addMesh(boxMesh()),
                           trs({0, 0, 20}, glm::quat(1, 0, 0, 0), glm::vec3(10, 10, 1)),
                           {1, 1, 1, 1}});
    render(list);
    EXPECT_LT(brightestNear(kWidth / 2, kHeight / 2, 2).sum(), 3 * 120);
}

TEST_F(EffectsRender, OverlaysKeepTheMiddleClearAndWorkOnTheEdges) {
    struct Case {
        const char* name;
        OverlayKind kind;
        glm::vec4 color;
    };
    for (const Case& c : {Case{"streaks", OverlayKind::SpeedStreaks, {1, 1, 1, 1}},
                          Case{"haze", OverlayKind::SlowMotionHaze, {0, 0, 1, 1}}}) {
        SCOPED_TRACE(c.name);
        DrawList list = grey();
        list.effects.overlays.push_back({c.kind, 1, 0.5f, c.color});
        render(list);
        // The edges move towards the overlay's colour; the middle stays (near) the world's.
        int changed = 0;
        for (int x = 0; x < kWidth; x += 2)
            for (const int y : {1, kHeight - 2}) changed += isGrey(at(x, y)) ? 0 : 1;
        EXPECT_GT(changed, kWidth / 4);
        const Rgb middle = at(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(middle.r, 102, 30);
        if (c.kind == OverlayKind::SpeedStreaks) {
            EXPECT_TRUE(isGrey(middle));
        } else {
            const Rgb corner = at(1, 1);
            EXPECT_GT(corner.b, corner.r + 40) << "cold towards the corners";
            EXPECT_GT(corner.b - corner.r, middle.b - middle.r);
        }

        list.effects.overlays.back().strength = 0;  // a spent effect leaves no trace
        render(list);
        EXPECT_TRUE(isGrey(at(1, 1)));
        EXPECT_TRUE(isGrey(at(kWidth / 2, kHeight / 2)));
    }
}

TEST_F(EffectsRender, StreaksRushOutwardsAsTimeGoesOn) {
    DrawList list = grey();
    list.effects.overlays.push_back({OverlayKind::SpeedStreaks, 1, 0, {1, 1, 1, 1}});
    render(list);
    const std::vector<uint8_t> before = pixels_;
    list.effects.overlays.back().time = 0.2f;
    render(list);
    int moved = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) moved += pixels_[i] != before[i] ? 1 : 0;
    EXPECT_GT(moved, kWidth * kHeight / 50);
}

}  // namespace
}  // namespace qv::render
