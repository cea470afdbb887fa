/*
 * Puts the object in one of two poses each frame, chosen by the crash manager's `once` flag, then
 * sets its mesh to match the body's visibility. With no car or no crash manager it stays in the
 * lane pose.
 */
#include "game/opponents/FreezeMyPosition.hpp"

#include "engine/render.hpp"

namespace qv {

void FreezeMyPosition::describe(SchemaBuilder<FreezeMyPosition>& b) {
    b.field("OAI", &FreezeMyPosition::OAI)
        .field("CarRend1", &FreezeMyPosition::CarRend1)
        .field("Car1", &FreezeMyPosition::Car1);
}

void FreezeMyPosition::onFrame() {
    const GameObject* car = Car1.get();
    const OpponentCrashManager* crash = car ? crash_.of(*car) : nullptr;
    if (crash && crash->once)
        underWreck(car->transform());
    else
        inLane();
    if (auto* mesh = mesh_.of(object())) {
        const GameObject* body = CarRend1.get();
        // A missing body hides the mesh too.
        mesh->setEnabled(body && body->activeInHierarchy());
    }
}

void FreezeMyPosition::underWreck(const Transform& wreck) {
    Transform& t = transform();
    t.setLocalPosition({wreck.localPosition().x, kHeight, wreck.localPosition().z});
    t.setLocalEulerAngles({0, wreck.localEulerAngles().y, 0});
}

void FreezeMyPosition::inLane() {
    Transform& t = transform();
    // With no driver the lane is 2, which fails the range test below, so x keeps its value and
    // only the height is set. Lane -1 gives x = -14.
    const int lane = OAI ? OAI->MyLane : 2;
    Vec3 at = t.localPosition();
    if (lane >= -1 && lane <= 1) at.x = Opponent_AI::kLaneOffset * static_cast<float>(lane);
    at.y = kHeight;
    t.setLocalPosition(at);
}

}  // namespace qv
