/*
 * Starts a surge from the per-frame distance check and lets scheduled calls carry it through the
 * slump and recovery. Each stage edits the driver's NormalSpeed, and the last puts back the value
 * saved on the first frame. `once` blocks the distance check until the gap has passed.
 */
#include "game/opponents/OpponentSpeedChanger.hpp"

namespace qv {

void OpponentSpeedChanger::describe(SchemaBuilder<OpponentSpeedChanger>& b) {
    using C = OpponentSpeedChanger;
    b.field("CanChangeSpeed", &C::CanChangeSpeed)
        .field("Player_Car", &C::Player_Car)
        .field("SpeedChangingDistance", &C::SpeedChangingDistance)
        .field("SpeedIncrementValue", &C::SpeedIncrementValue)
        .field("once", &C::once)
        .field("IntialRest", &C::IntialRest)
        .field("normalSpeed", &C::normalSpeed)
        .op("changeSpeed", static_cast<void (C::*)()>(&C::changeSpeed))
        .op("InitREstFAlse", &C::InitREstFAlse)
        .op("OnceFalse", &C::OnceFalse)
        .op("DecreaseSpeed", &C::DecreaseSpeed)
        .op("NormalSpeedAgain", &C::NormalSpeedAgain);
}

void OpponentSpeedChanger::onFirstFrame() {
    // Saved before this component's first surge, since a copy taken during one would make the
    // raised speed the usual one.
    if (const Opponent_AI* ai = driver()) normalSpeed = ai->NormalSpeed;
    IntialRest = true;
    schedule("InitREstFAlse", kInitialRest);
}

void OpponentSpeedChanger::onFrame() {
    if (CanChangeSpeed && !IntialRest && !once && playerClose()) changeSpeed();
}

bool OpponentSpeedChanger::playerClose() const {
    const GameObject* player = Player_Car.get();
    return player && distance(player->transform().position(), transform().position()) <=
                         SpeedChangingDistance;
}

void OpponentSpeedChanger::changeSpeed(int x) {
    once = true;
    schedule("OnceFalse", kSurgeGap);
    // With a speed of 60 and an increment of 10, x = 1 gives 70, then 50, then 60. `x` scales only
    // this rise.
    if (Opponent_AI* ai = driver()) ai->NormalSpeed += static_cast<float>(x) * SpeedIncrementValue;
    schedule("DecreaseSpeed", kSlumpAfter);
    schedule("NormalSpeedAgain", kRecoverAfter);
}

void OpponentSpeedChanger::DecreaseSpeed() {
    // Doubled because one increment undoes the surge and the second goes below the usual speed.
    if (Opponent_AI* ai = driver()) ai->NormalSpeed -= 2 * SpeedIncrementValue;
}

void OpponentSpeedChanger::NormalSpeedAgain() {
    // Assigning drops any other change made to NormalSpeed in the meantime.
    if (Opponent_AI* ai = driver()) ai->NormalSpeed = normalSpeed;
}

}  // namespace qv
