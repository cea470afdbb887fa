/*
 * Turns lane-change requests into a new lane on the driver plus the matching clip. Requests come
 * from a repeating timer when RandomlyChangeLane is set, and otherwise from the player's distance;
 * both raise ChangeMyLane, which onFrame() consumes. The CanChangeLane and CanMove flags are only
 * read here, so whatever sets them decides which moves are possible.
 */
#include "game/opponents/OpponentLaneChageController.hpp"

#include "game/car/LaneChanger.hpp"

namespace qv {

void OpponentLaneChageController::describe(SchemaBuilder<OpponentLaneChageController>& b) {
    using C = OpponentLaneChageController;
    b.field("LaneChangingSpeed", &C::LaneChangingSpeed)
        .field("LaneChangingDistance", &C::LaneChangingDistance)
        .field("RandomlyChangeLane", &C::RandomlyChangeLane)
        .field("RandomLaneChangingTimeInterval", &C::RandomLaneChangingTimeInterval)
        .field("CanChangeLane", &C::CanChangeLane)
        .field("CanMoveRight", &C::CanMoveRight)
        .field("CanMoveCenter", &C::CanMoveCenter)
        .field("CanMoveLeft", &C::CanMoveLeft)
        .field("ChangeMyLane", &C::ChangeMyLane)
        .field("WaitForNextLap", &C::WaitForNextLap)
        .field("Player_Car", &C::Player_Car)
        .op("NoMoreWait", &C::NoMoreWait)
        .op("ChangeLAneTrue", &C::ChangeLAneTrue);
}

void OpponentLaneChageController::onFirstFrame() {
    // WaitForNextLap defaults to true, so the approach trigger stays blocked until this call.
    schedule("NoMoreWait", kFirstArmDelay);
    if (RandomlyChangeLane) ChangeLAneTrue();
}

void OpponentLaneChageController::ChangeLAneTrue() {
    ChangeMyLane = true;
    // Each call books the next one, so a single start keeps the timer going.
    schedule("ChangeLAneTrue", RandomLaneChangingTimeInterval);
}

void OpponentLaneChageController::onFrame() {
    if (!RandomlyChangeLane) approachTrigger();
    // While CanChangeLane is false a timer request stays pending, and it is used on the first
    // frame that allows it.
    if (!CanChangeLane || !ChangeMyLane) return;
    // A request is used up here even when the move it asks for is not allowed.
    ChangeMyLane = false;
    if (Opponent_AI* ai = object().get<Opponent_AI>()) changeLane(*ai);
}

void OpponentLaneChageController::approachTrigger() {
    const GameObject* player = Player_Car.get();
    if (!player || WaitForNextLap || !CanChangeLane) return;
    // The gap has no direction, so a player behind counts as much as one ahead.
    const Vec3 gap = player->transform().position() - transform().position();
    if (gap.length() > LaneChangingDistance) return;
    ChangeMyLane = true;
    // Without this wait, a player staying close would raise a request every frame.
    WaitForNextLap = true;
    schedule("NoMoreWait", kRearmDelay);
}

void OpponentLaneChageController::changeLane(Opponent_AI& ai) {
    // An outer lane leads only to the middle, so crossing from right to left takes two requests. A
    // refused move returns before the clip and MyLane change, which keeps the two in step.
    if (ai.MyLane == 1 || ai.MyLane == -1) {
        if (!CanMoveCenter) return;
        play(ai.MyLane == 1 ? LaneChanger::kMiddleFromRight : LaneChanger::kMiddleFromLeft);
        ai.MyLane = 0;
    } else if (ai.MyLane == 0) {
        const int lane = fromMiddle();
        if (lane == 0) return;
        play(lane == 1 ? LaneChanger::kRightFromMiddle : LaneChanger::kLeftFromMiddle);
        ai.MyLane = lane;
    }
}

int OpponentLaneChageController::fromMiddle() {
    // The draw gives 1 or 2, as the upper bound is exclusive: 1 goes right and 2 goes left.
    if (CanMoveLeft && CanMoveRight) return runtime().random.range(1, 3) == 1 ? 1 : -1;
    if (CanMoveRight) return 1;
    if (CanMoveLeft) return -1;
    return 0;
}

void OpponentLaneChageController::play(const char* clip) {
    Animation* anim = object().get<Animation>();
    if (!anim) return;
    // Opponents keep their clip speed through boost and slow motion, unlike the player's car.
    anim->setSpeed(clip, LaneChangingSpeed);
    anim->crossFade(clip, kCrossFade);
}

}  // namespace qv
