// The carrier's follow, the pose copier, the pass-by removal and the level camera rig, each on
// a few objects of their own.
#include <gtest/gtest.h>

#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"
#include "game/car/CubeRotationManager.hpp"
#include "game/car/DestroyOnPlayerPassBy.hpp"
#include "game/car/GetPlayerCarTransform.hpp"
#include "game/car/ObjectFollow.hpp"
#include "game/car/PlayerCarAI.hpp"

namespace qv::test {
namespace {

// The runtime is stepped with a double, while the expected values are worked out in float, so the
// same sixtieth of a second is kept in both types; change them together or each gap fraction below
// goes wrong.
constexpr double kDt = 1.0 / 60.0;
constexpr float kStep = 1.0f / 60;

// Each test gets a new fixture and so an empty runtime, and adds just the objects it needs.
// Nothing moves until frames() is called.
struct Follow : ::testing::Test {
    Runtime rt;
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
};

// One frame closes 5/60 of the gap, a twelfth: from x 0 towards 100 the carrier reaches 8.33, and
// from yaw 0 towards 90 it reaches 7.5. Position and turn use the same fraction, each worked on
// what is left of the gap, so the carrier nears its target without overshooting.
TEST_F(Follow, TheCarrierClosesFiveTimesTheFrameTimeOfTheGapAndStopsWhenCutLoose) {
    GameObject& mover = rt.createObject("ParentFollower");
    GameObject& carrier = rt.createObject("Carrier");
    auto& follow = carrier.add<ObjectFollow>();
    follow.target = &mover;
    mover.transform().setPosition({100, 0, 0});
    mover.transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_NEAR(carrier.transform().position().x, 100 * 5 * kStep, 1e-3f);
    EXPECT_NEAR(carrier.transform().eulerAngles().y, 90 * 5 * kStep, 1e-2f);
    // From 10 to 350 degrees the short way is -20, so a twelfth of it leaves 8.33. Blending the
    // raw numbers would give 10 + 340/12 = 38.3 instead. The result is read as a signed difference
    // from 0 so that the wrap at 360 cannot upset the comparison.
    mover.transform().setEulerAngles({0, 350, 0});  // the shorter way: back through 0
    carrier.transform().setEulerAngles({0, 10, 0});
    frames(1);
    EXPECT_NEAR(deltaAngle(0, carrier.transform().eulerAngles().y), 10 - 20 * 5 * kStep, 1e-2f);

    follow.setEnabled(false);
    const Vec3 left = carrier.transform().position();
    frames(30);
    EXPECT_EQ(carrier.transform().position(), left);
    follow.setEnabled(true);
    // Each frame leaves 11/12 of the gap, and thirty frames leave about 7 percent, within the 10
    // percent allowed below. Closing starts from where the carrier stood while disabled, with no
    // jump to catch up.
    frames(30);  // half a second: most of the way back
    const float gap = distance(carrier.transform().position(), mover.transform().position());
    EXPECT_LT(gap, distance(left, mover.transform().position()) * 0.1f);
}

// The carrier remembers the angles it turned itself to; whatever else turns it, or the group
// it hangs in, since its last frame must be read back instead.
TEST_F(Follow, TheCarrierTurnsFromWhereItIsAfterAnythingElseTurnedIt) {
    struct Case {
        const char* what;
        Vec3 heading;  // of the mover, and where the carrier starts
        void (*turn)(Transform& carrier, Transform& group);
    };
    const Vec3 level{10, 120, 5};
    const Case cases[] = {
        {"nothing", level, [](Transform&, Transform&) {}},
        {"the carrier", level,
         [](Transform& c, Transform&) {
             c.setEulerAngles({0, 200, 0});
         }},
        {"its group", level,
         [](Transform&, Transform& g) {
             // Turning the group changes the carrier's world rotation and leaves its local one
             // alone, so a check of the local rotation by itself would not notice this case.
             g.setEulerAngles({0, 45, 0});
         }},
        {"pitched over", level,
         [](Transform& c, Transform&) {
             // A pitch beyond 90 degrees has a second set of Euler angles for the same rotation,
             // so the angles read back need not be the ones set here. The expected turn therefore
             // starts from the angles that are read back.
             c.setEulerAngles({120, 0, 10});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Runtime local;
        GameObject& mover = local.createObject("ParentFollower");
        GameObject& group = local.createObject("Group");
        GameObject& carrier = local.createObject("Carrier", &group);
        carrier.add<ObjectFollow>().target = &mover;
        mover.transform().setEulerAngles(k.heading);
        // Starting slightly off the heading leaves some turn to make in each of the three frames,
        // so the carrier has written angles of its own before the case disturbs it.
        carrier.transform().setEulerAngles(k.heading - Vec3{0.2f, 3, 3});
        for (int i = 0; i < 3; ++i) local.frame(kDt);
        k.turn(carrier.transform(), group.transform());
        // This must be read after the disturbance and before the next frame, since it is the start
        // of the one blend being checked.
        const Vec3 from = carrier.transform().eulerAngles();
        local.frame(kDt);
        const Quat expected =
            Quat::euler(lerpAngles(from, mover.transform().eulerAngles(), 5 * kStep));
        const Quat got = carrier.transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product. It equals the cosine of half the angle between the two, so a tolerance of 1e-6
        // allows about 0.16 degrees.
        const float cosine =
            got.x * expected.x + got.y * expected.y + got.z * expected.z + got.w * expected.w;
        EXPECT_NEAR(std::abs(cosine), 1, 1e-6f);
    }
}

// Sideways 14 and forward -20 are copied along with the whole local rotation, roll included, while
// the height stays at the shadow's own 0.2 and not the lane body's 3.
TEST_F(Follow, ThePoseCopierTakesSidewaysForwardAndTurnButKeepsItsHeight) {
    GameObject& car = rt.createObject("PlayerCar");
    GameObject& lane = rt.createObject("CarLane", &car);
    GameObject& shadow = rt.createObject("Shadow", &car);
    shadow.add<GetPlayerCarTransform>().CarLAnePlayer = &lane;
    shadow.transform().setLocalPosition({0, 0.2f, 0});
    lane.transform().setLocalPosition({14, 3, -20});
    lane.transform().setLocalEulerAngles({0, 30, 5});
    frames(1);
    EXPECT_EQ(shadow.transform().localPosition(), (Vec3{14, 0.2f, -20}));
    EXPECT_EQ(shadow.transform().localRotation(), lane.transform().localRotation());
}

// The lane body and the cone share y 0 and z 100, so the distance between them is exactly the gap;
// 25 itself counts as near.
TEST_F(Follow, APassedObjectGoesTwoSecondsAfterTheCarComesWithin25Units) {
    struct Case {
        float gap;
        bool removed;
    };
    for (const Case c : {Case{25.5f, false}, Case{25, true}}) {
        Runtime local;
        GameObject& car = local.createObject("PlayerCar");
        GameObject& lane = local.createObject("CarLane", &car);
        lane.transform().setLocalPosition({0, 0, 100});
        GameObject& cone = local.createObject("Cone");
        auto& pass = cone.add<DestroyOnPlayerPassBy>();
        cone.transform().setPosition({c.gap, 0, 100});
        Handle<GameObject> kept = &cone;
        for (int i = 0; i < 3; ++i) local.frame(kDt);
        // Nobody assigns the lane body here: the component has to find it in the scene by itself.
        // Both fields are read now because the component goes away with the cone later.
        EXPECT_EQ(pass.CarLAne.get(), &lane);
        EXPECT_EQ(pass.once, c.removed);
        // Two seconds are 120 frames. After 3 + 115 = 118 the cone must still be there, and after
        // 5 more, 123, it must be gone; the handle turns null on removal.
        for (int i = 0; i < 115; ++i) local.frame(kDt);
        EXPECT_TRUE(kept) << c.gap;
        for (int i = 0; i < 5; ++i) local.frame(kDt);
        EXPECT_EQ(!kept, c.removed) << c.gap;
    }
    GameObject& alone = rt.createObject("Cone");
    alone.add<DestroyOnPlayerPassBy>();
    Handle<GameObject> kept = &alone;
    frames(200);
    EXPECT_TRUE(kept);  // no lane body in the scene: never removed
}

// A straight path of 60 waypoints, 10 units apart, with a follower and a car carrying the camera
// rig, wired by hand. After one frame the mover is switched off, so that from then on the current
// waypoint is the one a test picks.
struct Rig : Follow {
    GameObject* path = nullptr;
    PathMover* mover = nullptr;
    PlayerCarAI* ai = nullptr;
    CubeRotationManager* rig = nullptr;
    GameObject* rigObject = nullptr;

    void SetUp() override {
        path = &rt.createObject("Path");
        for (int i = 0; i < 60; ++i)
            rt.createObject("W" + std::to_string(i), path)
                .transform()
                .setLocalPosition({0, 0, 10.0f * static_cast<float>(i)});
        GameObject& follower = rt.createObject("ParentFollower");
        mover = &follower.add<PathMover>();
        mover->path = path;
        GameObject& car = rt.createObject("PlayerCar");
        ai = &car.add<PlayerCarAI>();
        rigObject = &rt.createObject("CameraRig", &car);
        rigObject->transform().setLocalPosition({0, 2, -20});
        rig = &rigObject->add<CubeRotationManager>();
        rig->PlayerPathMover = mover;
        rig->PCAI = ai;
        rig->RotationValue = 8;
        frames(1);
        mover->setEnabled(false);
    }
    // The rig acts on the new waypoint only when a frame runs. The yaw comes back signed, so a
    // left turn reads -8 and not 352.
    float yawAt(int waypoint) {
        mover->moveToWaypoint(waypoint);
        frames(1);
        return deltaAngle(0, rigObject->transform().localEulerAngles().y);
    }
    bool turning() { return rt.global<CubeRotationStatics>().isTurning; }
};

// Waypoints 18 to 20 lie in both a right and a left pair: 18 gives +8 because right is looked at
// first, and 21, in the left pair alone, gives -8. The pair 40 to 40 shows that a section can be a
// single waypoint.
TEST_F(Rig, YawsInsideTurnPairsBothEndsIncludedRightBeforeLeft) {
    rig->setRightTurn(0, 10, 20);
    rig->setRightTurn(7, 50, 52);
    rig->setLeftTurn(0, 18, 30);  // overlaps the first right turn from 18 to 20
    rig->setLeftTurn(3, 40, 40);
    struct Case {
        int waypoint;
        float yaw;
        bool turning;
    };
    // The waypoints jump back and forth on purpose (20, then 18, and 53, then 0): the yaw takes
    // its full value in one frame and depends on the current waypoint, not on the one before.
    const Case cases[] = {{9, 0, false},  {10, 8, true},  {20, 8, true},  {18, 8, true},
                          {21, -8, true}, {30, -8, true}, {31, 0, false}, {40, -8, true},
                          {52, 8, true},  {53, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_NEAR(yawAt(c.waypoint), c.yaw, 1e-3f) << c.waypoint;
        EXPECT_EQ(turning(), c.turning) << c.waypoint;
    }
    rig->RotationValue = 0;
    EXPECT_NEAR(yawAt(15), 0, 1e-3f);
    EXPECT_TRUE(turning());  // a turn section, however small the angle
}

// Waypoint 0 is among those tried, so a pair nobody has set must not match even there.
TEST_F(Rig, WithEveryPairAtItsDefaultTheRigNeverYaws) {
    for (int w = 0; w < 60; w += 3) {
        EXPECT_EQ(yawAt(w), 0);
        EXPECT_FALSE(turning());
    }
}

// A frame closes 2/60 of the gap. After 600 frames what is left of it is far below the tolerance,
// so the rig rests at -15; the first step towards +15 then covers 30/30 = 1 unit, to -14.
TEST_F(Rig, SlidesTowardsTheLaneClosingTwiceTheFrameTimeOfTheGap) {
    ai->CarLane = -1;
    frames(600);
    EXPECT_NEAR(rig->xposValue(), -15, 1e-3f);
    ai->CarLane = 1;
    float x = rig->xposValue();
    for (int i = 0; i < 10; ++i) {
        frames(1);
        x += (15 - x) * 2 * kStep;
        EXPECT_NEAR(rig->xposValue(), x, 1e-3f);
    }
    ai->CarLane = 7;  // not a lane: the rig holds its place
    frames(5);
    EXPECT_NEAR(rig->xposValue(), x, 1e-3f);
    // The slide changes x alone: height 2 and depth -20 are still those given in SetUp.
    EXPECT_EQ(rigObject->transform().localPosition(), (Vec3{x, 2, -20}));
}

}  // namespace
}  // namespace qv::test
