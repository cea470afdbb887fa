#pragma once
// A rigid body: gives its object (and the colliders on it and below it) mass, velocity and a
// response to contacts. A dynamic body is moved by the physics world; a kinematic one is moved
// by the game through its transform, and the world only reads how fast it went.
#include <string_view>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace qv {

enum class ForceMode {
    Force,           // newtons, spread over the next physics step
    Acceleration,    // like Force, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // like Impulse, whatever the mass
};

// Freezes hold a body still along or about world axes; combine them with |.
enum Freeze : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    static constexpr std::string_view kTypeName = "Rigidbody";
    static void describe(SchemaBuilder<Rigidbody>& s);

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreezeNone;  // Freeze bits
    // Of the centre of mass, world units per second; for a kinematic body, measured each step
    // from how far the game moved it.
    Vec3 velocity;
    Vec3 angularVelocity;       // world axes, radians per second; measured as well
    float drag = 0;             // per second, slows the velocity
    float angularDrag = 0.05f;  // per second, slows the spin

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Common freezes: slides and turns on the ground only; keeps its height; does not move.
    void freezeToPlane() { constraints = kFreezePositionY | kFreezeRotationX | kFreezeRotationZ; }
    void freezeHeight() { constraints = kFreezePositionY; }
    void freezeAll() { constraints = kFreezeAll; }
    void unfreeze() { constraints = kFreezeNone; }
    bool frozen(int freezeBits) const { return (constraints & freezeBits) == freezeBits; }

    bool isDynamic() const { return !isKinematic; }
    bool inWorld() const { return slot_ >= 0; }  // enabled on an active object

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    Vec3 pendingAcceleration_;  // applied over the next step
    Vec3 pendingVelocity_;      // applied at once in the next step
    Vec3 pendingTorque_;        // through the inertia, over the next step
    Vec3 pendingAngularAcceleration_;
    Vec3 pendingAngularImpulse_;  // through the inertia, at once
    Vec3 pendingAngularVelocity_;
    int slot_ = -1;
    // Where a kinematic body was when its speed was last measured, and how long ago.
    Vec3 sampledPosition_;
    Quat sampledRotation_;
    float sinceSample_ = 0;
    uint64_t sampleFrame_ = 0;
    bool sampled_ = false;
};

}  // namespace qv
