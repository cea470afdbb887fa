/*
 * Checks that a default-built runtime runs one frame and counts it.
 */
#include <gtest/gtest.h>

#include "engine/runtime.hpp"

TEST(Runtime, RunsAnEmptyFrame) {
    qv::Runtime rt;
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.time.frameCount(), 1u);
}
