#include <gtest/gtest.h>

#include "platform/render/tiling_noise.hpp"

namespace qv::render {
namespace {

// Whatever the period, a power of two or not, the lattice repeats every period cells each way
// (negative cells included), so noise built on it meets itself across a tile's edges.
TEST(TilingNoise, TheLatticeAndTheNoiseOnItWrapAtTheirPeriod) {
    for (const int period : {1, 3, 4, 5, 12, 16, 128}) {
        SCOPED_TRACE(period);
        for (int y = -period - 2; y <= period + 2; ++y)
            for (int x = -period - 2; x <= period + 2; ++x) {
                const float v = latticeValue(x, y, period, 7);
                ASSERT_EQ(v, latticeValue(x + period, y, period, 7)) << x << "," << y;
                ASSERT_EQ(v, latticeValue(x, y - period, period, 7)) << x << "," << y;
                ASSERT_GE(v, 0.0f);
                ASSERT_LE(v, 1.0f);
            }
        for (const float u : {0.0f, 0.13f, 0.5f, 0.99f})
            for (const float v : {0.0f, 0.37f, 0.75f}) {
                EXPECT_NEAR(tiledNoise(u, v, period, 3), tiledNoise(u + 1, v, period, 3), 1e-5f);
                EXPECT_NEAR(tiledNoise(u, v, period, 3), tiledNoise(u, v - 1, period, 3), 1e-5f);
                EXPECT_NEAR(fbm(u, v, period, 3, 9), fbm(u + 1, v + 1, period, 3, 9), 1e-5f);
                EXPECT_NEAR(fbm(u, v, period, 2 * period + 1, 2, 9),
                            fbm(u - 1, v + 1, period, 2 * period + 1, 2, 9), 1e-5f);
            }
    }
    // Distinct cells and seeds give distinct values: the wrap does not fold the lattice onto
    // fewer cells than its period.
    EXPECT_NE(latticeValue(0, 0, 5, 7), latticeValue(1, 0, 5, 7));
    EXPECT_NE(latticeValue(3, 0, 4, 7), latticeValue(3, 1, 4, 7));
    EXPECT_NE(latticeValue(2, 2, 16, 7), latticeValue(2, 2, 16, 8));
}

// The same period each way is the square noise; a stretched one differs from it.
TEST(TilingNoise, StretchedNoiseWithEqualPeriodsIsTheSquareNoise) {
    for (const float u : {0.1f, 0.45f, 0.8f})
        for (const float v : {0.2f, 0.65f}) {
            EXPECT_EQ(fbm(u, v, 8, 8, 3, 5), fbm(u, v, 8, 3, 5));
            EXPECT_NE(fbm(u, v, 8, 2, 3, 5), fbm(u, v, 8, 3, 5));
        }
}

}  // namespace
}  // namespace qv::render
