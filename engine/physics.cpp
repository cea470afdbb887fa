#include "engine/physics.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/object.hpp"
#include "engine/physics_geometry.hpp"
#include "engine/physics_grid.hpp"
#include "engine/physics_solver.hpp"
#include "engine/runtime.hpp"
#include "engine/scene.hpp"

namespace qv {

// collisionFor copies a manifold's points into a Collision without a bounds check; equal
// capacities keep that in range.
static_assert(Collision::kMaxContacts == kMaxManifoldPoints);

namespace {

constexpr float kSpeculativeExtra = 0.02f;  // beyond what two bodies can travel in one step
constexpr float kMaxAngularSpeed = 50.0f;   // radians per second; keeps a glancing hit sane

// Compared exactly, with no tolerance: updateColliders rebuilds a bodiless collider's box on the
// slightest change of pose.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    bool operator==(const Pose&) const = default;
};

Pose worldPose(const GameObject& o) {
    const Transform::Pose p = o.transform().pose();
    return {p.position, p.rotation, p.scale};
}

struct Axes {
    Vec3 axis[3];
};

Axes turnedAxes(Quat q) {
    return {{q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}}};
}

// The box of a collider at a pose, given the axes of the pose's rotation.
Obb boxOf(const Collider& c, const Pose& p, Vec3 size, const Axes& axes) {
    Obb b;
    b.center = p.position + p.rotation * scale(p.scale, c.center);
    b.axis[0] = axes.axis[0];
    b.axis[1] = axes.axis[1];
    b.axis[2] = axes.axis[2];
    const Vec3 s = scale(p.scale, size);
    b.half = Vec3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)} * 0.5f;
    return b;
}

Obb boxOf(const Collider& c, const Pose& p, Vec3 size) {
    return boxOf(c, p, size, turnedAxes(p.rotation));
}

// The vector part of the turn has the length of the sine of half the angle, so atan2 gives that
// half angle and dividing by s leaves the unit axis. A quarter turn in 0.5 s has s = w = 0.707, an
// angle of 1.571 and a rate of 3.14 radians per second.
Vec3 angularVelocityBetween(Quat from, Quat to, float dt) {
    Quat d = to * from.inverse();
    // A quaternion and its negative are the same rotation; a positive w picks the shorter way
    // round.
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    const Vec3 v{d.x, d.y, d.z};
    const float s = v.length();
    if (s < 1e-7f || dt <= 0) return {};
    return v * (2 * std::atan2(s, d.w) / (s * dt));
}

// Takes one first-order step and normalizes, which turns slightly less than asked: at 50 radians
// per second over 0.02 s the half angle is atan(0.5), so the turn is 0.93 instead of 1. The
// product has w on the left, so w is in world axes.
Quat integrateRotation(Quat q, Vec3 w, float dt) {
    const Quat dq = Quat{w.x, w.y, w.z, 0} * q;
    const float h = 0.5f * dt;
    return Quat{q.x + dq.x * h, q.y + dq.y * h, q.z + dq.z * h, q.w + dq.w * h}.normalized();
}

// A set bit gives 0 and a clear one 1, to be multiplied in: a frozen axis loses its velocity or
// gets an inverse mass of zero.
Vec3 freeAxes(int constraints, int xBit, int yBit, int zBit) {
    return {constraints & xBit ? 0.0f : 1.0f, constraints & yBit ? 0.0f : 1.0f,
            constraints & zBit ? 0.0f : 1.0f};
}

// What a mass at an offset from the centre of mass adds to the inertia (parallel axes).
Mat3 offCentre(Vec3 d, float mass) {
    // A mass of 2 at (3, 0, 0) adds nothing about x and 18 about both y and z.
    const float dd = dot(d, d);
    return {{Vec3{dd - d.x * d.x, -d.x * d.y, -d.x * d.z} * mass,
             Vec3{-d.y * d.x, dd - d.y * d.y, -d.y * d.z} * mass,
             Vec3{-d.z * d.x, -d.z * d.y, dd - d.z * d.z} * mass}};
}

// The floor lets a flat box still carry mass; with a volume of zero and no other box on the body,
// sharing out the mass would divide zero by zero.
float solidVolume(const Obb& box) { return std::max(box.volume(), 1e-6f); }

// Finds the inertia about the box's own axes, then turns it into world axes; the columns of `axes`
// are the box's axes. Mass 12 and sizes 1, 2, 3 give 13, 10 and 5 before the turn.
Mat3 boxInertia(const Obb& box, float mass) {
    const Vec3 s = box.half * 2;
    const Vec3 local =
        Vec3{s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y} * (mass / 12);
    const Mat3 axes = Mat3{{box.axis[0], box.axis[1], box.axis[2]}}.transposed();
    return axes * Mat3::diagonal(local) * axes.transposed();
}

bool hasNaN(Vec3 v) { return v.x != v.x || v.y != v.y || v.z != v.z; }

enum class EventKind { Enter, Stay, Exit };

// Packs the first id into the high half, so sorting keys sorts by first id, then second. Callers
// pass the lower id first, which gives a pair one key: ids 1 and 2 give 0x100000002.
uint64_t pairKey(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }
int keyFirst(uint64_t k) { return static_cast<int>(k >> 32); }
int keySecond(uint64_t k) { return static_cast<int>(k & 0xFFFFFFFFu); }

}  // namespace

struct PhysicsWorld::State {
    struct Proxy {
        Collider* collider = nullptr;
        int body = -1;  // slot of its body in this step, -1 for static
        Obb box;
        Aabb bounds;      // grown by how far it may travel in this step
        float reach = 0;  // that growth
        int pairs = 0;
        bool trigger = false;
        // What the box was made from: most colliders are static and never move. While the
        // object's transform keeps its version, its pose is the one kept here.
        Pose pose;
        uint64_t version = 0;
        Vec3 center, size;
        bool placed = false;
        Rigidbody* owner = nullptr;  // its attached body, while `bodyKnown`
        bool bodyKnown = false;
        // The collider's object's transform, and the collider as a box when it is one: most
        // colliders are looked at only to see that they are where they were.
        const Transform* transform = nullptr;
        const BoxCollider* boxCollider = nullptr;
        Vec3 sizeNow() const { return boxCollider ? boxCollider->size : collider->boxSize(); }
    };
    // What the walk over the colliders needs to see that a static box is where it was, packed
    // close together: most colliders are static and never move, and every step looks at each.
    // Armed only while the collider's body is known to be none and its centre and size hold no
    // NaN; then the collider moves only when its transform's version, its centre or its size
    // does, all kept here as its proxy has them.
    struct Still {
        bool armed = false;
        bool empty = false;  // a free proxy, until it is taken again
        bool trigger = false;
        const Transform* transform = nullptr;
        const BoxCollider* box = nullptr;
        uint64_t version = 0;
        Vec3 center, size;
    };
    // Which body a collider belongs to changes only when a body enters or leaves the world or
    // an object is made, taken out or re-parented: until then the walk up to find it is kept.
    struct Shape {
        uint64_t bodyChanges = 0, switches = 0;
        // Change counts belong to a scene, so its address is compared too: a different scene with
        // an equal count must not pass for an unchanged one.
        const Scene* scenes[2] = {nullptr, nullptr};
        uint64_t changes[2] = {0, 0};
        bool operator==(const Shape&) const = default;
    };
    struct Pair {
        Handle<Collider> a, b;
        bool trigger = false;
        bool announced = false;  // its enter went out; only then may an exit follow
        // The last step that saw the overlap; report ends the pairs where this is not the current
        // step.
        uint64_t step = 0;
        Vec3 relativeVelocity;
    };
    // Listed only when the boxes really overlap. Boxes merely near enough for the solver are left
    // out and so cause no event.
    struct Overlap {
        int a, b;  // proxies, a < b
        bool trigger;
        int manifold;           // -1 for triggers
        Vec3 relativeVelocity;  // a's minus b's
    };
    // Owns a copy of the manifold and handles to the colliders, so it can still be told after its
    // pair is erased or the step's scratch is reused.
    struct Event {
        uint64_t key;
        EventKind kind;
        bool trigger;
        Handle<Collider> a, b;
        Manifold manifold;
        Vec3 relativeVelocity;
    };

    Runtime* rt = nullptr;
    std::vector<Proxy> proxies;
    std::vector<int> freeProxies;
    std::vector<Still> stills;  // by proxy
    std::vector<Rigidbody*> bodies;
    // Columns of about a car's length (17): a car at speed changes them about half as often as
    // with half the side, and each change touches a quarter of the columns.
    SpatialGrid grid{16};
    std::unordered_map<uint64_t, Pair> pairs;
    uint64_t stepNo = 0;
    uint64_t bodyChanges = 0;
    Shape shape;
    std::vector<Event> events;
    bool dispatching = false;

    // Scratch of one step.
    std::vector<int> moving;               // proxies with a body
    std::vector<int> toPlace;              // proxies whose box moved, in order
    std::vector<Pose> poses;               // of the bodies
    std::vector<SolverBody> solverBodies;  // the bodies, then one for everything static
    // By body, the rotation its last box in this step had and the axes it gave: the colliders
    // on a body's children mostly turn with it, to the bit, and need not turn the axes again.
    struct Turn {
        uint64_t step = 0;
        Quat rotation;
        Axes axes;
    };
    std::vector<Turn> turns;
    std::vector<Manifold> manifolds;
    std::vector<Overlap> overlaps;
    std::vector<std::pair<int, int>> solverPairs;  // solver bodies, by manifold index
    std::vector<int> solverManifolds;
    std::vector<float> volumes;  // of each body's solid colliders
    std::vector<Vec3> centroids;
    std::vector<Mat3> inertias;
    std::vector<SolverContact> contacts;

    int staticBody() const { return static_cast<int>(bodies.size()); }
    // Sends -1 to the extra solver body at the end, so code reading velocities or building
    // contacts needs no special case for static colliders.
    int solverIndex(int body) const { return body >= 0 ? body : staticBody(); }
    bool dynamic(int body) const { return body >= 0 && bodies[body]->isDynamic(); }

    void prepareBodies(float dt);
    void sampleKinematic(Rigidbody& b, const Pose& pose, float dt);
    void updateColliders();
    void updateCollider(int id, bool sameShape);
    void arm(int id);
    void massProperties();
    void setInverseMass(size_t body);
    static bool turnsByHits(const Rigidbody& b);  // needs an inertia
    void applyForces(float dt, Vec3 gravity);
    void placeColliders(float dt);
    void findOverlaps();
    void consider(int p, int q);
    void solve(float dt, const PhysicsWorld& w);
    void integrate(float dt);
    static Vec3 movedPosition(const Rigidbody& b, const SolverBody& sb, const Pose& pose, Quat q,
                              float dt);
    void report();
    void endPair(uint64_t key);
    void endPairsOf(int proxy);
    void flush();
    void deliver(const Event& e);
    void tell(Collider& self, Collider& other, const Event& e, bool selfIsFirst);
};

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Runtime& rt) {
    PhysicsWorld& w = rt.global<PhysicsWorld>();
    if (!w.s_->rt) w.attach(rt);
    return w;
}

// The hook captures a bare `this`, so the world has to stay at its address for as long as the
// runtime may call the hook.
void PhysicsWorld::attach(Runtime& rt) {
    s_->rt = &rt;
    rt.physicsStep = [this](float dt) { step(dt); };
}

size_t PhysicsWorld::colliderCount() const { return s_->proxies.size() - s_->freeProxies.size(); }
size_t PhysicsWorld::bodyCount() const { return s_->bodies.size(); }
size_t PhysicsWorld::pairCount() const { return s_->pairs.size(); }
uint64_t PhysicsWorld::stepCount() const { return s_->stepNo; }

void PhysicsWorld::add(Collider& c) {
    if (c.proxy_ >= 0) return;
    int id = static_cast<int>(s_->proxies.size());
    if (!s_->freeProxies.empty()) {
        id = s_->freeProxies.back();
        s_->freeProxies.pop_back();
    } else {
        s_->proxies.emplace_back();
    }
    State::Proxy& p = s_->proxies[id];
    p = {};
    if (static_cast<size_t>(id) < s_->stills.size()) s_->stills[id] = {};
    p.collider = &c;
    p.transform = &c.object().transform();
    if (&c.schema() == &BoxCollider::staticSchema()) p.boxCollider = static_cast<BoxCollider*>(&c);
    p.trigger = c.isTrigger;
    p.version = c.object().transform().version();
    p.pose = worldPose(c.object());
    p.box = boxOf(c, p.pose, c.boxSize());
    p.bounds = p.box.bounds();
    c.proxy_ = id;
    s_->grid.place(id, p.bounds);
}

void PhysicsWorld::remove(Collider& c) {
    const int id = c.proxy_;
    if (id < 0) return;
    s_->endPairsOf(id);
    s_->grid.remove(id);
    s_->proxies[id] = {};
    if (static_cast<size_t>(id) < s_->stills.size()) s_->stills[id] = {};
    s_->freeProxies.push_back(id);
    c.proxy_ = -1;
    s_->flush();
}

void PhysicsWorld::add(Rigidbody& b) {
    if (b.slot_ >= 0) return;
    b.slot_ = static_cast<int>(s_->bodies.size());
    // A body that comes back must not have its speed measured from where it was before it left.
    b.sampled_ = false;
    s_->bodies.push_back(&b);
    ++s_->bodyChanges;
}

// Fills the gap with the last body: removing slot 0 of three moves the body in slot 2 to slot 0.
void PhysicsWorld::remove(Rigidbody& b) {
    const int slot = b.slot_;
    if (slot < 0) return;
    Rigidbody* last = s_->bodies.back();
    s_->bodies[slot] = last;
    last->slot_ = slot;
    s_->bodies.pop_back();
    // Has to follow the update of last->slot_, since b may itself be the last body.
    b.slot_ = -1;
    // Makes updateColliders look up the owners again, which it would otherwise keep as pointers to
    // a removed body.
    ++s_->bodyChanges;
}

void PhysicsWorld::step(float dt) {
    // Returns before stepNo advances, so an empty step ends no pair.
    if (dt <= 0) return;
    State& s = *s_;
    ++s.stepNo;
    s.prepareBodies(dt);
    s.updateColliders();
    s.massProperties();
    s.applyForces(dt, gravity);
    s.placeColliders(dt);
    s.findOverlaps();
    s.solve(dt, *this);
    s.integrate(dt);
    s.report();
    s.flush();
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) const {
    const Vec3 dir = direction.normalized();
    // A usable direction has length 1 by now; one much shorter had none to begin with, and `hit`
    // stays untouched.
    if (dir.length() < 0.5f) return false;
    bool found = false;
    for (const State::Proxy& p : s_->proxies) {
        if (!p.collider || (p.trigger && !hitTriggers)) continue;
        float d = 0;
        Vec3 n;
        // The best distance so far becomes the limit, so a later box is accepted only if it is no
        // farther. On a tie the later proxy wins.
        if (!rayBox(origin, dir, found ? hit.distance : maxDistance, p.box, d, n)) continue;
        hit = {p.collider, origin + dir * d, n, d};
        found = true;
    }
    return found;
}

// ---------------------------------------------------------------- one step

void PhysicsWorld::State::prepareBodies(float dt) {
    const size_t n = bodies.size();
    poses.resize(n);
    turns.resize(n);
    solverBodies.assign(n + 1, SolverBody{});
    for (size_t i = 0; i < n; ++i) {
        Rigidbody& b = *bodies[i];
        poses[i] = worldPose(b.object());
        SolverBody& sb = solverBodies[i];
        sb.centerOfMass = poses[i].position;
        if (b.isKinematic) {
            sampleKinematic(b, poses[i], dt);
            sb.velocity = b.velocity;
            sb.angularVelocity = b.angularVelocity;
        } else {
            b.sampled_ = false;
        }
    }
}

// The game moves a kinematic body at most once a frame, usually; a second step in the same
// frame that finds it where it was keeps the speed measured for that move.
void PhysicsWorld::State::sampleKinematic(Rigidbody& b, const Pose& pose, float dt) {
    const uint64_t frame = rt->time.frameCount();
    // Added before the early return, so time skipped there still counts. If a second 0.02 s step
    // in a frame finds no move and the next frame's step finds one of 0.1, the speed is 0.1 / 0.04
    // = 2.5.
    b.sinceSample_ += dt;
    const bool moved =
        !(pose.position == b.sampledPosition_) || !(pose.rotation == b.sampledRotation_);
    // In a new frame a body that stayed put gets past this line, and its speed is measured as
    // zero.
    if (b.sampled_ && frame == b.sampleFrame_ && !moved) return;
    if (b.sampled_) {
        b.velocity = (pose.position - b.sampledPosition_) / b.sinceSample_;
        b.angularVelocity =
            angularVelocityBetween(b.sampledRotation_, pose.rotation, b.sinceSample_);
    } else {
        b.velocity = {};
        b.angularVelocity = {};
    }
    b.sampled_ = true;
    b.sampledPosition_ = pose.position;
    b.sampledRotation_ = pose.rotation;
    b.sinceSample_ = 0;
    b.sampleFrame_ = frame;
}

void PhysicsWorld::State::updateColliders() {
    moving.clear();
    toPlace.clear();
    const Shape now{bodyChanges,
                    rt->sceneSwitches(),
                    {&rt->scene(), &rt->persistentScene()},
                    {rt->scene().changes(), rt->persistentScene().changes()}};
    const bool sameShape = now == shape;
    shape = now;
    const size_t n = proxies.size();
    stills.resize(n);
    for (size_t id = 0; id < n; ++id) {
        Still& w = stills[id];
        if (w.empty) continue;
        const bool still = sameShape && w.armed && w.transform->version() == w.version &&
                           sameBits(w.box->center, w.center) && sameBits(w.box->size, w.size);
        if (!still) {
            updateCollider(static_cast<int>(id), sameShape);
            continue;
        }
        if (w.box->isTrigger != w.trigger) proxies[id].trigger = w.trigger = w.box->isTrigger;
    }
}

void PhysicsWorld::State::updateCollider(int id, bool sameShape) {
    stills[id].armed = false;
    Proxy& p = proxies[id];
    if (!p.collider) {
        stills[id].empty = true;
        return;
    }
    const Collider& c = *p.collider;
    if (!sameShape || !p.bodyKnown) {
        p.owner = c.attachedRigidbody();
        p.bodyKnown = true;
    }
    const Rigidbody* body = p.owner;
    p.trigger = c.isTrigger;
    const Transform& t = *p.transform;
    const bool still = !body && p.body < 0 && p.placed && t.version() == p.version &&
                       c.center == p.center && p.sizeNow() == p.size;
    if (still) return arm(id);
    const int slot = body ? body->slot_ : -1;
    const bool onBody = body && &body->object() == &c.object();
    const Pose pose = onBody ? poses[slot] : worldPose(c.object());
    const Vec3 size = p.sizeNow();
    p.version = t.version();
    const bool moved = !p.placed || slot >= 0 || p.body >= 0 || !(pose == p.pose) ||
                       !(c.center == p.center) || !(size == p.size);
    p.body = slot;
    if (body) moving.push_back(id);
    if (moved) {
        toPlace.push_back(id);
        p.pose = pose;
        p.center = c.center;
        p.size = size;
        if (slot >= 0) {
            Turn& turn = turns[static_cast<size_t>(slot)];
            if (turn.step != stepNo || !sameBits(turn.rotation, pose.rotation))
                turn = {stepNo, pose.rotation, turnedAxes(pose.rotation)};
            p.box = boxOf(c, pose, size, turn.axes);
        } else {
            p.box = boxOf(c, pose, size);
        }
    }
    // Placed by now, or in this step's placing.
    if (!body) arm(id);
}

void PhysicsWorld::State::arm(int id) {
    const Proxy& p = proxies[id];
    if (!p.boxCollider || hasNaN(p.center) || hasNaN(p.size)) return;
    stills[id] = {true, false, p.trigger, p.transform, p.boxCollider, p.version, p.center, p.size};
}

// Mass spreads over a body's solid colliders by volume; a body without any is a unit cube
// at its origin.
void PhysicsWorld::State::massProperties() {
    const size_t n = bodies.size();
    volumes.assign(n, 0);
    centroids.assign(n, Vec3{});
    inertias.assign(n, Mat3::zero());
    for (const int id : moving) {
        const Proxy& p = proxies[id];
        if (p.trigger) continue;
        volumes[p.body] += solidVolume(p.box);
        centroids[p.body] += p.box.center * solidVolume(p.box);
    }
    for (size_t i = 0; i < n; ++i)
        if (volumes[i] > 0) solverBodies[i].centerOfMass = centroids[i] / volumes[i];
    // Only a dynamic body free to turn turns by what hits it: the others need no inertia.
    for (const int id : moving) {
        const Proxy& p = proxies[id];
        if (p.trigger || !turnsByHits(*bodies[p.body])) continue;
        const float m = bodies[p.body]->mass * solidVolume(p.box) / volumes[p.body];
        const Vec3 d = p.box.center - solverBodies[p.body].centerOfMass;
        inertias[p.body] = inertias[p.body] + boxInertia(p.box, m) + offCentre(d, m);
    }
    for (size_t i = 0; i < n; ++i)
        if (bodies[i]->isDynamic()) setInverseMass(i);
}

bool PhysicsWorld::State::turnsByHits(const Rigidbody& b) {
    return b.isDynamic() && !b.frozen(kFreezeRotation);
}

void PhysicsWorld::State::setInverseMass(size_t i) {
    const Rigidbody& b = *bodies[i];
    const float mass = std::max(b.mass, 1e-6f);
    if (volumes[i] <= 0) inertias[i] = Mat3::diagonal(Vec3{1, 1, 1} * (mass / 6));
    const Mat3 freeRot = Mat3::diagonal(
        freeAxes(b.constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    SolverBody& sb = solverBodies[i];
    sb.inverseMass =
        freeAxes(b.constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ) / mass;
    // Frozen about every axis, the products with the frozen axes' zeros give +0 throughout for
    // any inertia whose inverse has a positive diagonal, which is what a body's boxes make:
    // there is none to work out.
    sb.inverseInertia =
        turnsByHits(b) ? freeRot * inertias[i].inverse() * freeRot : Mat3::zero();
}

void PhysicsWorld::State::applyForces(float dt, Vec3 gravity) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& b = *bodies[i];
        SolverBody& sb = solverBodies[i];
        if (b.isDynamic()) {
            const Mat3& invI = sb.inverseInertia;
            const Vec3 g = b.useGravity ? gravity : Vec3{};
            // Accelerations and gravity are spread over dt; pending velocity changes apply whole,
            // whatever the step's length.
            Vec3 v = b.velocity + (b.pendingAcceleration_ + g) * dt + b.pendingVelocity_;
            Vec3 w = b.angularVelocity +
                     (invI * b.pendingTorque_ + b.pendingAngularAcceleration_) * dt +
                     invI * b.pendingAngularImpulse_ + b.pendingAngularVelocity_;
            // Dividing slows but cannot reverse motion: drag 100 at 0.02 s leaves a third of the
            // speed, where multiplying by 1 - drag * dt would turn it round.
            v = v / (1 + std::max(b.drag, 0.0f) * dt);
            w = w / (1 + std::max(b.angularDrag, 0.0f) * dt);
            if (w.length() > kMaxAngularSpeed) w = w.normalized() * kMaxAngularSpeed;
            // A zero inverse mass does not stop speed the body already has or gains from gravity,
            // so frozen axes are cleared here as well.
            sb.velocity = scale(
                v, freeAxes(b.constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
            sb.angularVelocity = scale(
                w, freeAxes(b.constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
        }
        // Cleared for kinematic bodies too, or pushes would pile up and all act at once when the
        // body becomes dynamic.
        b.pendingAcceleration_ = b.pendingVelocity_ = {};
        b.pendingTorque_ = b.pendingAngularAcceleration_ = {};
        b.pendingAngularImpulse_ = b.pendingAngularVelocity_ = {};
    }
}

void PhysicsWorld::State::placeColliders(float dt) {
    for (const int id : toPlace) {
        Proxy& p = proxies[static_cast<size_t>(id)];
        p.placed = true;
        p.reach = 0;
        if (p.body >= 0) {
            const SolverBody& sb = solverBodies[p.body];
            const float arm = distance(p.box.center, sb.centerOfMass) + p.box.half.length();
            p.reach = (sb.velocity.length() + sb.angularVelocity.length() * arm) * dt;
        }
        p.bounds = p.box.bounds().grown(p.reach);
        grid.place(id, p.bounds);
    }
}

void PhysicsWorld::State::findOverlaps() {
    manifolds.clear();
    overlaps.clear();
    solverPairs.clear();
    solverManifolds.clear();
    // Each moving proxy was placed in this step with the bounds it looks around.
    for (const int id : moving)
        grid.queryPlaced(id, [this, id](int other) { consider(id, other); });
}

void PhysicsWorld::State::consider(int p, int q) {
    const Proxy& first = proxies[p];
    const Proxy& second = proxies[q];
    // Pairs of two bodies come up from both sides; take them from the lower proxy only.
    if (second.body >= 0 && (second.body == first.body || q < p)) return;
    if (!first.bounds.overlaps(second.bounds)) return;
    const int lo = std::min(p, q), hi = std::max(p, q);
    const Proxy& a = proxies[lo];
    const Proxy& b = proxies[hi];
    const Vec3 rel =
        solverBodies[solverIndex(a.body)].velocity - solverBodies[solverIndex(b.body)].velocity;
    if (a.trigger || b.trigger) {
        if (boxesOverlap(a.box, b.box)) overlaps.push_back({lo, hi, true, -1, rel});
        return;
    }
    const bool solved = dynamic(a.body) || dynamic(b.body);
    const float margin = solved ? a.reach + b.reach + kSpeculativeExtra : 0;
    Manifold m;
    if (!collideBoxes(a.box, b.box, margin, m)) return;
    const bool touching = m.separation < 0;
    if (!touching && !solved) return;
    const int index = static_cast<int>(manifolds.size());
    manifolds.push_back(m);
    if (touching) overlaps.push_back({lo, hi, false, index, rel});
    if (solved) {
        solverPairs.push_back({solverIndex(a.body), solverIndex(b.body)});
        solverManifolds.push_back(index);
    }
}

void PhysicsWorld::State::solve(float dt, const PhysicsWorld& w) {
    contacts.clear();
    for (size_t i = 0; i < solverPairs.size(); ++i)
        contacts.push_back({solverPairs[i].first, solverPairs[i].second,
                            &manifolds[static_cast<size_t>(solverManifolds[i])], w.friction,
                            w.bounciness});
    SolverSettings settings;
    settings.iterations = std::max(w.solverIterations, 1);
    solveContacts(solverBodies, contacts, dt, settings);
}

void PhysicsWorld::State::integrate(float dt) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& b = *bodies[i];
        if (!b.isDynamic()) continue;
        const SolverBody& sb = solverBodies[i];
        const Pose& pose = poses[i];
        b.velocity = sb.velocity;
        b.angularVelocity = sb.angularVelocity;
        const Quat q = b.angularVelocity == Vec3{}
                           ? pose.rotation
                           : integrateRotation(pose.rotation, b.angularVelocity, dt);
        Transform& t = b.transform();
        // Frozen along every axis, it stays where it was, whatever it would have travelled: its
        // place is left alone, not set again through its parent's pose.
        if (!b.frozen(kFreezePosition)) t.setPosition(movedPosition(b, sb, pose, q, dt));
        if (!(q == pose.rotation)) t.setRotation(q);
    }
}

Vec3 PhysicsWorld::State::movedPosition(const Rigidbody& b, const SolverBody& sb,
                                        const Pose& pose, Quat q, float dt) {
    // The body turns about its centre of mass, which need not be its origin.
    const Vec3 com = sb.centerOfMass + b.velocity * dt;
    Vec3 position = com + q * (pose.rotation.inverse() * (pose.position - sb.centerOfMass));
    if (b.constraints & kFreezePositionX) position.x = pose.position.x;
    if (b.constraints & kFreezePositionY) position.y = pose.position.y;
    if (b.constraints & kFreezePositionZ) position.z = pose.position.z;
    return position;
}

// ---------------------------------------------------------------- events

void PhysicsWorld::State::report() {
    // In the order of the colliders' places, not of the grid's cells: the same scene gives
    // the same order of events, however it is spread out.
    std::sort(overlaps.begin(), overlaps.end(), [](const Overlap& x, const Overlap& y) {
        return pairKey(x.a, x.b) < pairKey(y.a, y.b);
    });
    // Held back until the ended pairs are queued, so a step's exits are told before its enters and
    // stays.
    std::vector<Event> ongoing;
    for (const Overlap& o : overlaps) {
        const uint64_t key = pairKey(o.a, o.b);
        // A key found here cannot stem from an earlier collider with the same id: remove ends its
        // pairs before freeing the id.
        auto it = pairs.find(key);
        if (it != pairs.end() && it->second.trigger != o.trigger) {
            endPair(key);  // a collider became or stopped being a trigger
            // endPair erased the entry `it` pointed to. Treating the pair as new makes an enter
            // follow the exit.
            it = pairs.end();
        }
        Event e{key, EventKind::Stay, o.trigger, {}, {}, {}, o.relativeVelocity};
        if (o.manifold >= 0) e.manifold = manifolds[static_cast<size_t>(o.manifold)];
        if (it == pairs.end()) {
            Pair p{Handle<Collider>(proxies[o.a].collider),
                   Handle<Collider>(proxies[o.b].collider),
                   o.trigger,
                   false,
                   stepNo,
                   o.relativeVelocity};
            it = pairs.emplace(key, p).first;
            ++proxies[o.a].pairs;
            ++proxies[o.b].pairs;
            e.kind = EventKind::Enter;
        }
        it->second.step = stepNo;
        it->second.relativeVelocity = o.relativeVelocity;
        e.a = it->second.a;
        e.b = it->second.b;
        ongoing.push_back(e);
    }
    // endPair erases from the map, so keys are collected first; sorting removes the map's
    // arbitrary order.
    std::vector<uint64_t> ended;
    for (const auto& [key, p] : pairs)
        if (p.step != stepNo) ended.push_back(key);
    std::sort(ended.begin(), ended.end());
    for (const uint64_t key : ended) endPair(key);
    events.insert(events.end(), ongoing.begin(), ongoing.end());
}

void PhysicsWorld::State::endPair(uint64_t key) {
    const auto it = pairs.find(key);
    if (it == pairs.end()) return;
    const Pair& p = it->second;
    --proxies[keyFirst(key)].pairs;
    --proxies[keySecond(key)].pairs;
    // If the enter was still waiting in the queue, no listener knows of the pair and an exit would
    // make no sense.
    if (p.announced)
        events.push_back({key, EventKind::Exit, p.trigger, p.a, p.b, {}, p.relativeVelocity});
    // Comes last, as `p` refers into this entry.
    pairs.erase(it);
}

void PhysicsWorld::State::endPairsOf(int proxy) {
    if (proxies[proxy].pairs == 0) return;
    std::vector<uint64_t> keys;
    for (const auto& entry : pairs)
        if (keyFirst(entry.first) == proxy || keySecond(entry.first) == proxy)
            keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    for (const uint64_t key : keys) endPair(key);
}

// Handlers may end pairs, add colliders or end more pairs; what they cause joins the queue that
// is being delivered, so nothing is told out of order and nothing twice.
void PhysicsWorld::State::flush() {
    // A handler that removes a collider lands here again; the outer loop will reach what it
    // queued.
    if (dispatching) return;
    dispatching = true;
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied because a handler may append to `events` and move its storage.
        const Event e = events[i];
        deliver(e);
    }
    events.clear();
    dispatching = false;
}

void PhysicsWorld::State::deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    if (e.kind != EventKind::Exit) {
        // The pair may have ended since this was queued; then it is not news any more.
        const auto it = pairs.find(e.key);
        // The handles are compared as well as the key, since freed ids may by now belong to a new
        // pair with the same key.
        if (it == pairs.end() || it->second.a.get() != a || it->second.b.get() != b) return;
        // Set before the handlers run, so an enter handler that ends the pair still causes an
        // exit.
        if (e.kind == EventKind::Enter) it->second.announced = true;
    }
    tell(*a, *b, e, true);
    tell(*b, *a, e, false);
}

namespace {

template <class F>
void forEachListener(GameObject& o, F&& f) {
    // Handlers may add components: index, and leave the new ones for the next event.
    const size_t n = o.components().size();
    // The live size is checked too, because a handler may take components away.
    for (size_t i = 0; i < n && i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.isActiveAndEnabled()) f(c);
    }
}

// Describes the contact from the receiver's side, with the normal pointing at it. If the first box
// rests on the second, the manifold's normal points down; the first is given up and the second
// down.
Collision collisionFor(Collider& other, const Manifold& m, Vec3 relativeVelocity, bool selfIsFirst,
                       bool withPoints) {
    Collision c;
    c.collider = &other;
    c.gameObject = &other.object();
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = selfIsFirst ? relativeVelocity : -relativeVelocity;
    // An exit has no points: its event was queued with an empty manifold.
    if (!withPoints) return c;
    // The manifold's normal points from the first collider to the second.
    const Vec3 normal = selfIsFirst ? -m.normal : m.normal;
    for (int k = 0; k < m.count; ++k)
        c.contacts[static_cast<size_t>(k)] = {m.points[k].position, normal, m.points[k].separation};
    c.contactCount = m.count;
    return c;
}

}  // namespace

// The body's object is added only when it differs from the collider's own, so no component hears
// the same event twice from one side.
void PhysicsWorld::State::tell(Collider& self, Collider& other, const Event& e, bool selfIsFirst) {
    GameObject* listeners[2] = {&self.object(), nullptr};
    if (const Rigidbody* body = self.attachedRigidbody(); body && &body->object() != listeners[0])
        listeners[1] = &body->object();
    const Collision collision = e.trigger ? Collision{}
                                          : collisionFor(other, e.manifold, e.relativeVelocity,
                                                         selfIsFirst, e.kind != EventKind::Exit);
    for (GameObject* o : listeners) {
        if (!o) continue;
        forEachListener(*o, [&](Component& c) {
            if (e.trigger) {
                if (e.kind == EventKind::Enter)
                    c.onTriggerEnter(other);
                else if (e.kind == EventKind::Stay)
                    c.onTriggerStay(other);
                else
                    c.onTriggerExit(other);
            } else {
                if (e.kind == EventKind::Enter)
                    c.onContact(collision);
                else if (e.kind == EventKind::Stay)
                    c.whileInContact(collision);
                else
                    c.onContactExit(collision);
            }
        });
    }
}

}  // namespace qv
