/*
 * Starts each clip at the base speed times a factor for the current time scale. Two scheduled
 * calls raise the base from 1.75 to 2.25 early on.
 */
#include "game/car/LaneChanger.hpp"

namespace qv {

void LaneChanger::describe(SchemaBuilder<LaneChanger>& b) {
    b.field("LaneChangingSpeed", &LaneChanger::LaneChangingSpeed)
        .op("PlayMovingFromMiddleToRight", &LaneChanger::PlayMovingFromMiddleToRight)
        .op("PlayMovingFromMiddleToLeft", &LaneChanger::PlayMovingFromMiddleToLeft)
        .op("PlayMovingFromRightToMiddle", &LaneChanger::PlayMovingFromRightToMiddle)
        .op("PlayMovingFromLeftToMiddle", &LaneChanger::PlayMovingFromLeftToMiddle)
        .op("IncreaseLaneChangingSpeed", &LaneChanger::IncreaseLaneChangingSpeed);
}

// With a base of 1.75, a time scale of 0.5 gives a clip speed of 2.625, and 2.0 gives 1.3125.
float LaneChanger::speedFactor(float t) {
    if (t >= 0.2f && t <= 0.6f) return 1.5f;   // slow motion
    if (t >= 1.9f && t <= 2.1f) return 0.75f;  // boost
    return 1;
}

void LaneChanger::onFirstFrame() {
    schedule("IncreaseLaneChangingSpeed", 1);
    schedule("IncreaseLaneChangingSpeed", 3);
}

void LaneChanger::play(const char* clip) {
    Animation* anim = object().get<Animation>();
    if (!anim) return;
    // The factor is read once per play, so a later change of time scale waits for the next clip.
    anim->setSpeed(clip, LaneChangingSpeed * speedFactor(runtime().time.timeScale()));
    anim->crossFade(clip, kCrossFade);
}

}  // namespace qv
