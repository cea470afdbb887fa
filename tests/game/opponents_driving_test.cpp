// The opponent's driver on a ring: when it rushes ahead, when it is sent back to its start,
// how it joins the race, and the shared record's and turn table's questions.
#include "engine/random.hpp"
#include "game/opponents/checkCollision.hpp"
#include "game/opponents/waypointDetails.hpp"
#include "game/race/LapCountManager.hpp"
#include "opponents_fixture.hpp"

namespace qv::test {
namespace {

using Driving = Ring;

// The comparison is strict. With the fixture's distance of 12 on the straight, a lead of 12
// waypoints does nothing and a lead of 13 starts a rush. While the player turns the distance is
// 20, so the same lead of 13 is no longer enough and 21 is the first to work.
TEST_F(Driving, ThePlayerMustLeadByMoreThanTheDisappearDistanceForARush) {
    struct Case {
        bool turning;
        int lead;
        bool rushes;
    };
    for (const Case c : {Case{false, 12, false}, Case{false, 13, true}, Case{true, 13, false},
                         Case{true, 20, false}, Case{true, 21, true}}) {
        RingWorld ring;
        OpponentParts o = ring.opponent(10, 10);
        // The opponent has to join the race before the lead is tried; `Once` is the flag that says
        // it has.
        ring.frames(2);
        ASSERT_TRUE(o.ai->Once);
        ring.rt.global<CubeRotationStatics>().isTurning = c.turning;
        // Both movers are on the same lap here, so the difference of their waypoint numbers is the
        // lead itself.
        ring.player->moveToWaypoint(10 + c.lead);
        ring.frames(1);
        EXPECT_EQ(o.ai->disapperDistance, c.turning ? 20 : 12);
        EXPECT_EQ(o.ai->ck, c.rushes) << "lead " << c.lead << " turning " << c.turning;
        EXPECT_EQ(o.ai->done, c.rushes);
        if (!c.rushes) continue;
        // A ghost: no collider, no gravity, nothing solid shown, at the rush speed.
        EXPECT_FALSE(o.box->enabled());
        EXPECT_FALSE(o.body->useGravity);
        EXPECT_FALSE(o.child->activeSelf());
        EXPECT_EQ(o.mover->speed, 1050);
    }
}

TEST_F(Driving, ARushLastsZapTimePlusARandomShareAndLongerDuringABoost) {
    struct Case {
        int motionBlur;
        double shortest, longest;
    };
    // zapTime 0.55 + 0.35 + 0.05 a lap on lap 3, and 0.1 to 0.3 at random; 0.35 more in a boost.
    for (const Case c : {Case{0, 1.15, 1.35}, Case{1, 1.50, 1.70}}) {
        // Four seeds try different random shares; all of them must land inside the same bounds.
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            RingWorld ring;
            ring.rt.random = Random(seed);
            auto& laps = ring.rt.createObject("FinishLine").add<LapCountManager>();
            // The counter serves only as the source of the lap number, so its own frame step is
            // switched off and `CurrentLap` stays at 3.
            laps.setEnabled(false);
            laps.CurrentLap = 3;
            OpponentParts o = ring.opponent(10, 10, 40);
            o.ai->LCM = &laps;
            ring.frames(2);
            ring.rt.store.setInt("MOTION_BLUR", c.motionBlur);
            const double from = ring.rt.time.time();
            // Calling the rush directly leaves the player's lead out of the test and fixes the
            // moment from which its length is measured.
            o.ai->changePosition();
            int guard = 0;
            while (o.ai->ck && ++guard < 200) ring.frames(1);
            // The end is noticed only at a frame boundary, hence one frame of slack on both
            // bounds. The guard of 200 frames is about 3.3 s, so a rush that does not end fails
            // the upper bound instead of hanging the test.
            const double took = ring.rt.time.time() - from;
            EXPECT_GE(took, c.shortest - kStepDt) << c.motionBlur;
            EXPECT_LE(took, c.longest + kStepDt) << c.motionBlur;
            // Back to normal: solid, shown, at its racing speed and free to rush again.
            EXPECT_TRUE(o.box->enabled());
            EXPECT_TRUE(o.body->useGravity);
            EXPECT_TRUE(o.child->activeSelf());
            EXPECT_EQ(o.mover->speed, 40);
            EXPECT_FALSE(o.ai->done);
        }
    }
}

// With the value 2 neither of the two rush lengths is chosen, so `normalSpeed` is not scheduled.
// The 180 frames are 3 s, well beyond the 1.70 s of the longest rush above, and the opponent is
// still rushing.
TEST_F(Driving, AnUnexpectedBoostValueSchedulesNoEndToTheRush) {
    OpponentParts o = opponent(10, 10);
    frames(2);
    rt.store.setInt("MOTION_BLUR", 2);
    o.ai->changePosition();
    EXPECT_FALSE(o.ai->isScheduled("normalSpeed"));
    frames(180);
    EXPECT_TRUE(o.ai->ck);
}

TEST_F(Driving, AtTheLapsLastWaypointOnlyOpponentsAwayFromTheLineGoBackToTheStart) {
    struct Case {
        int at;
        bool sentBack;
    };
    // The first 6 waypoints of the lap (0 to 5) and its last 5 (95 to 99) are left alone.
    for (const Case c :
         {Case{5, false}, Case{6, true}, Case{50, true}, Case{94, true}, Case{95, false}}) {
        RingWorld ring;
        OpponentParts o = ring.opponent(c.at, c.at);
        // With the player on waypoint 99 a car at 5 is 94 behind, which would start a rush at the
        // usual distance of 12. No lead on a ring of 100 can exceed 1000.
        o.ai->normalDisapperDistance = 1000;  // no rush gets in the way
        ring.frames(2);
        ASSERT_TRUE(o.ai->Once);
        // The starting point is moved only after the car has joined. Were it still the waypoint
        // the car stands on, a car sent back could join again on the spot and `Once` would not
        // show that it had been sent.
        o.ai->StartingPoint = 20;
        ring.player->moveToWaypoint(RingWorld::kWaypoints - 1);
        ring.frames(1);
        EXPECT_EQ(o.ai->Once, !c.sentBack) << c.at;
        if (c.sentBack) {
            // Ten times the rush speed of 1050, the pace of a ghost on its way to its starting
            // point.
            EXPECT_EQ(o.mover->speed, 10500) << c.at;
        }
    }
}

// At 10500 units a second and about 31 units between waypoints, a frame covers more than five
// waypoints. Joining therefore can't depend on a frame ending on waypoint 37; the driver has to
// notice that the point was passed and still put the car exactly there.
TEST_F(Driving, AGhostRunsAtTenTimesTheRushSpeedAndJoinsExactlyAtItsStartingPoint) {
    OpponentParts o = opponent(0, 37, 50);  // 175 units a frame: it skips most waypoints
    rt.store.setInt("OPPONENT_CAR", 2);
    frames(1);
    EXPECT_EQ(o.ai->FastSpeed, 1050);
    EXPECT_EQ(o.mover->speed, 10500);
    EXPECT_FALSE(o.child->activeSelf());
    EXPECT_FALSE(o.mesh->activeSelf());
    EXPECT_TRUE(o.box->isTrigger);
    EXPECT_FALSE(o.body->useGravity);
    // Waypoint 37 is about 1160 units away, roughly 7 frames. Thirty frames would cover more than
    // one round of the ring, so the guard alone would accept a late join; the lap count below
    // rules that out.
    int guard = 0;
    while (!o.ai->Once && ++guard < 30) frames(1);
    ASSERT_TRUE(o.ai->Once) << "never joined";
    EXPECT_EQ(o.mover->lapsCompleted(), 0);  // on its first way past, not a lap later
    EXPECT_EQ(o.mover->currentWaypoint(), 37);
    EXPECT_EQ(o.mover->speed, 50);
    EXPECT_TRUE(o.child->activeSelf());
    EXPECT_TRUE(o.mesh->activeSelf());
    EXPECT_FALSE(o.box->isTrigger);
    EXPECT_TRUE(o.body->useGravity);
}

// The driver resets the mover only when its speed is 5 or more away from the normal 20, in either
// direction. So 24.9 and 16 stay as they are, while 25 and 15 go back to 20.
TEST_F(Driving, ARacingSpeedWithinFiveOfNormalSpeedIsLeftAlone) {
    struct Case {
        float speed;
        float after;
    };
    for (const Case c :
         {Case{23, 23}, Case{24.9f, 24.9f}, Case{25, 20}, Case{16, 16}, Case{15, 20}}) {
        RingWorld ring;
        OpponentParts o = ring.opponent(10, 10, 20);
        ring.frames(2);
        o.mover->setSpeed(c.speed);
        ring.frames(1);
        EXPECT_FLOAT_EQ(o.mover->speed, c.after) << c.speed;
    }
}

TEST_F(Driving, TheOpponentBodyShowsWhicheverCarThePlayerDrives) {
    // 0 (garage never opened) and 5 drive a car too, so a rival is never an unseen hazard.
    for (const int car : {0, 1, 4, 5, 99}) {
        RingWorld ring;
        ring.rt.store.setInt("OPPONENT_CAR", car);
        OpponentParts o = ring.opponent(10, 10);
        // The mesh starts hidden, so finding it shown proves that the driver turned it on.
        o.mesh->setActive(false);
        ring.frames(3);
        EXPECT_TRUE(o.mesh->activeSelf()) << car;
        EXPECT_TRUE(o.child->activeSelf()) << car;  // it still races and collides
        EXPECT_FALSE(o.box->isTrigger) << car;
    }
}

TEST_F(Driving, SetCarLaneTakesOnlyTheThreeLanes) {
    OpponentParts o = opponent(10, 10);
    frames(1);
    // Lane 0 comes last, so it too needs a real move, from x = 14 back to 0.
    for (const int lane : {-1, 1, 0}) {
        o.ai->SetCarLane(lane);
        EXPECT_EQ(o.root->transform().localPosition(), (Vec3{14.0f * lane, 0, 0}));
        EXPECT_EQ(o.ai->MyLane, lane);
    }
    o.ai->SetCarLane(1);
    // Lane 2 is ignored altogether: lane number and position both stay those of lane 1.
    o.ai->SetCarLane(2);
    EXPECT_EQ(o.ai->MyLane, 1);
    EXPECT_EQ(o.root->transform().localPosition().x, 14);
}

// The normal speed of 0 keeps the three cars at 60, 50 and 70. A car's own place does not count
// against it: 60 is free for car 1 but taken for car 2. Point 54 is four away from car 2 and free,
// 53 is three away and taken; 66 and 67 show the same edge against car 3.
TEST_F(Driving, APlaceIsTakenOnlyStrictlyWithinFourWaypointsOfAnotherOpponent) {
    opponent(60, 60, 0, 1);
    opponent(50, 50, 0, 2);
    opponent(70, 70, 0, 3);
    frames(2);
    // The fixture only hands the record to the drivers. They enter themselves in it during the
    // first frames, and without that every place would look free.
    ASSERT_EQ(record->opponents.size(), 3u);
    struct Case {
        int point, carNumber;
        bool available;
    };
    for (const Case c : {Case{60, 1, true}, Case{54, 1, true}, Case{53, 1, false},
                         Case{66, 1, true}, Case{67, 1, false}, Case{60, 2, false},
                         Case{50, 2, true}, Case{46, 1, true}, Case{47, 1, false}})
        EXPECT_EQ(record->placeIsAvailable(c.point, c.carNumber), c.available)
            << c.point << " for car " << c.carNumber;
}

// Both ends belong to the turn, so 10 and 20 are inside and 21 is out. Starts and ends pair up by
// index; the third start, 90, has no partner, and 95 is therefore not in a turn.
TEST(TurnTable, AWaypointIsInATurnFromItsFirstToItsLastWaypoint) {
    Runtime rt;
    auto& turns = rt.createObject("Turns").add<waypointDetails>();
    turns.turnPointsStart = {10, 40, 90};
    turns.turnPointsEnd = {20, 45};  // a start without an end is no turn
    for (const auto& [point, inTurn] : std::vector<std::pair<int, bool>>{{9, false},
                                                                         {10, true},
                                                                         {20, true},
                                                                         {21, false},
                                                                         {40, true},
                                                                         {45, true},
                                                                         {46, false},
                                                                         {95, false}})
        EXPECT_EQ(turns.isInTurningPoint(point), inTurn) << point;
}

TEST_F(Driving, TwoShownOpponentsThatOverlapSendThisOneOnARush) {
    OpponentParts mine = opponent(30, 30, 0, 1);
    OpponentParts theirs = opponent(30, 30, 0, 2);
    // The zone has no collider of its own; the test hands it the boxes directly, so it decides
    // which contacts are reported and in what order.
    GameObject& zone = rt.createObject("Separator", mine.root);
    auto& check = zone.add<checkCollision>();
    frames(2);
    // The zone finds its driver by itself, from its place under the opponent's root.
    ASSERT_EQ(check.OAI.get(), mine.ai);
    check.onTriggerEnter(*mine.box);  // its own car does not count
    EXPECT_FALSE(mine.ai->ck);
    // No frame runs between hiding the part and reporting the contact, so the other driver can't
    // show it again first.
    theirs.child->setActive(false);  // a ghost is passed through
    check.onTriggerEnter(*theirs.box);
    EXPECT_FALSE(mine.ai->ck);
    theirs.child->setActive(true);
    check.onTriggerEnter(*theirs.box);
    EXPECT_TRUE(mine.ai->ck);
    // Only the zone's own car rushes. If both did, they would move ahead together and might still
    // overlap.
    EXPECT_FALSE(theirs.ai->ck);
}

}  // namespace
}  // namespace qv::test
