/*
 * These tests check the rectangle that skyRect returns for a camera against a brute-force test of
 * pixel rays. For a table of camera poses, they compare the rectangle's shape with what the pose
 * should give, then sample the picture and count the rays that rise but fall outside it. Rows
 * count from the bottom of the picture, so a level camera has its sky in the upper rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/sky_extent.hpp"

namespace qv::render {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Whether the ray through the centre of pixel (x, y) rises, worked out the long way round.
bool rises(const Camera& c, int x, int y) {
    const float tanY = std::tan(glm::radians(c.fovY) * 0.5f);
    const float tanX = tanY * kWidth / kHeight;
    // The half pixel moves the sample to the pixel's centre, and the result runs from -1 to 1. Row
    // 360 of 720 gives sy = 360.5 / 720 * 2 - 1, about 0.0014, so for a level camera it is the
    // first row that rises.
    const float sx = (static_cast<float>(x) + 0.5f) / kWidth * 2 - 1;
    const float sy = (static_cast<float>(y) + 0.5f) / kHeight * 2 - 1;
    return (c.rotation * glm::vec3(sx * tanX, sy * tanY, 1)).y > 0;
}

TEST(SkyRect, HoldsEveryPixelThatLooksUpAndLittleMore) {
    struct Case {
        const char* what;
        glm::vec3 forward, up;
        bool empty, fullWidth;
    } const cases[] = {
        {"level", {0, 0, 1}, {0, 1, 0}, false, true},
        {"looking down at the road", {0, -0.3f, 1}, {0, 1, 0}, false, true},
        {"straight down", {0, -1, 0.001f}, {0, 0, 1}, true, false},
        {"looking up", {0, 1, 0.2f}, {0, 1, 0}, false, true},
        {"rolled", {0, -0.1f, 1}, {0.3f, 1, 0}, false, true},
        {"rolled steeply, the horizon on one side", {0.2f, -0.5f, 1}, {1, 0.05f, 0}, false, false},
    };
    for (const Case& k : cases) {
        Camera c;
        c.rotation = lookRotation(k.forward, k.up);
        const PixelRect r = skyRect(c, kWidth, kHeight);
        EXPECT_EQ(r.empty(), k.empty) << k.what;
        if (!r.empty()) {
            EXPECT_EQ(r.width == kWidth, k.fullWidth) << k.what;
            EXPECT_GE(r.x, 0) << k.what;
            EXPECT_LE(r.x + r.width, kWidth) << k.what;
            EXPECT_LE(r.y + r.height, kHeight) << k.what;
        }
        int outside = 0;
        // Every third row and column is enough here and keeps the scan short. It runs for an empty
        // rectangle too, which holds no pixel, so the straight-down pose also needs every sampled
        // ray to point down.
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3) {
                const bool in = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                if (rises(c, x, y) && !in) ++outside;
            }
        EXPECT_EQ(outside, 0) << k.what;
        // The rectangle of a level horizon ends within a couple of rows of it.
        if (std::string(k.what) == "level") {
            EXPECT_LE(std::abs(r.y - kHeight / 2), 2);
        }
    }
}

}  // namespace
}  // namespace qv::render
