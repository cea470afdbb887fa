/*
 * Applies one fixed rotation and one fixed translation to its object's transform on each frame.
 */
#include "game/garage/DummyCarTyreRotate.hpp"

namespace qv {

void DummyCarTyreRotate::describe(SchemaBuilder<DummyCarTyreRotate>& b) {
    using D = DummyCarTyreRotate;
    b.field("RotationSpeedX", &D::RotationSpeedX)
        .field("RotationSpeedY", &D::RotationSpeedY)
        .field("RotationSpeedZ", &D::RotationSpeedZ)
        .field("TranslationSpeedX", &D::TranslationSpeedX)
        .field("TranslationSpeedY", &D::TranslationSpeedY)
        .field("TranslationSpeedZ", &D::TranslationSpeedZ);
}

void DummyCarTyreRotate::onFrame() {
    Transform& t = object().transform();
    // The steps are not scaled by frame time, so speed follows the frame rate. Turning comes
    // first, so the move is made from the new heading.
    t.rotate({RotationSpeedX, RotationSpeedY, RotationSpeedZ});
    t.translate({TranslationSpeedX, TranslationSpeedY, TranslationSpeedZ});
}

}  // namespace qv
