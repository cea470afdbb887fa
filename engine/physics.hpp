#pragma once
// Physics: box colliders, rigid bodies and the world that steps them.
//
// The world belongs to the runtime (PhysicsWorld::of(rt)) and plugs itself into the runtime's
// physics step when the first collider or body appears. Each fixed step it
//   1. measures how far kinematic bodies were moved by the game since the last step;
//   2. adds gravity, forces and drag to dynamic bodies;
//   3. finds overlapping colliders through a grid broad phase and box-box tests;
//   4. resolves the contacts of dynamic bodies and moves them (freezes respected);
//   5. reports what began, went on and ended.
//
// Events. Two overlapping colliders, enabled and on active objects, of which at least one has a
// body, are a pair. A pair with a trigger in it gives onTriggerEnter / onTriggerStay /
// onTriggerExit; any other pair gives onContact / whileInContact / onContactExit with a
// Collision. Enter comes in the first step of the overlap, stay in every later one, exit in the
// first step without it - or at once when one of the colliders is disabled or destroyed.
// Both sides hear of it: the components of each collider's object and, for a collider on a child
// of its body, those of the body's object. Two static colliders, or two colliders of one body,
// are never a pair. Handlers may destroy or deactivate anything.
#include <memory>

#include "engine/box_collider.hpp"
#include "engine/collider.hpp"
#include "engine/rigidbody.hpp"

namespace qv {

class Runtime;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // The runtime's world, plugged into its physics step.
    static PhysicsWorld& of(Runtime& rt);

    Vec3 gravity{0, -9.81f, 0};
    float friction = 0.5f;  // for every contact
    float bounciness = 0;   // share of the impact speed given back
    int solverIterations = 10;

    void step(float dt);

    // The nearest collider along the ray, as placed in the last step (or when it was enabled).
    // It looks at every collider: for the odd query, not for every object every frame.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 bool hitTriggers = false) const;

    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t pairCount() const;  // overlapping pairs as of the last step
    uint64_t stepCount() const;

    // Used by colliders and bodies as they are enabled and disabled.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

private:
    struct State;
    void attach(Runtime& rt);
    std::unique_ptr<State> s_;
};

}  // namespace qv
