/*
 * Turns the wheel by a fixed angle per frame, scaled by time while racing and unscaled while
 * winding down.
 */
#include "game/car/PlayerCarWheelSpeedManager.hpp"

namespace qv {

void PlayerCarWheelSpeedManager::describe(SchemaBuilder<PlayerCarWheelSpeedManager>& b) {
    b.field("CC", &PlayerCarWheelSpeedManager::CC).field("Temp", &PlayerCarWheelSpeedManager::Temp);
}

void PlayerCarWheelSpeedManager::afterFrame() {
    const float scale = runtime().time.timeScale();
    if (scale <= 0 || runtime().store.getInt(paused_, 0) != 0) return;
    if (!CC.readBool("once", false)) {
        transform().rotate({kDegreesPerFrame * scale, 0, 0});
    } else if (Temp >= 0) {
        // Temp runs 1, 0.5, 0 and then -0.5, so the default gives three one-degree turns.
        transform().rotate({1, 0, 0});
        Temp -= 0.5f;
    }
}

}  // namespace qv
