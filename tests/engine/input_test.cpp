// The input model: each touch shows each of its phases in a frame of its own.
#include "engine/input.hpp"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Events only queue up; sample() is what begins a frame, so every check follows one. The delta is
// measured from the previous sample: (150, 90) - (100, 100) = (50, -10). An ended touch stays
// listed for one frame, to show its Ended phase, and is gone in the next.
TEST(Input, TouchPhasesFollowTheGestureFrameByFrame) {
    Input in;
    in.touchDown(0, {100, 100});
    in.sample();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{0, 0}));
    in.touchMove(0, {130, 100});
    in.touchMove(0, {150, 90});  // several moves between frames add up
    in.sample();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{50, -10}));
    in.sample();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.touchUp(0, {150, 90});
    in.sample();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    in.sample();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ATapBetweenTwoFramesStillReadsAsBeganThenEnded) {
    Input in;
    in.touchDown(3, {10, 10});
    in.touchMove(3, {40, 10});
    in.touchUp(3, {40, 10});
    std::vector<TouchPhase> phases;
    // Three events arrive before the first sample, yet each phase gets a frame of its own, so the
    // tap is spread over three samples. The fourth finds no touch, hence the count check before
    // reading one. touch() takes a position in the list, not the finger's id: finger 3 is
    // touch(0).
    for (int i = 0; i < 4; ++i) {
        in.sample();
        if (in.touchCount()) phases.push_back(in.touch(0).phase);
    }
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST(Input, TwoFingersAndACancelledTouch) {
    Input in;
    in.touchDown(0, {1, 1});
    in.touchDown(1, {2, 2});
    in.sample();
    EXPECT_EQ(in.touchCount(), 2);
    in.touchCancel(1);
    in.sample();
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
}

// A press is held for one sample even when its release has already arrived, so a quick tap is not
// lost. keyDown() is true only in the sample that first sees the press, while key() lasts until
// the release.
TEST(Input, KeysGoDownForOneFrameAndStayHeldUntilReleased) {
    Input in;
    in.pressKey(Key::Escape);
    in.releaseKey(Key::Escape);  // a quick tap between frames
    in.sample();
    EXPECT_TRUE(in.keyDown(Key::Escape));
    in.sample();
    EXPECT_FALSE(in.keyDown(Key::Escape));
    EXPECT_FALSE(in.key(Key::Escape));
    in.pressKey(Key::Left);
    in.sample();
    in.sample();
    EXPECT_FALSE(in.keyDown(Key::Left));
    EXPECT_TRUE(in.key(Key::Left));
    in.movePointer(25);
    in.sample();
    // The axis reports a tenth of the pointer's travel, 25 * 0.1 = 2.5, and falls back to zero in
    // a frame without movement.
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 2.5f);
    in.sample();
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace qv::test
