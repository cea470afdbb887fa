/*
 * Turns contact manifolds into changes of body velocity. Every manifold point becomes one row,
 * built from the velocities the bodies have on entry; then the rows are swept again and again.
 * Each row writes its impulses straight into the shared bodies, so later rows react to earlier
 * ones, and keeps running totals that start at zero on every call.
 */
#include "engine/physics_solver.hpp"

#include <algorithm>

namespace qv {

namespace {

struct Row {
    int a, b;
    Vec3 rA, rB;
    Vec3 normal, tangent1, tangent2;
    float normalMass, tangentMass1, tangentMass2;
    float target;  // the normal speed the row works towards
    float friction;
    float normalImpulse = 0, tangentImpulse1 = 0, tangentImpulse2 = 0;
};

void tangents(Vec3 n, Vec3& t1, Vec3& t2) {
    // Crosses with a world axis that a unit n cannot be nearly parallel to, so the product has a
    // length to normalise.
    t1 = std::fabs(n.x) < 0.57f ? cross(n, Vec3{1, 0, 0}) : cross(n, Vec3{0, 1, 0});
    t1 = t1.normalized();
    t2 = cross(n, t1);
}

float effectiveMass(const SolverBody& a, const SolverBody& b, Vec3 rA, Vec3 rB, Vec3 dir) {
    const Vec3 ra = cross(rA, dir), rb = cross(rB, dir);
    const float k = dot(dir, scale(a.inverseMass, dir)) + dot(dir, scale(b.inverseMass, dir)) +
                    dot(ra, a.inverseInertia * ra) + dot(rb, b.inverseInertia * rb);
    // The inverse of the speed gained along dir per unit of impulse; 0 when neither body can
    // yield, so the row then pushes nothing.
    return k > 1e-9f ? 1 / k : 0;
}

Vec3 relativeVelocity(const SolverBody& a, const SolverBody& b, Vec3 rA, Vec3 rB) {
    return b.velocity + cross(b.angularVelocity, rB) - a.velocity - cross(a.angularVelocity, rA);
}

void applyImpulse(SolverBody& a, SolverBody& b, Vec3 rA, Vec3 rB, Vec3 impulse) {
    a.velocity -= scale(a.inverseMass, impulse);
    a.angularVelocity -= a.inverseInertia * cross(rA, impulse);
    b.velocity += scale(b.inverseMass, impulse);
    b.angularVelocity += b.inverseInertia * cross(rB, impulse);
}

float normalTarget(float separation, float approach, float dt, float bounciness,
                   const SolverSettings& s) {
    const float gap = separation + s.restDepth;
    // With dt 0.02 and the default settings, separation 0.095 gives gap 0.1 and target -5, just
    // closing it in one step; separation -0.105 gives a push of 1.
    float target = gap > 0 ? -gap / dt : std::min(-s.pushFactor * gap / dt, s.maxPushSpeed);
    // Approach is negative while closing: -3 with bounciness 0.5 asks for at least 1.5 apart.
    if (approach < -s.bounceThreshold) target = std::max(target, -bounciness * approach);
    return target;
}

Row makeRow(const std::vector<SolverBody>& bodies, const SolverContact& c, const ManifoldPoint& p,
            float dt, const SolverSettings& s) {
    const SolverBody& a = bodies[c.a];
    const SolverBody& b = bodies[c.b];
    Row r{};
    r.a = c.a;
    r.b = c.b;
    r.rA = p.position - a.centerOfMass;
    r.rB = p.position - b.centerOfMass;
    r.normal = c.manifold->normal;
    tangents(r.normal, r.tangent1, r.tangent2);
    r.normalMass = effectiveMass(a, b, r.rA, r.rB, r.normal);
    r.tangentMass1 = effectiveMass(a, b, r.rA, r.rB, r.tangent1);
    r.tangentMass2 = effectiveMass(a, b, r.rA, r.rB, r.tangent2);
    // Read before any row is solved, so the bounce sees the incoming speed.
    const float approach = dot(relativeVelocity(a, b, r.rA, r.rB), r.normal);
    r.target = normalTarget(p.separation, approach, dt, c.bounciness, s);
    r.friction = c.friction;
    return r;
}

void solveFriction(std::vector<SolverBody>& bodies, Row& r) {
    SolverBody& a = bodies[r.a];
    SolverBody& b = bodies[r.b];
    // Uses the normal impulse from the previous sweep, so friction is zero in the first.
    const float limit = r.friction * r.normalImpulse;
    auto axis = [&](Vec3 t, float mass, float& accumulated) {
        const float lambda = -mass * dot(relativeVelocity(a, b, r.rA, r.rB), t);
        const float next = clamp(accumulated + lambda, -limit, limit);
        applyImpulse(a, b, r.rA, r.rB, t * (next - accumulated));
        accumulated = next;
    };
    axis(r.tangent1, r.tangentMass1, r.tangentImpulse1);
    axis(r.tangent2, r.tangentMass2, r.tangentImpulse2);
}

void solveNormal(std::vector<SolverBody>& bodies, Row& r) {
    SolverBody& a = bodies[r.a];
    SolverBody& b = bodies[r.b];
    const float speed = dot(relativeVelocity(a, b, r.rA, r.rB), r.normal);
    // Clamps the total, not the step: from 5, a correction of -8 stops at 0 and applies -5, so
    // contacts never pull.
    const float next = std::max(r.normalImpulse + r.normalMass * (r.target - speed), 0.0f);
    applyImpulse(a, b, r.rA, r.rB, r.normal * (next - r.normalImpulse));
    r.normalImpulse = next;
}

}  // namespace

void solveContacts(std::vector<SolverBody>& bodies, const std::vector<SolverContact>& contacts,
                   float dt, const SolverSettings& settings) {
    size_t points = 0;
    for (const SolverContact& c : contacts) points += static_cast<size_t>(c.manifold->count);
    std::vector<Row> rows;
    rows.reserve(points);
    for (const SolverContact& c : contacts)
        for (int k = 0; k < c.manifold->count; ++k)
            rows.push_back(makeRow(bodies, c, c.manifold->points[k], dt, settings));
    for (int it = 0; it < settings.iterations; ++it)
        for (Row& r : rows) {
            solveFriction(bodies, r);
            // Solved last, so friction cannot disturb this row's normal speed afterwards.
            solveNormal(bodies, r);
        }
}

}  // namespace qv
