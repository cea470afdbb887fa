// Opponents that change lane and surge as the player closes in: which moves a lane request
// makes, when the approach and the timer raise requests, and the shape of a speed surge.
#include <string>
#include <vector>

#include "content/opponent_moves_prefab.hpp"
#include "game/car/LaneChanger.hpp"
#include "game/opponents/OpponentLaneChageController.hpp"
#include "game/opponents/OpponentSpeedChanger.hpp"
#include "level_fixture.hpp"
#include "opponents_fixture.hpp"

namespace qv::test {
namespace {

constexpr float kFar = 500;  // world units: well out of reach of both triggers
// Inside both reaches, 80 units for lane changes and 70 for surges.
constexpr float kNear = 40;

// One racing opponent at rest on its starting waypoint, with its lane clips, both components,
// and a stand-in for the player's body kept at a fixed distance ahead of it.
struct MovesWorld : RingWorld {
    OpponentParts o;
    Animation* anim = nullptr;
    OpponentLaneChageController* lanes = nullptr;
    OpponentSpeedChanger* surge = nullptr;
    GameObject* playerBody = nullptr;

    explicit MovesWorld(int lane = 0, float normalSpeed = 0) {
        o = opponent(30, 30, normalSpeed);
        // Set before the first frame, in which the driver puts the body into this lane.
        o.ai->MyLane = lane;
        anim = &o.root->add<Animation>();
        // Nothing plays unasked, so any clip a test finds playing was started by a lane request.
        anim->playAutomatically = false;
        // The ends are given in lanes, not in world units; one lane is 14 units.
        anim->addClip(opponentLaneClip(LaneChanger::kRightFromMiddle, 0, 1));
        anim->addClip(opponentLaneClip(LaneChanger::kLeftFromMiddle, 0, -1));
        anim->addClip(opponentLaneClip(LaneChanger::kMiddleFromRight, 1, 0));
        anim->addClip(opponentLaneClip(LaneChanger::kMiddleFromLeft, -1, 0));
        lanes = &o.root->add<OpponentLaneChageController>();
        surge = &o.root->add<OpponentSpeedChanger>();
        playerBody = &rt.createObject("CarLane", o.root->parent());
        // Both triggers stay quiet until a test brings the player closer.
        placePlayer(kFar);
        lanes->Player_Car = playerBody;
        surge->Player_Car = playerBody;
    }

    // Straight ahead of the middle lane, on the opponent's carrier so the gap never changes.
    void placePlayer(float ahead) { playerBody->transform().setLocalPosition({0, 0, ahead}); }

    // Counts real time, not scaled time. The added half rounds to the nearest frame, so that 0.6 s
    // gives 36 frames even if the division comes out just below 36.
    void seconds(double s) { frames(static_cast<int>(s / kStepDt + 0.5)); }

    // Scaled times at which the opponent's lane changed, over `s` seconds.
    std::vector<double> laneChangeTimes(double s) {
        std::vector<double> at;
        int lane = o.ai->MyLane;
        for (int i = 0; i < static_cast<int>(s / kStepDt + 0.5); ++i) {
            frames(1);
            // Lanes are compared once a frame, so a time is exact to one frame.
            if (o.ai->MyLane != lane) at.push_back(rt.time.time());
            lane = o.ai->MyLane;
        }
        return at;
    }
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    // Stops this helper when the counts differ, before the loop could read past the end of `want`.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.1) << "change " << i;
}

// An outer lane leads only to the middle, and the middle only to the sides. A car in lane 1 with
// left and right allowed but not the centre therefore stays where it is.
TEST(OpponentLanes, ARequestMakesOnlyTheMoveItsLaneAllows) {
    struct Case {
        int lane;
        bool left, center, right;
        int after;
        const char* clip;  // nullptr: nothing plays
    };
    for (const Case c : {
             Case{1, false, true, false, 0, LaneChanger::kMiddleFromRight},
             Case{1, true, false, true, 1, nullptr},  // only the middle is a neighbour
             Case{-1, false, true, false, 0, LaneChanger::kMiddleFromLeft},
             Case{-1, true, false, true, -1, nullptr},
             Case{0, true, false, false, -1, LaneChanger::kLeftFromMiddle},
             Case{0, false, false, true, 1, LaneChanger::kRightFromMiddle},
             Case{0, false, true, false, 0, nullptr},
         }) {
        MovesWorld w(c.lane);
        w.lanes->CanChangeLane = true;
        w.lanes->CanMoveLeft = c.left;
        w.lanes->CanMoveCenter = c.center;
        w.lanes->CanMoveRight = c.right;
        // The components get their first frames before the request, so the third frame does
        // nothing but serve it.
        w.frames(2);
        w.lanes->ChangeMyLane = true;
        w.frames(1);
        const std::string where = "from lane " + std::to_string(c.lane);
        // The request is cleared even when no move was possible; otherwise it would wait and fire
        // later, once a move became allowed.
        EXPECT_FALSE(w.lanes->ChangeMyLane) << where << ": the request is used up";
        EXPECT_EQ(w.o.ai->MyLane, c.after) << where;
        EXPECT_EQ(w.anim->playingClip(), c.clip ? c.clip : "") << where;
    }
}

TEST(OpponentLanes, TheClipCarriesTheCarIntoItsNewLaneAtItsOwnSpeedWhateverTheTimeScale) {
    MovesWorld w(1);
    w.lanes->CanChangeLane = true;
    w.lanes->CanMoveCenter = true;
    w.frames(2);
    EXPECT_FLOAT_EQ(w.o.root->transform().localPosition().x, 14);
    w.rt.time.setTimeScale(2);  // a boost does not hurry the opponents' clips
    w.lanes->ChangeMyLane = true;
    w.frames(1);
    // The player's clips are slowed in a boost, but this speed stays 1.25 at a time scale of 2.
    EXPECT_FLOAT_EQ(w.anim->state(LaneChanger::kMiddleFromRight)->speed, 1.25f);
    w.seconds(0.6);  // 1.2 scaled seconds: the 0.8 s clip is over
    EXPECT_NEAR(w.o.root->transform().localPosition().x, 0, 1e-3);
}

TEST(OpponentLanes, AnOuterLaneCarThatMayNotReturnToTheMiddleStaysPut) {
    MovesWorld w(1);
    w.lanes->CanChangeLane = true;
    w.lanes->CanMoveLeft = w.lanes->CanMoveRight = true;
    w.lanes->RandomlyChangeLane = true;
    // Five seconds at this interval raise several requests. None of them may move the car, and
    // none may be left pending.
    w.lanes->RandomLaneChangingTimeInterval = 1;
    EXPECT_TRUE(w.laneChangeTimes(5).empty());
    EXPECT_FALSE(w.lanes->ChangeMyLane);
    EXPECT_NEAR(w.o.root->transform().localPosition().x, 14, 1e-3);
}

// With even odds the expected count is 200 a side with a standard deviation of 10, so the bound of
// 150 lies five deviations away and chance alone will hardly reach it.
TEST(OpponentLanes, FromTheMiddleBothSidesComeUpAboutEquallyOften) {
    MovesWorld w(0);
    w.lanes->CanChangeLane = true;
    w.lanes->CanMoveLeft = w.lanes->CanMoveRight = true;
    w.frames(2);
    int right = 0;
    int left = 0;
    for (int i = 0; i < 400; ++i) {
        // The lane number is put back by hand, so that the next request starts from the middle
        // again without waiting for a return.
        w.o.ai->MyLane = 0;
        w.lanes->ChangeMyLane = true;
        w.frames(1);
        right += w.o.ai->MyLane == 1;
        left += w.o.ai->MyLane == -1;
    }
    // The sum shows that no request was lost: with both sides allowed, the car moved on all 400.
    EXPECT_EQ(right + left, 400);
    EXPECT_GT(right, 150);
    EXPECT_GT(left, 150);
}

// Left from the middle and back again, so every request that is made shows as a change.
void swerveLeft(OpponentLaneChageController& lanes) {
    // Right stays off, which leaves exactly one possible move in either lane: 0 to -1, then -1 to
    // 0. No random choice is involved and the change times can be predicted.
    lanes.CanChangeLane = true;
    lanes.CanMoveLeft = true;
    lanes.CanMoveCenter = true;
}

// The player is close from the start, so the first change comes at 3 s and the next ones at 13 and
// 23. The fourth would be due at 33, after the 25 s watched here.
TEST(OpponentLanes, TheApproachWaitsThreeSecondsThenTenAfterEachChange) {
    MovesWorld w;
    swerveLeft(*w.lanes);
    w.placePlayer(kNear);
    expectTimes(w.laneChangeTimes(25), {3.0, 13.0, 23.0});
}

TEST(OpponentLanes, TheApproachTriggerReachesExactlyTheLaneChangingDistance) {
    struct Case {
        float ahead;
        bool changes;
    };
    for (const Case c : {Case{79.9f, true}, Case{80.1f, false}, Case{kFar, false}}) {
        MovesWorld w;
        swerveLeft(*w.lanes);
        w.placePlayer(c.ahead);
        // Four seconds are enough for the first change at 3 s and too short for the second at 13,
        // so the count is one or none.
        EXPECT_EQ(w.laneChangeTimes(4).size(), c.changes ? 1u : 0u) << "player " << c.ahead;
    }
}

TEST(OpponentLanes, NothingChangesWhileTheMasterSwitchIsOff) {
    MovesWorld w;
    // All three moves are allowed and the player is near; only `CanChangeLane` is left off. The 5
    // s watched go past the 3 s at which an approach would otherwise cause a change.
    w.lanes->CanMoveLeft = w.lanes->CanMoveCenter = w.lanes->CanMoveRight = true;
    w.placePlayer(kNear);
    EXPECT_TRUE(w.laneChangeTimes(5).empty());
    EXPECT_EQ(w.anim->playingClip(), "");
}

// The first change comes in the very first frame, and the later ones fall on multiples of the
// interval: 4, 8 and 12 s. With the player near the times are the same, so the approach adds no
// changes of its own at 3 or 13 s.
TEST(OpponentLanes, OnATimerTheLaneChangesAtOnceAndThenEveryIntervalWhereverThePlayerIs) {
    for (const float ahead : {kFar, kNear}) {
        MovesWorld w;
        swerveLeft(*w.lanes);
        w.lanes->RandomlyChangeLane = true;
        w.lanes->RandomLaneChangingTimeInterval = 4;
        w.placePlayer(ahead);
        expectTimes(w.laneChangeTimes(13), {kStepDt, 4.0, 8.0, 12.0});
    }
}

// Scaled time and the NormalSpeed expected then.
struct SpeedAt {
    double time;
    float speed;
};

void expectProfile(MovesWorld& w, const std::vector<SpeedAt>& profile) {
    for (const SpeedAt& p : profile) {
        // The times are absolute and must rise, since only the difference from now is run. This
        // holds at a time scale of 1, because `seconds` counts real time.
        w.seconds(p.time - w.rt.time.time());
        EXPECT_FLOAT_EQ(w.o.ai->NormalSpeed, p.speed) << "at " << p.time << " s";
    }
}

TEST(OpponentSurges, AMultipleSurgeRisesThenSinksByTwoStepsThenRestoresTheFirstFrameSpeed) {
    MovesWorld w(0, 20);
    // This frame lets the component note 20 as the speed to return to, before the test changes it.
    w.frames(1);
    w.o.ai->NormalSpeed = 26;  // changed by the scene later: the surge still ends at 20
    w.surge->changeSpeed(3);
    EXPECT_TRUE(w.surge->once);
    // One step is 10. The surge adds 3 × 10 to the current 26, giving 56; about 2 s later two
    // steps come off, whatever the multiple, giving 36; about 2 s after that the noted 20 is
    // restored.
    expectProfile(w, {{1.9, 56}, {2.1, 36}, {3.9, 36}, {4.1, 20}});
    // The speed is back to normal but the flag stays set until about 10 s after the call, which
    // spaces out the surges of an approached car.
    EXPECT_TRUE(w.surge->once);
    expectProfile(w, {{10.1, 20}});
    EXPECT_FALSE(w.surge->once);
}

TEST(OpponentSurges, AnApproachedOpponentRestsTwoSecondsThenSurgesEveryTenSeconds) {
    MovesWorld w(0, 20);
    w.surge->CanChangeSpeed = true;
    w.placePlayer(kNear);
    // The checks stand close to either side of the changes. The speed goes 20, 30 at 2 s, 10 at 4
    // s and 20 again at 6 s; the next surge starts at 12 s, ten seconds after the first.
    expectProfile(w, {{1.9, 20},
                      {2.1, 30},
                      {3.9, 30},
                      {4.1, 10},
                      {6.1, 20},
                      {11.9, 20},
                      {12.1, 30},
                      {14.2, 10},
                      {16.2, 20}});
}

TEST(OpponentSurges, NoSurgeWhenSwitchedOffOrThePlayerIsBeyondTheDistance) {
    struct Case {
        bool on;
        float ahead;
    };
    for (const Case c : {Case{false, kNear}, Case{true, 70.1f}, Case{true, kFar}}) {
        MovesWorld w(0, 20);
        w.surge->CanChangeSpeed = c.on;
        w.placePlayer(c.ahead);
        w.seconds(5);
        EXPECT_FALSE(w.surge->once) << "on " << c.on << " player " << c.ahead;
        EXPECT_FLOAT_EQ(w.o.ai->NormalSpeed, 20);
    }
    MovesWorld w(0, 20);
    w.surge->CanChangeSpeed = true;
    // Just inside the reach of 70, as the counterpart of the 70.1 above. The check at 2.1 s comes
    // right after the 2 s rest.
    w.placePlayer(69.9f);
    w.seconds(2.1);
    EXPECT_TRUE(w.surge->once);
}

// The driver leaves the mover alone while its speed is less than 5 from the normal speed. A step
// of 4 gives 104 and then 96, both only 4 away from the mover's 100, so nothing is felt. A step of
// 10 gives 110 and then 90, and the mover follows both.
TEST(OpponentSurges, TheMoverFeelsOnlySurgesOfFiveOrMore) {
    struct Case {
        float step;
        float duringSurge;
        float duringSlump;
    };
    for (const Case c : {Case{4, 100, 100}, Case{10, 110, 90}}) {
        MovesWorld w(0, 100);
        w.surge->SpeedIncrementValue = c.step;
        w.frames(2);
        EXPECT_FLOAT_EQ(w.o.mover->speed, 100);
        w.surge->changeSpeed();
        // One second in is the middle of the raised phase; two more reach the middle of the
        // lowered one.
        w.seconds(1);
        EXPECT_FLOAT_EQ(w.o.mover->speed, c.duringSurge) << "step " << c.step;
        w.seconds(2);
        EXPECT_FLOAT_EQ(w.o.mover->speed, c.duringSlump) << "step " << c.step;
    }
}

TEST(OpponentMovesInLevels, TheLevelFileSwitchesBothOnForEveryOpponentAndThePlayerSetsThemOff) {
    for (const auto& [scene, on] :
         {std::pair<const char*, bool>{"level3", true}, {"level1", false}}) {
        LevelRun run(scene, {{"SHOW_TUTORAIL", 1}});
        const std::vector<GameObject*> cars = run.rt.findAllWithTag("Opponent");
        // Without a car the loop below would check nothing and the test would pass.
        ASSERT_FALSE(cars.empty()) << scene;
        GameObject* body = run.rt.find("PlayerCar/CarLane");
        for (GameObject* car : cars) {
            const auto* lanes = car->get<OpponentLaneChageController>();
            const auto* surge = car->get<OpponentSpeedChanger>();
            // Must come before the fields are read, because a component that is absent gives null.
            ASSERT_TRUE(lanes && surge && car->get<Animation>()) << scene;
            EXPECT_EQ(lanes->CanChangeLane, on) << scene;
            // For level 1 this says only that the three moves are not all allowed, not that each
            // is off.
            EXPECT_EQ(lanes->CanMoveCenter && lanes->CanMoveLeft && lanes->CanMoveRight, on);
            EXPECT_EQ(surge->CanChangeSpeed, on) << scene;
            EXPECT_EQ(lanes->Player_Car.get(), body) << scene;
            EXPECT_EQ(surge->Player_Car.get(), body) << scene;
        }
    }
}

TEST(OpponentMovesInLevels, InLevel3TheOpponentsLeaveTheirStartingLanes) {
    LevelRun run("level3", {{"SHOW_TUTORAIL", 1}});
    // The player's car is left idle here, and mines would disturb the run.
    run.clearMines();
    const std::vector<GameObject*> cars = run.rt.findAllWithTag("Opponent");
    std::vector<int> first;
    for (GameObject* car : cars) first.push_back(car->get<Opponent_AI>()->MyLane);
    bool moved = false;
    // Allows up to a minute of game time and stops at the first car that leaves its lane. One car
    // is enough, since which one goes first, and when, depends on how the race unfolds.
    for (int i = 0; i < 60 * 60 && !moved; ++i) {
        run.frames(1);
        for (size_t c = 0; c < cars.size(); ++c)
            moved = moved || cars[c]->get<Opponent_AI>()->MyLane != first[c];
    }
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace qv::test
