/*
 * Describes a rigid body's settings to the schema, copies them, and gathers pushes and spins for
 * the physics world, which the body joins in onEnable and leaves in onDisable. addForce and
 * addTorque do not touch velocity or angularVelocity: they add to pending sums, so several calls
 * between two steps accumulate.
 */
#include "engine/rigidbody.hpp"

#include "engine/object.hpp"
#include "engine/physics.hpp"

namespace qv {

void Rigidbody::describe(SchemaBuilder<Rigidbody>& s) {
    s.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .op("freezeToPlane", &Rigidbody::freezeToPlane)
        .op("freezeHeight", &Rigidbody::freezeHeight)
        .op("freezeAll", &Rigidbody::freezeAll)
        .op("unfreeze", &Rigidbody::unfreeze);
}

// A copy is a new body: it takes the settings and motion, not the original's place in a world.
Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentOf(o),
      mass(o.mass),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity),
      drag(o.drag),
      angularDrag(o.angularDrag) {}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    // A mass of zero or less gives an inverse of 0, so Force and Impulse add nothing, while
    // Acceleration and VelocityChange still count in full. With mass 2, a Force of 10 along x adds
    // 5 to the pending acceleration.
    const float invMass = mass > 0 ? 1 / mass : 0;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += f * invMass; break;
        case ForceMode::Acceleration: pendingAcceleration_ += f; break;
        case ForceMode::Impulse: pendingVelocity_ += f * invMass; break;
        case ForceMode::VelocityChange: pendingVelocity_ += f; break;
    }
}

// Nothing is divided by the inertia here; each mode keeps its own sum so that the step can still
// tell them apart.
void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += t; break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += t; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += t; break;
        case ForceMode::VelocityChange: pendingAngularVelocity_ += t; break;
    }
}

void Rigidbody::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void Rigidbody::onDisable() { PhysicsWorld::of(runtime()).remove(*this); }

}  // namespace qv
