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

// All six speeds zero, of either sign, told by one test of their bits together with the sign
// bits shifted out: a NaN or any other number leaves a bit set.
bool translatee::still() const {
    const uint32_t any = bitsOf(RotationSpeedX) | bitsOf(RotationSpeedY) |
                         bitsOf(RotationSpeedZ) | bitsOf(TranslationSpeedX) |
                         bitsOf(TranslationSpeedY) | bitsOf(TranslationSpeedZ);
    return (any << 1) == 0;
}

void translatee::afterFrame() {
    // Every coin on the road carries one that only waits to lift it away: at rest it costs
    // nothing, and the transforms under it stay as they are.
    if (still() || runtime().store.getInt(paused_, 0) != 0) return;
    const Vec3 turn{RotationSpeedX, RotationSpeedY, RotationSpeedZ};
    const Vec3 move{TranslationSpeedX, TranslationSpeedY, TranslationSpeedZ};
    if (turn != Vec3{}) transform().rotate(turn);
    if (move != Vec3{}) transform().translate(move);
}

}  // namespace qv
