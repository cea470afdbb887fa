#include "game/car/translatee.hpp"

namespace qv {

void translatee::describe(SchemaBuilder<translatee>& b) {
    b.field("RotationSpeedX", &translatee::RotationSpeedX)
        .field("RotationSpeedY", &translatee::RotationSpeedY)
        .field("RotationSpeedZ", &translatee::RotationSpeedZ)
        .field("TranslationSpeedX", &translatee::TranslationSpeedX)
        .field("TranslationSpeedY", &translatee::TranslationSpeedY)
        .field("TranslationSpeedZ", &translatee::TranslationSpeedZ);
}

void translatee::afterFrame() {
    const Vec3 turn{RotationSpeedX, RotationSpeedY, RotationSpeedZ};
    const Vec3 move{TranslationSpeedX, TranslationSpeedY, TranslationSpeedZ};
    // Every coin on the road carries one that only waits to lift it away: at rest it costs
    // nothing, and the transforms under it stay as they are.
    const bool still = turn == Vec3{} && move == Vec3{};
    if (still || runtime().store.getInt(paused_, 0) != 0) return;
    if (turn != Vec3{}) transform().rotate(turn);
    if (move != Vec3{}) transform().translate(move);
}

}  // namespace qv
