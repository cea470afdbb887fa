/*
 * Looks the lane body up by path until it is found, then checks the world distance each frame; at
 * 25 units or less it requests the object's destruction once, with DestroyTime as the delay.
 */
#include "game/car/DestroyOnPlayerPassBy.hpp"

namespace qv {

void DestroyOnPlayerPassBy::describe(SchemaBuilder<DestroyOnPlayerPassBy>& b) {
    b.field("CarLAne", &DestroyOnPlayerPassBy::CarLAne)
        .field("DestroyTime", &DestroyOnPlayerPassBy::DestroyTime)
        .field("once", &DestroyOnPlayerPassBy::once);
}

void DestroyOnPlayerPassBy::onFrame() {
    const GameObject* body = CarLAne.get();
    if (!body) {
        CarLAne = runtime().find(kLaneBodyPath);
        return;
    }
    if (once) return;
    if (distance(transform().position(), body->transform().position()) > kPassRadius) return;
    once = true;
    runtime().destroy(object(), DestroyTime);
}

}  // namespace qv
