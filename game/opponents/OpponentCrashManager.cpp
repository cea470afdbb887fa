/*
 * A contact only raises a flag; the work is done in onFrame. There crash() hands the car from its
 * carrier to physics and sets `IncreaseMass`, which keeps settle() running on the following frames
 * until the wreck is heavy enough to pin. The `once` flag stays set from the first crash on, and
 * the driver and the shadow read it to tell a wreck from a racing car.
 */
#include "game/opponents/OpponentCrashManager.hpp"

#include "engine/collider.hpp"
#include "game/car/ObjectFollow.hpp"

namespace qv {

void OpponentCrashManager::describe(SchemaBuilder<OpponentCrashManager>& b) {
    b.field("CarMover", &OpponentCrashManager::CarMover)
        .field("CarParentt", &OpponentCrashManager::CarParentt)
        .field("Crash_Carr", &OpponentCrashManager::Crash_Carr)
        .field("IncreaseMass", &OpponentCrashManager::IncreaseMass)
        .field("once", &OpponentCrashManager::once)
        .field("Play_First_Hit_Animation", &OpponentCrashManager::Play_First_Hit_Animation)
        .op("PlayFirstHitAnimation", &OpponentCrashManager::PlayFirstHitAnimation)
        .op("Reposition", &OpponentCrashManager::Reposition);
}

void OpponentCrashManager::onFirstFrame() {
    // While it races, the carrier moves the car; physics must not.
    if (Rigidbody* rb = body()) rb->freezeAll();
    Play_First_Hit_Animation = false;
}

void OpponentCrashManager::onContact(const Collision& c) {
    if (!c.gameObject || c.gameObject->tag != "Opponentt") return;
    Crash_Carr = true;
    // Both cars are marked here, so the pair crashes together whichever of them reports the
    // contact.
    if (auto* other = c.gameObject->get<OpponentCrashManager>()) other->Crash_Carr = true;
}

void OpponentCrashManager::onFrame() {
    // Crashing comes first, so the wreck takes its first settling step in the same frame.
    if (Crash_Carr) crash();
    if (IncreaseMass) settle();
}

void OpponentCrashManager::crash() {
    Crash_Carr = false;
    GameObject* carrier = CarParentt.get();
    // The follower and the mover are both stopped before physics takes over; otherwise they could
    // go on steering the body.
    if (carrier)
        if (auto* follow = carrier->get<ObjectFollow>()) follow->setEnabled(false);
    if (GameObject* mover = CarMover.get()) mover->setActive(false);
    Rigidbody* rb = body();
    if (rb) {
        rb->useGravity = true;
        rb->freezeHeight();
    }
    // Another contact can bring a wreck back through here, but the shove is given a single time.
    if (!once) {
        once = true;
        if (rb) rb->addForce(transform().forward() * kShove);
    }
    IncreaseMass = true;
    if (carrier) runtime().destroy(*carrier, kRemoveAfter);
    if (GameObject* mover = CarMover.get()) runtime().destroy(*mover, kRemoveAfter);
}

// The wreck grows heavier each frame until it is pinned where it lies, turning a little.
void OpponentCrashManager::settle() {
    Rigidbody* rb = body();
    if (!rb) return;
    // The test comes before the step: a mass of 1 needs 199 steps to reach 100.5, and the frame
    // after that pins the wreck.
    if (rb->mass > kSettledMass) {
        rb->constraints |= kFreezePosition;
        IncreaseMass = false;
        return;
    }
    rb->mass += kMassStep;
    Transform& t = transform();
    // From yaw 0 these steps alone take about a hundred frames to reach the limit, after which the
    // wreck only gains mass.
    if (deltaAngle(0, t.localEulerAngles().y) <= kSpinLimit)
        t.setLocalRotation(t.localRotation() * Quat::euler({0, kSpinStep, 0}));
}

void OpponentCrashManager::Reposition() {
    // World x and z are kept; height and local rotation go back to zero.
    Transform& t = transform();
    const Vec3 at = t.position();
    t.setPosition({at.x, 0, at.z});
    t.setLocalRotation(Quat{});
    runtime().log.write("Repositioning");
}

}  // namespace qv
