#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/mip_chain.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/renderer.hpp"

namespace qv::render {
namespace {

TEST(MipChain, EachLevelIsTheRoundedMeanOfTheBlocksAbove) {
    struct Case {
        int width, height;
        std::vector<uint8_t> rgba;
        int wantWidth, wantHeight;
        std::vector<uint8_t> want;
    };
    const Case cases[] = {
        // Means round half up: 3/4 to 1, 2/4 to 1, 1/4 to 0; alpha is averaged like the rest.
        {2, 2, {0, 0, 0, 0, 1, 0, 0, 255, 1, 1, 0, 255, 1, 1, 1, 255}, 1, 1, {1, 1, 0, 191}},
        {2,
         2,
         {200, 10, 0, 8, 100, 30, 0, 8, 0, 50, 0, 8, 100, 70, 255, 8},
         1,
         1,
         {100, 40, 64, 8}},
        // An odd side leaves out its last column; a side of 1 stays 1.
        {3, 1, {40, 0, 0, 0, 80, 0, 0, 0, 255, 255, 255, 255}, 1, 1, {60, 0, 0, 0}},
        {1,
         4,
         {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16},
         1,
         2,
         {2, 2, 2, 2, 12, 12, 12, 12}},
    };
    for (const Case& c : cases) {
        const MipLevel level = halveRgba(c.rgba.data(), c.width, c.height);
        EXPECT_EQ(level.width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(level.height, c.wantHeight) << c.width << "x" << c.height;
        EXPECT_EQ(level.rgba, c.want) << c.width << "x" << c.height;
    }
}

// A texture drawn smaller than it is samples its smaller levels: a one-texel checker of black
// and white must come out an even grey, not black (a texture without its levels samples as
// black) and not the checker's aliased stripes.
TEST(MipChain, AShrunkPictureSamplesTheLevelsUploadedForIt) {
    std::string error;
    const auto egl = headless::EglSurfaceless::create(error);
    if (!egl) GTEST_SKIP() << "no EGL: " << error;
    const auto renderer = Renderer::create(&headless::EglSurfaceless::procAddress, error);
    ASSERT_TRUE(renderer) << error;
    constexpr int kSide = 64, kTarget = 96;
    const auto target = RenderTarget::create(renderer->gl(), kTarget, kTarget, error);
    ASSERT_TRUE(target) << error;
    std::vector<uint8_t> checker(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int k = 0; k < 3; ++k)
                checker[static_cast<size_t>((y * kSide + x) * 4 + k)] = (x + y) % 2 ? 255 : 0;
    const TextureId texture = renderer->addTexture(kSide, kSide, checker.data());

    DrawList list;
    list.skyColor = glm::vec3(1, 0, 0);
    list.fog = {true, list.skyColor, 5000, 6000};
    UiQuad full, quarter;
    full.position = {0, 0};
    full.size = {kSide, kSide};
    full.texture = texture;
    quarter = full;
    quarter.position = {kSide + 8, 8};
    quarter.size = {kSide / 4, kSide / 4};
    list.ui = {full, quarter};
    target->bind();
    renderer->render(list, kTarget, kTarget);
    const std::vector<uint8_t> pixels = target->readPixels();
    const auto at = [&](int x, int y, int k) {
        return static_cast<int>(pixels[static_cast<size_t>((y * kTarget + x) * 4 + k)]);
    };
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            ASSERT_EQ(at(x, y, 1), (x + y) % 2 ? 255 : 0)
                << "level 0 at its own size, " << x << "," << y;
    for (int y = 10; y < 22; ++y)
        for (int x = kSide + 10; x < kSide + 22; ++x)
            for (int k = 0; k < 3; ++k) ASSERT_NEAR(at(x, y, k), 128, 3) << x << "," << y;
}

}  // namespace
}  // namespace qv::render
