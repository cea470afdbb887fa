// The pictures the screens name exist, and each is a picture: icons stand on a clear
// ground, backgrounds fill their frame, and the surface pattern tiles without a seam.
#include "platform/render/pictures.hpp"

#include <gtest/gtest.h>

#include <set>

#include "content/catalogue.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv::test {
namespace {

TEST(Pictures, EverySpriteAScreenNamesIsPainted) {
    std::set<std::string> painted;
    for (const render::Picture& p : render::paintPictures()) painted.insert(p.name);
    const SceneCatalogue catalogue = gameCatalogue();
    int named = 0;
    for (int i = 0; i < catalogue.size(); ++i) {
        Runtime rt(gameCatalogue());
        prepareGameRuntime(rt);
        ASSERT_TRUE(rt.start(i)) << rt.contentError();
        rt.frame(1.0 / 60);  // some screens lay out their pictures on their first frame
        for (Scene* s : {&rt.scene(), &rt.persistentScene()})
            for (const auto& o : s->objects())
                if (const Image* img = o->get<Image>(); img && !img->sprite.empty()) {
                    ++named;
                    EXPECT_TRUE(painted.count(img->sprite))
                        << rt.sceneName() << ": " << o->name << " names \"" << img->sprite << "\"";
                }
    }
    EXPECT_GT(named, 0);
}

TEST(Pictures, IconsStandOnAClearGroundAndBackgroundsFillTheirFrame) {
    for (const render::Picture& p : render::paintPictures()) {
        SCOPED_TRACE(p.name);
        ASSERT_EQ(p.rgba.size(), static_cast<size_t>(p.width * p.height * 4));
        const bool icon =
            p.name.starts_with("icon_") || p.name == "dot" || p.name.starts_with("sound_");
        const int w = p.width - 1, h = p.height - 1;
        int opaque = 0;
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x) opaque += p.alphaAt(x, y) > 200;
        const int all = p.width * p.height;
        if (icon) {
            for (const auto& [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
                EXPECT_EQ(p.alphaAt(x, y), 0) << "corner " << x << "," << y;
            EXPECT_GT(opaque, all / 8) << "too little drawn";
        } else if (!p.name.starts_with("tutorial_")) {  // those have rounded corners
            EXPECT_EQ(opaque, all) << "a background with holes";
        }
    }
}

TEST(Pictures, TheSurfacePatternTilesWithoutASeam) {
    const render::Picture p = render::paintSurfaceDetail();
    const int n = p.width;
    ASSERT_EQ(p.height, n);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(p.rgba[(static_cast<size_t>(y) * n + x) * 4 + c]);
    };
    for (int c : {1, 2, 3}) {  // the smooth channels: the grain's speckle has no neighbours
        long across = 0, seam = 0;
        for (int i = 0; i < n; ++i) {
            across += std::abs(at(n / 2, i, c) - at(n / 2 - 1, i, c));
            seam +=
                std::abs(at(0, i, c) - at(n - 1, i, c)) + std::abs(at(i, 0, c) - at(i, n - 1, c));
        }
        EXPECT_LT(seam, across * 2 * 3)
            << "channel " << c << ": the wrap is rougher than the inside";
        int lo = 255, hi = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                lo = std::min(lo, at(x, y, c));
                hi = std::max(hi, at(x, y, c));
            }
        EXPECT_GT(hi - lo, 60) << "channel " << c << " is nearly flat";
    }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Packed into one texture, every picture keeps its own pixels: none overlaps another.
TEST(Pictures, TheAtlasHoldsEveryPictureIntact) {
    const std::vector<render::Picture> pictures = render::paintPictures();
    const render::PictureAtlas atlas = render::packPictures(pictures);
    ASSERT_EQ(atlas.uv.size(), pictures.size());
    for (const render::Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const glm::vec4 uv = atlas.uv.at(p.name);
        // uv: left, bottom, right, top, each half a texel in from the picture's edge.
        const int x0 = static_cast<int>(uv.x * static_cast<float>(atlas.width));
        const int y0 = static_cast<int>(uv.w * static_cast<float>(atlas.height));
        EXPECT_NEAR((uv.z - uv.x) * static_cast<float>(atlas.width), p.width - 1, 0.01);
        EXPECT_NEAR((uv.y - uv.w) * static_cast<float>(atlas.height), p.height - 1, 0.01);
        int wrong = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                for (int c = 0; c < 4; ++c)
                    wrong +=
                        atlas.rgba[(static_cast<size_t>(y0 + y) * atlas.width + x0 + x) * 4 + c] !=
                        p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + c];
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace qv::test
