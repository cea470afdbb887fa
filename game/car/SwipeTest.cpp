/*
 * Turns one horizontal axis sample per touch into a left or right flag. The first moving frame
 * runs detect and latches SwipeDetected, the next moving frame drops the flags, and lifting the
 * finger releases the latch for the next touch.
 */
#include "game/car/SwipeTest.hpp"

namespace qv {

void SwipeTest::describe(SchemaBuilder<SwipeTest>& b) {
    b.field("SwipingRight", &SwipeTest::SwipingRight)
        .field("SwipingLeft", &SwipeTest::SwipingLeft)
        .field("SwipingSensitivity", &SwipeTest::SwipingSensitivity)
        .field("SwipeDetected", &SwipeTest::SwipeDetected);
}

void SwipeTest::onFrame() {
    const Input& in = runtime().input;
    if (in.touchCount() == 0) return;
    const TouchPhase phase = in.touch(0).phase;
    if (phase == TouchPhase::Moved && !SwipeDetected) {
        detect();
    } else if (phase == TouchPhase::Moved) {
        SwipingRight = SwipingLeft = false;
    } else if (phase == TouchPhase::Ended && SwipeDetected) {
        SwipingRight = SwipingLeft = false;
        SwipeDetected = false;
    }
}

void SwipeTest::detect() {
    const float a = runtime().input.axis("Mouse X");
    if (a > SwipingSensitivity) {
        SwipingRight = true;
        SwipingLeft = false;
    } else if (a < -SwipingSensitivity) {
        SwipingLeft = true;
        SwipingRight = false;
    } else if (a == 0) {
        SwipingRight = SwipingLeft = false;
    }
    // Latched even for a weak sample: with a sensitivity of 3, a first reading of 2 uses up the
    // touch.
    SwipeDetected = true;
}

}  // namespace qv
