/*
 * Overwrites the rotation with the default quaternion every frame, so inherited turning cannot
 * build up; without a parent the last noted angle stays.
 */
#include "game/garage/child_rotation.hpp"

namespace qv {

void child_rotation::describe(SchemaBuilder<child_rotation>& b) {
    b.field("parnet", &child_rotation::parnet)
        .readOnly("val", "float", [](const child_rotation& c) { return Value(c.val); })
        .field("minus_from", &child_rotation::minus_from);
}

void child_rotation::onFrame() {
    if (const GameObject* p = parnet.get()) minus_from = p->transform().eulerAngles().z;
    object().transform().setRotation(Quat{});
}

}  // namespace qv
