/*
 * On its first frame the opponent hides its body, jumps its mover ahead by a random leap and takes
 * its lane. After that, contact callbacks keep `collided` up to date.
 */
#include "game/opponents/NewOpponentAi.hpp"

#include "engine/collider.hpp"

namespace qv {

void NewOpponentAi::describe(SchemaBuilder<NewOpponentAi>& b) {
    b.field("CarBody", &NewOpponentAi::CarBody)
        .field("PlayerCarScript", &NewOpponentAi::PlayerCarScript)
        .field("CarScript", &NewOpponentAi::CarScript)
        .field("collided", &NewOpponentAi::collided)
        .field("lane", &NewOpponentAi::lane)
        .op("Respawn", &NewOpponentAi::Respawn)
        .op("SetCarLane", &NewOpponentAi::SetCarLane);
}

void NewOpponentAi::onFirstFrame() {
    Respawn();
    SetCarLane(lane);
}

void NewOpponentAi::Respawn() {
    if (GameObject* body = CarBody.get()) body->setActive(false);
    if (PathMover* mover = CarScript.get()) {
        // The integer range leaves out its upper end, hence the + 1: leaps run from 10 to 21.
        const int leap = runtime().random.range(kLeapMin, kLeapMax + 1);
        const int size = mover->loop().size();
        const int to = mover->currentWaypoint() + leap;
        // On a loop of 100 waypoints, a leap of 12 from 95 gives 107 and wraps to 7. An empty loop
        // skips the remainder, which would divide by zero.
        mover->moveToWaypoint(size > 0 ? to % size : to);
    }
    transform().setLocalRotation(Quat{});
}

void NewOpponentAi::SetCarLane(int newLane) {
    if (newLane < -1 || newLane > 1) return;
    transform().setLocalPosition({14.0f * static_cast<float>(newLane), 0, 0});
}

void NewOpponentAi::onContact(const Collision& c) {
    if (c.gameObject && c.gameObject->tag == "Opponent") collided = true;
}

void NewOpponentAi::onContactExit(const Collision& c) {
    if (c.gameObject && c.gameObject->tag == "Opponent") collided = false;
}

}  // namespace qv
