/*
 * Builds small scenes in a Runtime, steps them a frame at a time and checks what a game would
 * notice: the events its components hear, where bodies end up, what rays hit. A Listener on an
 * object turns its callbacks into a list of strings, which the tests compare by count, by last
 * entry or as a whole. Tests that share one scene use the fixture's runtime and its helpers; table
 * tests build a fresh local Runtime per case, so that no pair or resting state carries over.
 * Scenes are set up first and stepped after, because pairs, contacts and motion come out of a
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/runtime.hpp"

namespace qv {
namespace {

constexpr double kStep = 0.02;  // one frame of this length is exactly one physics step

// Writes down every physics event its object hears, and can react to one.
class Listener : public ComponentOf<Listener> {
public:
    static constexpr std::string_view kTypeName = "Listener";
    static void describe(SchemaBuilder<Listener>&) {}

    std::vector<std::string> heard;   // "trigger-enter Pickup", "contact-stay Ground", ...
    std::vector<Collision> contacts;  // the onContact calls, as they came
    std::function<void(GameObject& other)> onEnter;  // for triggers and contacts alike
    // Not owned. The vector belongs to the test and must live as long as events may still reach
    // this listener.
    std::vector<std::string>* alsoTo = nullptr;      // a log that outlives this listener

    void onTriggerEnter(Collider& c) override { enter("trigger-enter", c.object()); }
    void onTriggerStay(Collider& c) override { note("trigger-stay", c.object()); }
    void onTriggerExit(Collider& c) override { note("trigger-exit", c.object()); }
    // The collision is copied before the reaction runs, since onEnter may destroy the object it
    // speaks of. Stays and exits are not kept here, so the size of contacts is the number of
    // contact enters alone.
    void onContact(const Collision& c) override {
        contacts.push_back(c);
        enter("contact-enter", *c.gameObject);
    }
    void whileInContact(const Collision& c) override { note("contact-stay", *c.gameObject); }
    void onContactExit(const Collision& c) override { note("contact-exit", *c.gameObject); }

    // Compares whole strings, event and name together. Objects sharing a name are counted as one:
    // three pickups entered once apiece give 3 for "trigger-enter Pickup".
    size_t count(const std::string& what) const {
        return static_cast<size_t>(std::count(heard.begin(), heard.end(), what));
    }

private:
    // Takes the other object's name at the time of the event and keeps it as text, so the log can
    // still be read after that object is destroyed.
    void note(const char* what, const GameObject& other) {
        heard.push_back(std::string(what) + " " + other.name);
        if (alsoTo) alsoTo->push_back(heard.back());
    }
    // Writes the event down before reacting to it. A reaction may set off further events at once,
    // and those must land behind this one in the list for the order to mean anything.
    void enter(const char* what, GameObject& other) {
        note(what, other);
        if (onEnter) onEnter(other);
    }
};

// What moves an object: None leaves a collider without a body, which the world takes as static;
// Kinematic is placed by the test; Dynamic is moved by the solver.
enum class Body { None, Kinematic, Dynamic };

// Gtest makes a new fixture for each test, so rt starts out empty every time and is torn down with
// whatever the test left in it.
class Physics : public ::testing::Test {
protected:
    Runtime rt;

    // The position is local to the parent, and size is the full length of the sides. A box of
    // height 1 at y = -0.5 therefore has its top at 0, which is how the grounds and roads here are
    // laid.
    GameObject& box(std::string name, Vec3 position, Vec3 size = {1, 1, 1},
                    GameObject* parent = nullptr) {
        GameObject& o = rt.createObject(std::move(name), parent);
        o.transform().setLocalPosition(position);
        o.add<BoxCollider>().size = size;
        return o;
    }
    // Returns null for Body::None, so the callers that dereference the result must ask for one of
    // the other two kinds.
    Rigidbody* body(GameObject& o, Body kind, bool gravity = true) {
        if (kind == Body::None) return nullptr;
        Rigidbody& b = o.add<Rigidbody>();
        b.isKinematic = kind == Body::Kinematic;
        b.useGravity = gravity;
        return &b;
    }
    Listener& listen(GameObject& o) { return o.add<Listener>(); }
    // At a time scale of 1 this is also the number of physics steps taken; at 0 the frames pass
    // without a step.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) rt.frame(kStep);
    }
    PhysicsWorld& world() { return PhysicsWorld::of(rt); }
};

// The tolerance holds for each component by itself, not for the distance between the two points.
// The checks are not fatal, so one call can report up to three differences.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Unrolls runs into the flat list a Listener would hold: {"a", 1}, {"b", 2} becomes a, b, b. A
// negative count would turn into a huge size_t, so counts must be zero or more.
std::vector<std::string> sequence(std::initializer_list<std::pair<std::string, int>> runs) {
    std::vector<std::string> out;
    for (const auto& [what, n] : runs) out.insert(out.end(), static_cast<size_t>(n), what);
    return out;
}

// ---------------------------------------------------------------- events

// The player car is a kinematic body moved by the game; its collider sits on a child.
TEST_F(Physics, KinematicCarDrivenThroughATriggerHearsEnterStaysExitOnEveryListener) {
    // The car itself has a body and no collider, so whatever its listener hears has come to it
    // through the hull. The pickup, for its part, is told of the collider's object, "Hull", and
    // not of the car.
    GameObject& car = rt.createObject("Car");
    body(car, Body::Kinematic);
    Listener& carHears = listen(car);
    GameObject& hull = box("Hull", {}, {1, 1, 2}, &car);
    Listener& hullHears = listen(hull);
    GameObject& pickup = box("Pickup", {0, 0, 5});
    pickup.get<BoxCollider>()->isTrigger = true;
    Listener& pickupHears = listen(pickup);

    // Overlapping while the car's centre is within (3.5, 6.5): six frames of these.
    for (int i = 0; i < 20; ++i) {
        // The hull reaches 1 along z and the pickup 0.5, so they overlap while the centres are
        // less than 1.5 apart. Frame 7 puts the car at 3.75 (enter), frame 12 at 6.25 (the fifth
        // stay), frame 13 at 6.75 (exit). The offset of 0.25 keeps the car off the exact limits
        // 3.5 and 6.5, where rounding would decide.
        car.transform().setLocalPosition({0, 0, 0.25f + 0.5f * static_cast<float>(i)});
        rt.frame(kStep);
    }

    const auto seen = sequence(
        {{"trigger-enter Pickup", 1}, {"trigger-stay Pickup", 5}, {"trigger-exit Pickup", 1}});
    EXPECT_EQ(hullHears.heard, seen);
    EXPECT_EQ(carHears.heard, seen);
    EXPECT_EQ(
        pickupHears.heard,
        sequence({{"trigger-enter Hull", 1}, {"trigger-stay Hull", 5}, {"trigger-exit Hull", 1}}));
}

// Which body a collider belongs to is looked up again whenever that can have changed.
TEST_F(Physics, AColliderMovedToAnotherBodyOrLeftWithoutOneIsTakenAsSuchFromTheNextStep) {
    GameObject& first = rt.createObject("First");
    body(first, Body::Kinematic);
    GameObject& second = box("Second", {});
    Rigidbody* secondBody = body(second, Body::Kinematic);
    GameObject& hull = box("Hull", {}, {1, 1, 1}, &first);
    Listener& hullHears = listen(hull);
    GameObject& pickup = box("Pickup", {});
    pickup.get<BoxCollider>()->isTrigger = true;
    // The first step gives the enters and the second gives one stay per pair, which the counts
    // further down build on.
    run(2);
    EXPECT_EQ(hullHears.count("contact-enter Second"), 1u);
    EXPECT_EQ(hullHears.count("trigger-enter Pickup"), 1u);

    hull.setParent(&second);  // two colliders of one body now: no pair
    run(2);
    EXPECT_EQ(hullHears.count("contact-exit Second"), 1u);
    EXPECT_EQ(hullHears.count("contact-stay Second"), 1u);  // the one step before the move
    // The pair with the pickup outlives the change of body: one stay in the second step, then one
    // in each of the two steps after the move. Had the pair been dropped and made anew, there
    // would be an exit and a second enter instead.
    EXPECT_EQ(hullHears.count("trigger-stay Pickup"), 3u);

    secondBody->setEnabled(false);  // every collider static: no pairs at all
    run(2);
    EXPECT_EQ(hullHears.count("trigger-exit Pickup"), 1u);
    EXPECT_EQ(world().pairCount(), 0u);

    secondBody->setEnabled(true);
    run(1);
    EXPECT_EQ(hullHears.count("trigger-enter Pickup"), 2u);
    // Still the single enter from the start. With its body back, the hull belongs to Second again,
    // so it pairs with the pickup but not with Second's own box.
    EXPECT_EQ(hullHears.count("contact-enter Second"), 1u);
}

// Most colliders never move, and the world keeps their boxes from one step to the next: one
// that the game moves after all, through any of the ways a box can move, is found where it now
// is from the next step on.
TEST_F(Physics, AStaticColliderMovedAfterItWasPlacedIsFoundWhereItNowIs) {
    struct Case {
        const char* what;
        std::function<void(GameObject& gate, GameObject& holder, GameObject& elsewhere)> move;
    };
    // The gate, a trigger on a child of `holder`, starts 10 units along x from the car: half
    // of that is the holder's place, half the gate's own.
    const Case cases[] = {
        {"its own object moved",
         [](GameObject& gate, GameObject&, GameObject&) {
             // Under the holder at 5, a local -5 puts the gate at 0, right on the car.
             gate.transform().setLocalPosition({-5, 0, 0});
         }},
        {"its parent moved",
         [](GameObject&, GameObject& holder, GameObject&) {
             holder.transform().setLocalPosition({-5, 0, 0});
         }},
        {"its parent turned",
         [](GameObject&, GameObject& holder, GameObject&) {
             // Half a turn about y sends the gate's local 5 along x to -5, and the holder's own 5
             // brings that to 0. The gate's local position is untouched, so only its parent's turn
             // can give the move away.
             holder.transform().setLocalRotation(Quat::euler({0, 180, 0}));
         }},
        {"its parent mirrored",
         [](GameObject&, GameObject& holder, GameObject&) {
             // Mirroring x has the same effect on the place as the half turn, 5 - 5 = 0, but
             // reaches it through the scale.
             holder.transform().setLocalScale({-1, 1, 1});
         }},
        {"moved under another parent",
         [](GameObject& gate, GameObject&, GameObject& elsewhere) {
             // Passing false leaves the local position at 5 instead of holding the gate where it
             // is in the world. Under a parent at -5 that comes to 0.
             gate.setParent(&elsewhere, false);
         }},
        {"its box grown",
         [](GameObject& gate, GameObject&, GameObject&) {
             // The gate stays centred on 10 but now reaches 12.5 either way, from -2.5 to 22.5,
             // and so over the car. No transform changes here, nor in the next case.
             gate.get<BoxCollider>()->size = {25, 1, 1};
         }},
        {"its centre moved",
         [](GameObject& gate, GameObject&, GameObject&) {
             gate.get<BoxCollider>()->center = {-10, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime local;
        GameObject& holder = local.createObject("Holder");
        holder.transform().setLocalPosition({5, 0, 0});
        GameObject& elsewhere = local.createObject("Elsewhere");
        elsewhere.transform().setLocalPosition({-5, 0, 0});
        GameObject& gate = local.createObject("Gate", &holder);
        gate.transform().setLocalPosition({5, 0, 0});
        auto& trigger = gate.add<BoxCollider>();
        trigger.isTrigger = true;
        GameObject& car = local.createObject("Car");
        car.add<BoxCollider>();
        car.add<Rigidbody>().isKinematic = true;
        Listener& hears = car.add<Listener>();
        // Several steps with nothing moving, so that the world has a box for the gate from earlier
        // steps before the move makes it out of date.
        for (int i = 0; i < 3; ++i) local.frame(kStep);
        ASSERT_EQ(hears.count("trigger-enter Gate"), 0u);
        c.move(gate, holder, elsewhere);
        local.frame(kStep);
        EXPECT_EQ(hears.count("trigger-enter Gate"), 1u);
        // And back where it came from: the pair ends.
        gate.setParent(&holder, false);
        // One way back serves all the cases: whatever a case changed is put back, and setting the
        // rest to the value it already has does no harm. The gate ends at 5 + 5 = 10 again.
        gate.transform().setLocalPosition({5, 0, 0});
        holder.transform().setLocalPosition({5, 0, 0});
        holder.transform().setLocalRotation(Quat{});
        holder.transform().setLocalScale({1, 1, 1});
        trigger.size = {1, 1, 1};
        trigger.center = {};
        local.frame(kStep);
        EXPECT_EQ(hears.count("trigger-exit Gate"), 1u);
    }
}

// A static collider that has sat still for a few steps is only glanced at from then on: what
// changes it without moving its transform, or what takes its place, must still be seen.
TEST_F(Physics, AStaticColliderLeftStillForStepsStillHearsOfWhatChangesIt) {
    struct Case {
        const char* what;
        Vec3 gateAt;
        bool gateIsTrigger;
        // A change may run frames of its own when it needs several stages. It must leave its last
        // stage unstepped, since the event is expected from the one frame that follows.
        std::function<void(Runtime& rt, GameObject& gate)> change;
        const char* heard;  // once, by the car, in the step after the change
    };
    const Case cases[] = {
        {"a solid box made a trigger", {}, false,
         [](Runtime&, GameObject& gate) { gate.get<BoxCollider>()->isTrigger = true; },
         "trigger-enter Gate"},
        {"a trigger made solid", {}, true,
         [](Runtime&, GameObject& gate) { gate.get<BoxCollider>()->isTrigger = false; },
         "contact-enter Gate"},
        {"given a body of its own, then moved", {10, 0, 0}, true,
         [](Runtime& rt, GameObject& gate) {
             // The frame in between lets a step see the gate with its new body while it is still
             // at 10. Only then does it move onto the car, so that the two changes are noticed one
             // after the other.
             gate.add<Rigidbody>().isKinematic = true;
             rt.frame(kStep);
             gate.transform().setLocalPosition({});
         },
         "trigger-enter Gate"},
        {"its place taken by a newcomer that then moves in", {10, 0, 0}, true,
         [](Runtime& rt, GameObject& gate) {
             // The gate's collider goes out of the world first and a step passes before the
             // newcomer is made at the same spot. The newcomer then gets three still steps of its
             // own, so that its later move is the first thing to happen to it.
             gate.get<BoxCollider>()->setEnabled(false);
             rt.frame(kStep);
             GameObject& newcomer = rt.createObject("Newcomer");
             newcomer.transform().setLocalPosition({10, 0, 0});
             newcomer.add<BoxCollider>().isTrigger = true;
             for (int i = 0; i < 3; ++i) rt.frame(kStep);
             newcomer.transform().setLocalPosition({});
         },
         "trigger-enter Newcomer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime local;
        GameObject& car = local.createObject("Car");
        car.add<BoxCollider>();
        car.add<Rigidbody>().isKinematic = true;
        Listener& hears = car.add<Listener>();
        GameObject& gate = local.createObject("Gate");
        gate.transform().setLocalPosition(c.gateAt);
        gate.add<BoxCollider>().isTrigger = c.gateIsTrigger;
        for (int i = 0; i < 3; ++i) local.frame(kStep);
        // Looks only for the event the case is about. In the first two cases the boxes overlap
        // from the start, so by now the car has already heard an enter of the other kind.
        ASSERT_EQ(hears.count(c.heard), 0u);
        c.change(local, gate);
        local.frame(kStep);
        EXPECT_EQ(hears.count(c.heard), 1u);
    }
}

TEST_F(Physics, WhichPairsGiveTriggerEventsContactEventsOrNone) {
    // Takes the two sides' kinds of body and trigger flags to one expected event. Without a body
    // on either side there is none; otherwise one trigger is enough to make it a trigger event,
    // and two solid boxes give a contact, even kinematic on kinematic or on static.
    struct Case {
        const char* name;
        Body first;
        bool firstTrigger;
        Body second;
        bool secondTrigger;
        const char* expected;  // what each side hears in the first step, "" for nothing
    };
    const Case cases[] = {
        {"static and static trigger", Body::None, false, Body::None, true, ""},
        {"two static", Body::None, false, Body::None, false, ""},
        {"kinematic in a static trigger", Body::Kinematic, false, Body::None, true,
         "trigger-enter"},
        {"kinematic trigger on kinematic", Body::Kinematic, true, Body::Kinematic, false,
         "trigger-enter"},
        {"dynamic trigger on static", Body::Dynamic, true, Body::None, false, "trigger-enter"},
        {"kinematic on kinematic", Body::Kinematic, false, Body::Kinematic, false, "contact-enter"},
        {"kinematic on dynamic", Body::Kinematic, false, Body::Dynamic, false, "contact-enter"},
        {"dynamic on static", Body::Dynamic, false, Body::None, false, "contact-enter"},
        {"kinematic on static", Body::Kinematic, false, Body::None, false, "contact-enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        auto make = [&](const char* name, Vec3 at, Body kind, bool trigger) -> Listener& {
            GameObject& o = local.createObject(name);
            o.transform().setLocalPosition(at);
            o.add<BoxCollider>().isTrigger = trigger;
            if (kind != Body::None) {
                Rigidbody& b = o.add<Rigidbody>();
                b.isKinematic = kind == Body::Kinematic;
                b.useGravity = false;
            }
            return o.add<Listener>();
        };
        Listener& a = make("A", {}, c.first, c.firstTrigger);
        // Two unit boxes this far apart still share 0.5 along x and 0.8 along y, so in every case
        // the overlap itself is beyond doubt and only the rules on bodies and triggers decide.
        Listener& b = make("B", {0.5f, 0.2f, 0}, c.second, c.secondTrigger);
        local.frame(kStep);
        const std::string expected = c.expected;
        // The whole list is compared, not just looked through, so an event of the other kind or a
        // stay in the same step would show up too.
        EXPECT_EQ(a.heard, expected.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{expected + " B"});
        EXPECT_EQ(b.heard, expected.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{expected + " A"});
    }
}

TEST_F(Physics, CollidersOfOneBodyNeverPairWithEachOther) {
    GameObject& car = box("Car", {});
    body(car, Body::Dynamic, false);
    Listener& hears = listen(car);
    // The spoiler has no body of its own and so counts as part of its parent's. It sits 0.3 above
    // the car's box, deep inside it, and would surely be found if the two could pair.
    box("Spoiler", {0, 0.3f, 0}, {1, 1, 1}, &car);
    run(3);
    EXPECT_TRUE(hears.heard.empty());
    // No events could also mean a pair that is kept but not spoken of; the count rules that out.
    EXPECT_EQ(world().pairCount(), 0u);
}

TEST_F(Physics, ContactReportsPointsNormalsAndTheOtherSide) {
    struct Case {
        const char* name;
        Vec3 from;      // where the unit cube sits, sunk 0.1 into the 2x2x2 block at the origin
        Vec3 rotation;  // of the cube, degrees
        Vec3 blockRotation;
        int points;
        Vec3 normal;     // as the cube hears it: from the block towards it
        // For a face on top, the block ends at 1 and the cube starts at 1.4 - 0.5 = 0.9, so points
        // midway lie at 0.95. In the edge across edge case the block's edge is at 1.414 and the
        // cube's at 1.314, which gives 1.364.
        float level;     // of the points along the normal: midway into the overlap
        float sideways;  // how far each point is from the line through the centres
    };
    // Half the diagonal of a unit square. It is both the distance from the middle of the cube's
    // face to its corners, where the four points are, and the depth of the cube's lowest edge
    // below its centre once it is turned 45 degrees.
    constexpr float kHalfDiagonal = 0.70710678f;
    const Case cases[] = {
        {"face on top", {0, 1.4f, 0}, {}, {}, 4, {0, 1, 0}, 0.95f, kHalfDiagonal},
        {"face on the -x side", {-1.4f, 0, 0}, {}, {}, 4, {-1, 0, 0}, 0.95f, kHalfDiagonal},
        {"face on the +z side", {0, 0, 1.4f}, {}, {}, 4, {0, 0, 1}, 0.95f, kHalfDiagonal},
        // Turned about z, the cube's lowest edge (along z) is in the block.
        {"edge on a face", {0, 0.9f + kHalfDiagonal, 0}, {0, 0, 45}, {}, 2, {0, 1, 0}, 0.95f, 0.5f},
        // And the block turned about x offers its top edge (along x, at 2 * kHalfDiagonal).
        {"edge across edge",
         {0, 2 * kHalfDiagonal - 0.1f + kHalfDiagonal, 0},
         {0, 0, 45},
         {45, 0, 0},
         1,
         {0, 1, 0},
         2 * kHalfDiagonal - 0.05f,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        GameObject& block = local.createObject("Block");
        block.transform().setLocalRotation(Quat::euler(c.blockRotation));
        block.add<BoxCollider>().size = {2, 2, 2};
        Listener& blockHears = block.add<Listener>();
        GameObject& cube = local.createObject("Cube");
        cube.transform().setLocalPosition(c.from);
        cube.transform().setLocalRotation(Quat::euler(c.rotation));
        cube.add<BoxCollider>();
        Rigidbody& rb = cube.add<Rigidbody>();
        rb.useGravity = false;
        rb.velocity = c.normal * -2.0f;  // still pressing in
        Listener& cubeHears = cube.add<Listener>();
        local.frame(kStep);

        ASSERT_EQ(cubeHears.contacts.size(), 1u);
        ASSERT_EQ(blockHears.contacts.size(), 1u);
        const Collision& seen = cubeHears.contacts[0];
        EXPECT_EQ(seen.gameObject, &block);
        EXPECT_EQ(seen.collider, block.get<BoxCollider>());
        EXPECT_EQ(seen.rigidbody, nullptr);
        EXPECT_EQ(blockHears.contacts[0].rigidbody, &rb);
        // Each side hears its own velocity less the other's: the cube moves at -2 along the normal
        // against a block at rest, and the block hears +2. These are the speeds the two came
        // together with, not what is left after the contact has acted.
        expectNear(seen.relativeVelocity, c.normal * -2.0f, 1e-4f);
        expectNear(blockHears.contacts[0].relativeVelocity, c.normal * 2.0f, 1e-4f);
        ASSERT_EQ(seen.contactCount, c.points);
        ASSERT_EQ(blockHears.contacts[0].contactCount, c.points);
        for (int k = 0; k < c.points; ++k) {
            const ContactPoint& p = seen.contacts[static_cast<size_t>(k)];
            expectNear(p.normal, c.normal, 1e-4f);
            expectNear(blockHears.contacts[0].contacts[static_cast<size_t>(k)].normal,
                       c.normal * -1.0f, 1e-4f);
            // Overlap counts as a negative separation, so the 0.1 sunk into the block reads -0.1.
            EXPECT_NEAR(p.separation, -0.1f, 1e-3f);
            EXPECT_NEAR(dot(p.point, c.normal), c.level, 1e-3f);
            // Taking away the part along the normal leaves the offset from the line through both
            // centres: 0.707 for the corners of a face, 0.5 for the two ends of an edge, 0 where
            // two edges cross above the middle.
            const Vec3 sideways = p.point - c.normal * dot(p.point, c.normal);
            EXPECT_NEAR(sideways.length(), c.sideways, 1e-3f);
        }
    }
}

TEST_F(Physics, DisablingOrDestroyingAColliderEndsItsPairsAtOnce) {
    GameObject& car = box("Car", {});
    body(car, Body::Kinematic);
    Listener& carHears = listen(car);
    GameObject& pickup = box("Pickup", {0, 0, 0.5f});
    auto* trigger = pickup.get<BoxCollider>();
    trigger->isTrigger = true;
    run(1);
    ASSERT_EQ(carHears.heard, std::vector<std::string>{"trigger-enter Pickup"});

    // The exit is sent from within this call. A listener must therefore be ready for events
    // outside a step, whenever game code switches a collider off.
    trigger->setEnabled(false);
    EXPECT_EQ(carHears.heard.back(), "trigger-exit Pickup");  // before any further frame
    EXPECT_EQ(world().pairCount(), 0u);
    run(2);
    EXPECT_EQ(carHears.count("trigger-stay Pickup"), 0u);

    trigger->setEnabled(true);
    run(1);
    EXPECT_EQ(carHears.heard.back(), "trigger-enter Pickup");
    // Destroys the collider alone and leaves its object standing. The pointer is not to be used
    // after this.
    rt.destroy(*trigger);
    EXPECT_EQ(carHears.heard.back(), "trigger-exit Pickup");
    run(2);
    // One exit from disabling and one from destroying. The two steps run since then must not end
    // the pair a second time.
    EXPECT_EQ(carHears.count("trigger-exit Pickup"), 2u);
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(Physics, HandlersMayDestroyWhatTheyTouch) {
    GameObject& car = box("Car", {});
    body(car, Body::Kinematic);
    Listener& carHears = listen(car);
    // Destroys whatever the car touches while the step is still giving out its events, so pairs
    // found in that step may lose one side before their turn comes. The sign is spared to show
    // that a pair not involved carries on as usual.
    carHears.onEnter = [&](GameObject& other) {
        if (other.name != "Sign") rt.destroy(other);
    };
    GameObject& sign = box("Sign", {0, 0, 0.5f});
    sign.get<BoxCollider>()->isTrigger = true;
    std::vector<std::string> pickupsHeard;
    for (int i = 0; i < 3; ++i) {
        // Places the pickups at x = -0.3, 0 and 0.3, all well inside the car's box, so that the
        // three are entered in one step.
        GameObject& p = box("Pickup", {0.3f * static_cast<float>(i - 1), 0, 0});
        p.get<BoxCollider>()->isTrigger = true;
        listen(p).alsoTo = &pickupsHeard;
    }
    GameObject& crate = box("Crate", {0, 0.8f, 0});
    body(crate, Body::Dynamic, false);
    run(3);

    // Each overlap began and ended in the one step, the ends queued behind what that step
    // found, nothing told twice; a destroyed object's own components were told nothing more.
    EXPECT_EQ(carHears.heard,
              (std::vector<std::string>{
                  "trigger-enter Sign", "trigger-enter Pickup", "trigger-enter Pickup",
                  "trigger-enter Pickup", "contact-enter Crate", "trigger-exit Pickup",
                  "trigger-exit Pickup", "trigger-exit Pickup", "contact-exit Crate",
                  "trigger-stay Sign", "trigger-stay Sign"}));
    // Not even the enters arrive: the car is told first and destroys the pickup before the
    // pickup's own listener gets its turn. Their own lists went with them, which is why this log
    // lives in the test.
    EXPECT_TRUE(pickupsHeard.empty());
    EXPECT_EQ(rt.find("Pickup"), nullptr);
    EXPECT_EQ(rt.find("Crate"), nullptr);
    EXPECT_EQ(world().colliderCount(), 2u);
    EXPECT_EQ(world().pairCount(), 1u);
}

TEST_F(Physics, AHandlerThatDeactivatesItsOwnObjectEndsThePairForTheOtherSide) {
    GameObject& wall = box("Wall", {});
    Listener& wallHears = listen(wall);
    GameObject& car = box("Car", {0.8f, 0, 0});
    body(car, Body::Kinematic);
    Listener& carHears = listen(car);
    carHears.onEnter = [&](GameObject&) { car.setActive(false); };
    run(2);
    // The car hears no exit, since it is inactive by the time the pair ends. The wall still gets
    // both halves, an enter and then an exit, and so is not left believing that something touches
    // it.
    EXPECT_EQ(carHears.heard, std::vector<std::string>{"contact-enter Wall"});
    EXPECT_EQ(wallHears.heard, (std::vector<std::string>{"contact-enter Car", "contact-exit Car"}));

    // Without this the car would switch itself off again on the new enter, and the wall's last
    // event would be an exit.
    carHears.onEnter = nullptr;
    car.setActive(true);
    run(1);
    EXPECT_EQ(wallHears.heard.back(), "contact-enter Car");
}

TEST_F(Physics, NothingStepsWhileTheTimeScaleIsZero) {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Listener& groundHears = listen(ground);
    GameObject& crate = box("Crate", {0, 3, 0});
    body(crate, Body::Dynamic);
    run(5);
    const uint64_t steps = world().stepCount();

    rt.time.setTimeScale(0);
    Vec3 dropped = crate.transform().localPosition();
    // The crate reaches 0.5 below its centre and the ground's top is at 0, so it is now sunk 0.2.
    // Any step taken during the pause would both report the contact and shift the crate, which
    // makes either one telling.
    dropped.y = 0.3f;  // into the ground while paused
    crate.transform().setLocalPosition(dropped);
    run(50);
    EXPECT_EQ(world().stepCount(), steps);
    // Compared exactly: while nothing steps, the height must be the very value that was set.
    EXPECT_EQ(crate.transform().position().y, 0.3f);
    EXPECT_TRUE(groundHears.heard.empty());

    rt.time.setTimeScale(1);
    run(1);
    EXPECT_EQ(world().stepCount(), steps + 1);
    EXPECT_EQ(groundHears.heard, std::vector<std::string>{"contact-enter Crate"});
    EXPECT_NE(crate.transform().position().y, 0.3f);
}

// ---------------------------------------------------------------- motion

TEST_F(Physics, DynamicBoxComesToRestOnTheGroundAndStaysInContact) {
    struct Case {
        const char* name;
        float height;
        // At 0.02 s a step, 150 a second is 3 units a step and 400 is 8, both far more than the
        // crate and the road are thick together. Looking only at where the crate is after each
        // step could miss the road altogether.
        float speed;  // downwards, at the start
        float groundThickness;
        Vec3 tilt;
    };
    const Case cases[] = {
        {"dropped flat", 2, 0, 1, {}},
        {"dropped tumbling", 3, 0, 1, {20, 10, 30}},
        {"thrown down fast onto a thin road", 10, 150, 0.1f, {}},
        {"fired down onto a very thin road", 20, 400, 0.05f, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        GameObject& ground = local.createObject("Road");
        // Sets the road's top at 0 whatever its thickness, so that the crate comes to rest at the
        // same height, 0.5, in all the cases.
        ground.transform().setLocalPosition({0, -c.groundThickness / 2, 0});
        ground.add<BoxCollider>().size = {40, c.groundThickness, 40};
        GameObject& crate = local.createObject("Crate");
        crate.transform().setLocalPosition({0, c.height, 0});
        crate.transform().setLocalRotation(Quat::euler(c.tilt));
        crate.add<BoxCollider>();
        Rigidbody& rb = crate.add<Rigidbody>();
        rb.velocity = {0, -c.speed, 0};
        Listener& hears = crate.add<Listener>();

        float lowest = 100;
        for (int i = 0; i < 250; ++i) {
            local.frame(kStep);
            // Followed through every frame, because a crate that passed through the road and was
            // pushed back up would look right at the end.
            lowest = std::min(lowest, crate.transform().position().y);
        }
        EXPECT_GT(lowest, 0.0f) << "its centre went below the road's top";
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
        EXPECT_LT(rb.velocity.length(), 0.01f);
        EXPECT_LT(rb.angularVelocity.length(), 0.01f);
        // Settled on a face: one of its axes is vertical.
        const Quat q = crate.transform().rotation();
        // Whichever face it landed on, one of the crate's axes must be near vertical, so the
        // largest of the three upward parts is close to 1. The limit 0.9995 allows a lean of about
        // 1.8 degrees.
        const float upright =
            std::max({std::fabs((q * Vec3{1, 0, 0}).y), std::fabs((q * Vec3{0, 1, 0}).y),
                      std::fabs((q * Vec3{0, 0, 1}).y)});
        EXPECT_GT(upright, 0.9995f);
        // Resting keeps the contact going.
        ASSERT_GE(hears.heard.size(), 20u);
        // Twenty stays in a row mean that the contact never broke in the last 0.4 s; a crate that
        // jittered would mix in exits and enters. The size check before this keeps end() - 20
        // within the list.
        EXPECT_EQ(std::vector<std::string>(hears.heard.end() - 20, hears.heard.end()),
                  sequence({{"contact-stay Road", 20}}));
    }
}

TEST_F(Physics, CrashedCarSlidesAndSpinsOnTheRoadThenStops) {
    box("Road", {0, -0.5f, 0}, {20, 1, 200});
    GameObject& car = box("Car", {0, 0.5f, 0}, {2, 1, 4});
    Rigidbody& rb = *body(car, Body::Dynamic);
    rb.velocity = {0, 0, 15};
    rb.angularVelocity = {0, 6, 0};

    float lowest = 10, highest = -10, turned = 0;
    for (int i = 0; i < 300; ++i) {
        const Quat before = car.transform().rotation();
        run(1);
        lowest = std::min(lowest, car.transform().position().y);
        highest = std::max(highest, car.transform().position().y);
        // Adds up the turn of each frame, since the angle between the first and the last rotation
        // would hide any full turns in between.
        turned += angleBetween(before, car.transform().rotation());
    }
    // Lying flat, the car's centre is at 0.5. This and the next limit allow it to sink or hop by
    // no more than 0.05 while it slides.
    EXPECT_GT(lowest, 0.45f);
    EXPECT_LT(highest, 0.55f);
    EXPECT_GT(car.transform().position().z, 5.0f);  // slid on
    EXPECT_GT(turned, 90.0f);                       // and spun
    EXPECT_LT(rb.velocity.length(), 0.01f);         // friction stopped it
}

TEST_F(Physics, FreezesHoldPositionAndRotationPerWorldAxis) {
    struct Case {
        const char* name;
        int constraints;
    };
    const Case cases[] = {
        {"free", kFreezeNone},
        {"height fixed", kFreezePositionY},
        {"plane: slide and turn about the vertical only",
         kFreezePositionY | kFreezeRotationX | kFreezeRotationZ},
        {"no turning", kFreezeRotation},
        {"turning in place: the centre swings round the origin", kFreezePosition},
        {"everything", kFreezeAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        GameObject& o = local.createObject("Body");
        o.add<BoxCollider>().center = {0.3f, 0.4f, 0.5f};  // turning about it moves the origin
        Rigidbody& rb = o.add<Rigidbody>();
        rb.constraints = c.constraints;
        // The push and the turn both have a different, nonzero part along each axis, so an axis
        // that stays at zero can only have been held there.
        rb.addForce({1, 2, 3}, ForceMode::Impulse);
        rb.addTorque({1, 2, 3}, ForceMode::VelocityChange);
        for (int i = 0; i < 10; ++i) local.frame(kStep);

        const Vec3 p = o.transform().position();
        const float moved[3] = {p.x, p.y, p.z};
        const float spin[3] = {rb.angularVelocity.x, rb.angularVelocity.y, rb.angularVelocity.z};
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            // Works in both directions: a frozen axis must be at exactly zero and a free one must
            // have moved. The shift relies on the flags for x, y and z being neighbouring bits in
            // that order.
            EXPECT_EQ(moved[axis] == 0, (c.constraints & (kFreezePositionX << axis)) != 0);
            EXPECT_EQ(spin[axis] == 0, (c.constraints & (kFreezeRotationX << axis)) != 0);
        }
        const Vec3 up = o.transform().up();
        // With no turning about x and z only a turn about the vertical is left, and that does not
        // tilt the up axis.
        if (rb.frozen(kFreezeRotationX | kFreezeRotationZ)) expectNear(up, {0, 1, 0}, 1e-5f);
    }
}

// An opponent's body is frozen and carried: where it hangs under its carrier stays as placed,
// to the bit, however far and however turned the carrier takes it.
TEST_F(Physics, AFrozenBodyKeepsItsPlaceUnderAMovingTurnedParent) {
    GameObject& carrier = rt.createObject("Carrier");
    GameObject& car = box("Car", {0.3f, -1.65f, 0.7f}, {8, 5, 17}, &carrier);
    Rigidbody& rb = *body(car, Body::Dynamic);
    rb.constraints = kFreezePosition;  // free to turn: a turn keeps its place too
    rb.addTorque({0, 3, 0}, ForceMode::VelocityChange);
    const Vec3 placed = car.transform().localPosition();
    for (int i = 0; i < 300; ++i) {
        // At coordinates between 1500 and 2300 neighbouring floats are over 0.0001 apart, so a
        // local place worked out again from the world one would not come back as the same 0.3 or
        // 0.7. Only a place that is left alone can pass the comparison of bits.
        carrier.transform().setPosition({1500.0f + 2.7f * i, 4.15f, 336.0f + 0.9f * i});
        carrier.transform().setEulerAngles({0, 71.5f + 0.37f * i, 0});
        run(1);
    }
    const Vec3 now = car.transform().localPosition();
    EXPECT_TRUE(sameBits(now, placed)) << now.x << " " << now.y << " " << now.z;
}

TEST_F(Physics, FrozenRotationHoldsWhenLandingOnAnEdge) {
    // The run without the freeze shows that this landing does tip a crate. Without it, the frozen
    // case could pass just because nothing was turning it.
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Runtime local;
        GameObject& ledge = local.createObject("Ledge");
        ledge.add<BoxCollider>().size = {2, 1, 2};
        // The ledge covers x from -2 to 0 with its top at 0. The crate covers -0.2 to 0.8, so only
        // a fifth of it is caught and its centre is past the edge.
        ledge.transform().setLocalPosition({-1, -0.5f, 0});
        GameObject& crate = local.createObject("Crate");
        crate.transform().setLocalPosition({0.3f, 1, 0});  // mostly beyond the ledge
        crate.add<BoxCollider>();
        Rigidbody& rb = crate.add<Rigidbody>();
        if (frozen) rb.constraints = kFreezeRotation;
        for (int i = 0; i < 40; ++i) local.frame(kStep);
        const float tipped = angleBetween(crate.transform().rotation(), Quat{});
        if (frozen)
            EXPECT_EQ(tipped, 0.0f);
        else
            EXPECT_GT(tipped, 10.0f);
    }
}

TEST_F(Physics, KinematicSpeedIsMeasuredFromHowTheGameMovesIt) {
    GameObject& car = box("Car", {});
    Rigidbody& rb = *body(car, Body::Kinematic);
    // A first step for the measuring to start from, so that the next one has an earlier place to
    // compare with.
    run(1);
    float z = 0;
    auto drive = [&] {
        // 0.1 units in a step of 0.02 s is 5 a second. Spread over the two steps of a 0.04 s
        // frame, the same move is 2.5 a second, and it must not read as 5 in one step and 0 in the
        // next.
        z += 0.1f;
        car.transform().setLocalPosition({0, 0, z});
        car.transform().rotate({0, 1, 0});
    };
    // 0.1 and 1 degree a frame at 0.02 s a frame: one step each.
    for (int i = 0; i < 5; ++i) {
        drive();
        rt.frame(kStep);
        EXPECT_NEAR(rb.velocity.z, 5.0f, 1e-3f);
        EXPECT_NEAR(rb.angularVelocity.y, kDegToRad / 0.02f, 1e-3f);
    }
    // At 0.04 s a frame there are two steps a frame, and the second finds the car where the
    // first did; the first frame's move still came within one step.
    for (int i = 0; i < 5; ++i) {
        drive();
        rt.frame(2 * kStep);
        if (i == 0) continue;
        EXPECT_NEAR(rb.velocity.z, 2.5f, 1e-3f);
        EXPECT_NEAR(rb.angularVelocity.y, kDegToRad / 0.04f, 1e-3f);
    }
    run(2);
    // Once the car is left where it is, the measured speed must be exactly zero, not merely small.
    EXPECT_EQ(rb.velocity, Vec3{});
    EXPECT_EQ(rb.angularVelocity, Vec3{});
    EXPECT_EQ(car.transform().position().z, z) << "the world never moves a kinematic body";
}

TEST_F(Physics, KinematicBodyPushesDynamicOnesAside) {
    box("Road", {0, -0.5f, 0}, {20, 1, 100});
    GameObject& crate = box("Crate", {0, 0.5f, 3});
    Rigidbody& crateBody = *body(crate, Body::Dynamic);
    GameObject& car = box("Car", {0, 0.5f, 0}, {2, 1, 2});
    body(car, Body::Kinematic);
    run(10);
    for (int i = 0; i < 30; ++i) {
        // Thirty frames take the car 6 units along. Its front starts at 1 and the crate's near
        // side is at 2.5, so they meet in about the eighth frame and the rest is pushing.
        car.transform().setLocalPosition(car.transform().localPosition() +
                                         Vec3{0, 0, 0.2f});  // 10 units a second
        run(1);
    }
    // The car reaches 1 along z and the crate 0.5, so their centres are 1.5 apart when just
    // touching. The limit of 1.4 leaves room for a small overlap but none for driving through.
    EXPECT_GT(crate.transform().position().z, car.transform().position().z + 1.4f);
    EXPECT_GT(crateBody.velocity.z, 5.0f);
}

TEST_F(Physics, AddForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, pushing 10 along x on a body of mass 2
    };
    // Force and Impulse are divided by the mass; Force and Acceleration act over the 0.02 s of the
    // step. For a push of 10 on a mass of 2 that gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10 * 0.02f},
                          {ForceMode::Impulse, 10 / 2.0f},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Runtime local;
        GameObject& o = local.createObject("Body");
        Rigidbody& rb = o.add<Rigidbody>();
        rb.mass = 2;
        rb.useGravity = false;
        local.frame(kStep);
        rb.addForce({10, 0, 0}, c.mode);
        local.frame(kStep);
        EXPECT_NEAR(rb.velocity.x, c.expectedSpeed, 1e-5f);
        local.frame(kStep);
        EXPECT_NEAR(rb.velocity.x, c.expectedSpeed, 1e-5f) << "a push lasts one step";
    }
}

TEST_F(Physics, BodiesTurnAboutTheMiddleOfTheirCollidersWithTheirSpread) {
    // Two unit boxes two units either side of a point 3 along z from the body's origin.
    GameObject& dumbbell = rt.createObject("Dumbbell");
    Rigidbody& rb = *body(dumbbell, Body::Dynamic, false);
    rb.mass = 2;
    // Drag would eat into the spin that is compared with a worked value below.
    rb.angularDrag = 0;
    for (const float x : {-2.0f, 2.0f}) dumbbell.add<BoxCollider>().center = {x, 0, 3};
    run(1);
    rb.addTorque({0, 1, 0}, ForceMode::Impulse);
    run(1);
    // Each box: 1/6 about its own centre, plus 1 * 2^2 for sitting 2 away.
    EXPECT_NEAR(rb.angularVelocity.y, 1 / (2 * (1 / 6.0f + 4)), 1e-4f);
    run(100);
    const Vec3 middle = dumbbell.transform().transformPoint({0, 0, 3});
    // A pure turn with no gravity leaves the centre of mass where it is, so it is the object's
    // origin that has to swing round this point. At 0.12 a second, two seconds make nearly 14
    // degrees.
    expectNear(middle, {0, 0, 3}, 1e-3f);
    EXPECT_GT(angleBetween(dumbbell.transform().rotation(), Quat{}), 10.0f);
}

// ---------------------------------------------------------------- shape

TEST_F(Physics, CollidersFollowTheirObjectsRotationAndScale) {
    struct Case {
        const char* name;
        Vec3 probe;
        bool overlaps;
    };
    // A 1x1x1 trigger on a child of a parent scaled 4 along x and turned 90 degrees about y.
    // The child's offset (0.125 along the parent's x) lands 0.5 towards world -z, its
    // collider's centre (0.1 along z) 0.1 towards world +x: it reaches along z from -2.5 to
    // 1.5, and along x from -0.4 to 0.6.
    const Case cases[] = {
        {"along the turned long side", {0, 0, 1.3f}, true},
        {"beyond its near end", {0, 0, 1.7f}, false},
        {"at its far end", {0, 0, -2.3f}, true},
        {"where it would reach unturned", {1.8f, 0, 0}, false},
        {"on the side the centre moved to", {0.65f, 0, 0}, true},
        {"on the side the centre moved from", {-0.55f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        GameObject& gate = local.createObject("Gate");
        gate.transform().setLocalScale({4, 1, 1});
        gate.transform().setLocalRotation(Quat::euler({0, 90, 0}));
        GameObject& zone = local.createObject("Zone", &gate);
        zone.transform().setLocalPosition({0.125f, 0, 0});
        auto& trigger = zone.add<BoxCollider>();
        trigger.isTrigger = true;
        trigger.center = {0, 0, 0.1f};
        GameObject& probe = local.createObject("Probe");
        probe.transform().setLocalPosition(c.probe);
        // The probe reaches 0.1 around its centre, so the cases fall just either side of the
        // zone's ends: at z = 1.3 its near side is at 1.2, inside the limit of 1.5, and at 1.7 it
        // is at 1.6, outside.
        probe.add<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        Rigidbody& rb = probe.add<Rigidbody>();
        rb.isKinematic = true;
        Listener& hears = probe.add<Listener>();
        local.frame(kStep);
        EXPECT_EQ(hears.count("trigger-enter Zone"), c.overlaps ? 1u : 0u);
    }
}

// The colliders of a body are boxed from its turn, once for all of them that turn with it.
// Whatever changes from step to step, a moving collider's box must be the one it would have
// on a body of its own, made afresh where it now is, to the bit (rays from all sides land
// alike), and so must its bounds (the same pickups around it are met). One collider sits on
// the body's own object, one on a child that turns with it, and then not.
TEST(PhysicsBoxes, AMovingColliderHasTheBoxOfOneMadeAloneWhereItIsWhateverChanged) {
    // The whole state of the running car and hull. The changes further down edit one copy of it
    // and it is then set in full, so they add up.
    struct Where {
        Vec3 position;
        Quat rotation, hullRotation;
        Vec3 scale{1, 1, 1};
        Vec3 center, size{1, 1, 2};
    };
    auto pickups = [](Runtime& rt) {
        // A grid of tiny triggers 0.4 apart around the car. How many of them a collider meets
        // stands in for its bounds, which the test cannot read directly. Being triggers, they do
        // not stop the rays, which look for solid boxes.
        for (int x = -8; x <= 8; ++x)
            for (int z = -4; z <= 12; ++z) {
                GameObject& pickup = rt.createObject("Pickup");
                pickup.transform().setLocalPosition(
                    {0.4f * static_cast<float>(x), 0, 0.4f * static_cast<float>(z)});
                auto& c = pickup.add<BoxCollider>();
                c.size = {0.05f, 0.05f, 0.05f};
                c.isTrigger = true;
            }
    };
    auto withBody = [](GameObject& o) {
        Rigidbody& rb = o.add<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        return &o.add<BoxCollider>();
    };
    Runtime running;
    GameObject& car = running.createObject("Car");
    BoxCollider* own = withBody(car);
    // The hull has no body of its own and so shares the car's, while sitting on a separate
    // transform that can turn with the car or apart from it.
    GameObject& hull = running.createObject("Hull", &car);
    hull.transform().setLocalPosition({0.3f, 0, 1.1f});
    BoxCollider& hullBox = hull.add<BoxCollider>();
    pickups(running);
    auto set = [&](const Where& w) {
        car.transform().setLocalPosition(w.position);
        car.transform().setLocalRotation(w.rotation);
        car.transform().setLocalScale(w.scale);
        hull.transform().setLocalRotation(w.hullRotation);
        own->center = hullBox.center = w.center;
        own->size = w.size;
        // Half the size of the car's own box, so that the two colliders do not simply share one
        // set of measures.
        hullBox.size = w.size * 0.5f;
    };
    // One of the running colliders where it is, on a body of its own in a world of its own.
    auto alone = [&](Runtime& fresh, const BoxCollider& c) {
        const Transform& t = c.object().transform();
        GameObject& o = fresh.createObject(c.object().name);
        // The copy has no parent, so the collider's world place, turn and scale become its local
        // ones. It has one collider and one step behind it, and nothing kept from earlier steps
        // can have shaped its box.
        o.transform().setLocalPosition(t.position());
        o.transform().setLocalRotation(t.rotation());
        o.transform().setLocalScale(t.lossyScale());
        BoxCollider* made = withBody(o);
        made->center = c.center;
        made->size = c.size;
        pickups(fresh);
        fresh.frame(kStep);
    };
    auto expectAlike = [&](Vec3 at, const char* what) {
        Runtime carAlone, hullAlone;
        alone(carAlone, *own);
        alone(hullAlone, hullBox);
        PhysicsWorld& all = PhysicsWorld::of(running);
        PhysicsWorld& a = PhysicsWorld::of(carAlone);
        PhysicsWorld& b = PhysicsWorld::of(hullAlone);
        // A pickup touched by both of the running car's boxes makes two pairs there, and one in
        // each of the worlds made afresh, so the sums must agree. The car's two boxes are of one
        // body and add no pair of their own.
        EXPECT_EQ(all.pairCount(), a.pairCount() + b.pairCount()) << what;
        EXPECT_GT(b.pairCount(), 0u) << what;
        const Vec3 from[] = {{9, 0.1f, 0.2f},  {-9, -0.2f, 0.3f}, {0.1f, 9, 0.4f},
                             {0.2f, -9, 1.5f}, {0.3f, 0.1f, 12},   {-0.1f, 0.2f, -9},
                             {7, 5, 9},        {-6, 4, 11},        {0.5f, 0.2f, 9}};
        int hullHits = 0;
        for (const Vec3& f : from) {
            const Vec3 origin = at + f;
            // Aims at a point 0.5 ahead of the car's origin, from places that move along with the
            // car, so the rays keep coming in from the same sides wherever it has got to.
            const Vec3 direction = at + Vec3{0, 0, 0.5f} - origin;
            RaycastHit got, ha, hb;
            const bool hit = all.raycast(origin, direction, 100, got);
            const bool hitA = a.raycast(origin, direction, 100, ha);
            const bool hitB = b.raycast(origin, direction, 100, hb);
            // A failure here leaves only this lambda, so the changes that follow are still tried.
            ASSERT_EQ(hit, hitA || hitB) << what;
            if (!hit) continue;
            // The one running world holds both boxes, so its ray must give the nearer of the two
            // separate hits; on a tie the car's own box is taken. Since something was hit, a miss
            // in the hull's world means that the car's was hit. The reference is to ha or hb
            // itself, which is what lets the next line compare addresses.
            const RaycastHit& nearest = !hitB || (hitA && ha.distance <= hb.distance) ? ha : hb;
            hullHits += &nearest == &hb;
            EXPECT_EQ(got.collider->object().name, nearest.collider->object().name) << what;
            EXPECT_TRUE(sameBits(got.distance, nearest.distance) &&
                        sameBits(got.point, nearest.point) && sameBits(got.normal, nearest.normal))
                << what << ", from " << f.x << "," << f.y << "," << f.z;
        }
        // At least one ray must meet the hull first. Otherwise the car's box would hide it from
        // every side and its shape would go unchecked.
        EXPECT_GT(hullHits, 0) << what;
    };
    Where now;
    set(now);
    // A step before the first change, so that there is already something from an earlier step that
    // the change could leave out of date.
    running.frame(kStep);
    const struct {
        const char* what;
        void (*change)(Where&);
    } changes[] = {
        {"drives on", [](Where& w) { w.position += Vec3{0, 0, 0.37f}; }},
        {"its centre moves", [](Where& w) { w.center = {0.2f, 0, -0.3f}; }},
        {"it grows", [](Where& w) { w.size = {3, 1, 2.5f}; }},
        {"it is scaled", [](Where& w) { w.scale = {1.5f, 1, 0.8f}; }},
        {"it turns", [](Where& w) { w.rotation = Quat::euler({0, 30, 0}); }},
        {"it drives on turned", [](Where& w) { w.position += Vec3{0.2f, 0, 0.35f}; }},
        {"the hull turns on it", [](Where& w) { w.hullRotation = Quat::euler({0, -75, 0}); }},
        {"it turns on, the hull too", [](Where& w) { w.rotation = Quat::euler({0, 50, 0}); }},
        {"the hull turns back", [](Where& w) { w.hullRotation = Quat{}; }},
        {"it turns back", [](Where& w) { w.rotation = Quat{}; }},
        {"it is mirrored", [](Where& w) { w.scale = {-1, 1, 1}; }},
    };
    for (const auto& c : changes) {
        c.change(now);
        set(now);
        running.frame(kStep);
        expectAlike(now.position, c.what);
    }
}

TEST_F(Physics, RaycastFindsTheNearestSolidCollider) {
    box("Road", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = box("Crate", {0, 2, 0});
    GameObject& zone = box("Zone", {0, 5, 0}, {3, 1, 3});
    zone.get<BoxCollider>()->isTrigger = true;
    run(1);

    RaycastHit hit;
    // The crate's top is at 2.5, so the ray from 10 goes 7.5. On the way it passes through the
    // zone, whose top is at 5.5, and ignores it as a trigger.
    ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.collider, crate.get<BoxCollider>());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    expectNear(hit.normal, {0, 1, 0}, 1e-5f);
    // The last argument lets triggers be hit as well, and now the zone comes first.
    ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, 100, hit, true));
    EXPECT_EQ(hit.collider, zone.get<BoxCollider>());
    // At x = 3 the ray runs clear of the crate, which ends at 0.5, and of the zone, which ends at
    // 1.5, and so reaches the road.
    ASSERT_TRUE(world().raycast({3, 1, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(&hit.collider->object(), rt.find("Road"));
    // Too short by half a unit to reach the crate. The zone is within reach but still does not
    // count.
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, -1, 0}, 7, hit));
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, 1, 0}, 100, hit));
}

}  // namespace
}  // namespace qv
