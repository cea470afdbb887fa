/*
 * Rotates its object by a fixed step each frame until a timer nears the length of the animation's
 * default clip.
 */
#include "game/garage/CarrtyreRot.hpp"

namespace qv {

void CarrtyreRot::describe(SchemaBuilder<CarrtyreRot>& b) {
    b.field("RotationSpeedX", &CarrtyreRot::RotationSpeedX)
        .field("anim", &CarrtyreRot::anim)
        .field("anim1", &CarrtyreRot::anim1)
        .field("counter", &CarrtyreRot::counter);
}

void CarrtyreRot::onFirstFrame() {
    if (Animation* a = anim.get()) anim1 = a->defaultClip;
}

void CarrtyreRot::onFrame() {
    counter += runtime().time.deltaTime();
    const Animation* a = anim.get();
    const AnimationClip* clip = a ? a->clip(anim1) : nullptr;
    const float length = clip ? clip->duration() : 0;
    // For a 3 s clip the wheel turns until counter passes 2.2. Without a clip the length is 0, the
    // limit is -0.8, and the wheel stays still while counter runs up from 0.
    if (counter <= length - 0.8f) object().transform().rotate({RotationSpeedX, 0, 0});
}

}  // namespace qv
