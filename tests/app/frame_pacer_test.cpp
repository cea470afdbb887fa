#include "app/desktop/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qv::test {
namespace {

using desktop::FramePacer;

// A loop whose frames take `work` seconds each, waiting as the pacer says; the times at which
// frames start.
std::vector<double> frameStarts(FramePacer& pacer, double from, int frames, double work) {
    std::vector<double> starts;
    double now = from;
    for (int f = 0; f < frames; ++f) {
        starts.push_back(now);
        now += work;
        now += pacer.waitBeforeNextFrame(now);
    }
    return starts;
}

// Frames per second once the schedule is set up (the pacer cannot know when the first began).
double rate(const std::vector<double>& starts) {
    return static_cast<double>(starts.size() - 3) / (starts.back() - starts[2]);
}

TEST(FramePacer, FastFramesComeAtTheDisplaysRate) {
    struct Case {
        double refreshHz;
        bool vsync;
        double expected;
    };
    for (const Case& c : {Case{50, false, 50}, Case{144, false, 144}, Case{0, false, 60},
                          Case{60, true, 60 * FramePacer::kVsyncMargin}}) {
        FramePacer pacer(c.refreshHz, c.vsync);
        EXPECT_NEAR(rate(frameStarts(pacer, 3.0, 200, 0.001)), c.expected, c.expected * 0.001)
            << c.refreshHz << " Hz, vsync " << c.vsync;
    }
}

TEST(FramePacer, SlowFramesAreNeverHeldBack) {
    FramePacer pacer(60, false);
    const auto starts = frameStarts(pacer, 0, 50, 0.05);
    EXPECT_NEAR(rate(starts), 20, 0.01);
}

TEST(FramePacer, IdleRunsSlowlyAndWakingIsImmediate) {
    FramePacer pacer(60, false);
    frameStarts(pacer, 0, 10, 0.001);
    pacer.setIdle(true);
    const auto idle = frameStarts(pacer, 1.0, 30, 0.001);
    EXPECT_NEAR(rate(idle), FramePacer::kIdleHz, 0.2);
    pacer.setIdle(false);
    // Back in front of the player: the next frame is not kept waiting for the idle schedule.
    EXPECT_LT(pacer.waitBeforeNextFrame(idle.back() + 0.001), 1.0 / 60 + 1e-9);
    EXPECT_NEAR(rate(frameStarts(pacer, idle.back() + 0.1, 100, 0.001)), 60, 0.1);
}

TEST(FramePacer, AStallIsNotMadeUpWithABurst) {
    FramePacer pacer(60, false);
    const auto before = frameStarts(pacer, 0, 10, 0.001);
    const double afterStall = before.back() + 0.5;
    const auto after = frameStarts(pacer, afterStall, 20, 0.001);
    for (size_t i = 2; i < after.size(); ++i)
        EXPECT_NEAR(after[i] - after[i - 1], 1.0 / 60, 1e-9) << "frame " << i << " after the stall";
}

}  // namespace
}  // namespace qv::test
