/*
 * Polls the swipe component chosen by SWIPE_SCRIPT each frame and moves CarLane one lane at a
 * time, starting the matching clip. A Swipe request is consumed, counted if the lane changes, and
 * followed by timed calls that re-arm the input and close the skid window. A SwipeTest request
 * takes only the step. The shared counter then decides whether the skid marks are hidden or due to
 * appear.
 */
#include "game/car/PlayerCarAI.hpp"

namespace qv {

void PlayerCarAI::describe(SchemaBuilder<PlayerCarAI>& b) {
    b.field("Swiper", &PlayerCarAI::Swiper)
        .field("Swiper2", &PlayerCarAI::Swiper2)
        .field("Lane_Changer", &PlayerCarAI::Lane_Changer)
        .field("lockTheLine", &PlayerCarAI::lockTheLine)
        .readOnly("counter", "int", [](const PlayerCarAI& ai) { return Value(ai.counter()); })
        .field("straightSkidMarks", &PlayerCarAI::straightSkidMarks)
        .field("CarLane", &PlayerCarAI::CarLane)
        .field("InitialSpeed", &PlayerCarAI::InitialSpeed)
        .field("SWIPE_SCRIPT", &PlayerCarAI::SWIPE_SCRIPT)
        .op("Swiper2WaitForTouch", &PlayerCarAI::Swiper2WaitForTouch)
        .op("offSkidFunc", &PlayerCarAI::offSkidFunc)
        .op("onSkidMarks", &PlayerCarAI::onSkidMarks)
        .op("ShowSkidMark", &PlayerCarAI::ShowSkidMark)
        .op("OffSkidMark", &PlayerCarAI::OffSkidMark);
}

void PlayerCarAI::publishSpeed() {
    runtime().store.setFloat("PlayerCarSpeed", InitialSpeed);
}

void PlayerCarAI::onCreate() {
    CarLane = 0;
    // PlayerCarSpeedManager reads this key on its first frame and falls back to 0, so the speed is
    // stored at creation without waiting for this component's own first frame.
    publishSpeed();
}

void PlayerCarAI::onFirstFrame() {
    CarLane = 0;
    lockTheLine = false;
    publishSpeed();
    OffSkidMark();
}

void PlayerCarAI::onFrame() {
    // Requests wait in the input's flags until the lock is released.
    if (lockTheLine) return;
    if (SWIPE_SCRIPT == 2) {
        if (Swipe* input = Swiper2.get()) followSwipe(*input);
    } else if (SWIPE_SCRIPT == 1) {
        if (const SwipeTest* input = Swiper.get()) followSwipeTest(*input);
    }
    updateSkidMarks();
}

void PlayerCarAI::followSwipe(Swipe& input) {
    // Right wins if both flags are set, and acceptRequest clears both, so the left request is
    // dropped rather than played next.
    if (input.SwipingRight) {
        acceptRequest(input);
        if (stepRight()) ++counter();
    } else if (input.SwipingLeft) {
        acceptRequest(input);
        if (stepLeft()) ++counter();
    }
}

// Leaves the input's flags as they are, so a flag still set on the next frame steps the car again.
// Nothing is counted or scheduled here.
void PlayerCarAI::followSwipeTest(const SwipeTest& input) {
    if (input.SwipingRight)
        stepRight();
    else if (input.SwipingLeft)
        stepLeft();
}

void PlayerCarAI::acceptRequest(Swipe& input) {
    input.SwipingRight = false;
    input.SwipingLeft = false;
    // Every request, even one refused at the outer lane, restarts the re-arm and skid window.
    cancelScheduled();
    schedule("Swiper2WaitForTouch", kRearmDelay);
    schedule("offSkidFunc", kSkidWindow);
}

bool PlayerCarAI::stepRight() {
    LaneChanger* changer = Lane_Changer.get();
    // CarLane takes the destination as soon as the clip starts, so a request made mid-clip steps
    // on from there. The lane changes even without a LaneChanger to animate it.
    if (CarLane == 0) {
        if (changer) changer->PlayMovingFromMiddleToRight();
        CarLane = 1;
        return true;
    }
    if (CarLane == -1) {
        if (changer) changer->PlayMovingFromLeftToMiddle();
        CarLane = 0;
        return true;
    }
    return false;
}

bool PlayerCarAI::stepLeft() {
    LaneChanger* changer = Lane_Changer.get();
    if (CarLane == 1) {
        if (changer) changer->PlayMovingFromRightToMiddle();
        CarLane = 0;
        return true;
    }
    if (CarLane == 0) {
        if (changer) changer->PlayMovingFromMiddleToLeft();
        CarLane = -1;
        return true;
    }
    return false;
}

// A second change 0.2 s after the first brings the count to 2, and the marks are due 0.15 s later.
// While it stays at 2 each frame queues another show call, which is harmless to repeat. A third
// change cancels those calls and makes the count 3, where the marks are left as they are.
void PlayerCarAI::updateSkidMarks() {
    if (counter() == 0)
        OffSkidMark();
    else if (counter() == 2)
        schedule("onSkidMarks", kSkidDelay);
}

void PlayerCarAI::Swiper2WaitForTouch() {
    if (Swipe* input = Swiper2.get()) input->wait_for_touch_again = false;
}

void PlayerCarAI::offSkidFunc() {
    counter() = 0;
    // Marks still due from the closed window would show them again after they went off; the
    // re-arm of the same request fell due 0.25 s ago, so nothing else is pending here.
    cancelScheduled();
}

void PlayerCarAI::ShowSkidMark() {
    if (GameObject* marks = straightSkidMarks.get()) marks->setActive(true);
}

void PlayerCarAI::OffSkidMark() {
    if (GameObject* marks = straightSkidMarks.get()) marks->setActive(false);
}

}  // namespace qv
