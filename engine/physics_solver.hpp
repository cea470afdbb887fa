#pragma once
// The contact solver: sequential impulses on the points of each manifold, with friction, a
// bounce, and a push apart for boxes that sank into each other. Points that are still apart
// (separation above 0) let the bodies close the gap within the step but no further, which is
// what keeps a fast falling box from passing through a thin floor.
#include <vector>

#include "engine/physics_geometry.hpp"

namespace qv {

struct SolverBody {
    Vec3 velocity, angularVelocity;
    Vec3 inverseMass;                    // per world axis: 0 where frozen, kinematic or static
    Mat3 inverseInertia = Mat3::zero();  // world axes, freezes already applied
    Vec3 centerOfMass;
};

struct SolverContact {
    int a = 0, b = 0;  // bodies; the manifold normal points from a to b
    const Manifold* manifold = nullptr;
    float friction = 0;
    float bounciness = 0;
};

struct SolverSettings {
    int iterations = 10;
    float restDepth = 0.005f;      // how deep resting boxes settle, so they keep touching
    float pushFactor = 0.2f;       // share of any deeper sinking corrected per step
    float maxPushSpeed = 4.0f;     // caps that correction for boxes that start deep inside
    float bounceThreshold = 1.0f;  // slower impacts than this do not bounce
};

void solveContacts(std::vector<SolverBody>& bodies, const std::vector<SolverContact>& contacts,
                   float dt, const SolverSettings& settings);

}  // namespace qv
