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
    if (runtime().store.getInt("IS_PAUSED", 0) != 0) return;
    transform().rotate({RotationSpeedX, RotationSpeedY, RotationSpeedZ});
    transform().translate({TranslationSpeedX, TranslationSpeedY, TranslationSpeedZ});
}

}  // namespace qv
