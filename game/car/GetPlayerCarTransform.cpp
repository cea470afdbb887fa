/*
 * Copies local rather than world values, so each object stays relative to its own parent; an empty
 * CarLAnePlayer leaves the transform untouched.
 */
#include "game/car/GetPlayerCarTransform.hpp"

namespace qv {

void GetPlayerCarTransform::copy() {
    const GameObject* body = CarLAnePlayer.get();
    if (!body) return;
    const Transform& from = body->transform();
    Transform& t = transform();
    t.setLocalPosition({from.localPosition().x, t.localPosition().y, from.localPosition().z});
    t.setLocalRotation(from.localRotation());
}

}  // namespace qv
