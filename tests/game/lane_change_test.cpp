// Lane changing: the lane steps and the clips that carry them out, the clips' speeds, the
// skid-mark counter shared by the program and its timing, the lock and the simpler input.
#include "car_fixture.hpp"
#include "game/car/LaneChangeAnimSpeedManager.hpp"

namespace qv::test {
namespace {

struct Lanes : ::testing::Test {
    std::unique_ptr<CarRun> run = std::make_unique<CarRun>();
    // A request as the swipe input leaves it; the controller takes it in the next frame.
    void ask(bool right) {
        (right ? run->swipe().SwipingRight : run->swipe().SwipingLeft) = true;
        run->swipe().wait_for_touch_again = true;
        run->frames(1);
    }
    bool marks() { return run->active("PlayerCar/CarLane/StraightSkidMarks"); }
    int counter() { return run->ai().counter(); }
};

TEST_F(Lanes, EachRequestStepsOneLaneWithItsClipAndTheOuterLanesRefuse) {
    struct Case {
        int from;
        bool right;
        int to;
        const char* clip;  // empty: no clip starts
    };
    const Case cases[] = {
        {0, true, 1, "PlayerCarMovingRightFromMiddle"},
        {-1, true, 0, "PlayerCarMovingMiddleFromLeft"},
        {1, true, 1, ""},
        {0, false, -1, "PlayerCarMovingLeftFromMiddle"},
        {1, false, 0, "PlayerCarMovingMiddleFromRight"},
        {-1, false, -1, ""},
    };
    for (const Case& c : cases) {
        run = std::make_unique<CarRun>();
        run->ai().CarLane = c.from;
        ask(c.right);
        EXPECT_EQ(run->ai().CarLane, c.to) << c.from << (c.right ? " right" : " left");
        EXPECT_EQ(run->laneClips().playingClip(), c.clip);
        EXPECT_EQ(counter(), *c.clip ? 1 : 0);
        EXPECT_FALSE(run->swipe().SwipingRight || run->swipe().SwipingLeft);
        // Refused or not, the input re-arms a tenth of a second later.
        run->frames(5);
        EXPECT_TRUE(run->swipe().wait_for_touch_again);
        run->frames(2);
        EXPECT_FALSE(run->swipe().wait_for_touch_again);
    }
}

TEST_F(Lanes, TheClipsCarryTheBodyFromLaneToLaneOfTheTable) {
    struct Step {
        bool right;
        float x;
    };
    for (const Step s : {Step{true, 14}, Step{false, 0}, Step{false, -14}, Step{true, 0}}) {
        ask(s.right);
        run->frames(90);
        const Vec3 at = run->lane().transform().localPosition();
        EXPECT_NEAR(at.x, s.x, 1e-3f);
        EXPECT_NEAR(at.z, -20, 1e-3f);  // the body rides behind its carrier
    }
    struct Clip {
        const char* name;
        float from, to;
    };
    for (const Clip c :
         {Clip{LaneChanger::kRightFromMiddle, 0, 14}, Clip{LaneChanger::kLeftFromMiddle, 0, -14},
          Clip{LaneChanger::kMiddleFromRight, 14, 0}, Clip{LaneChanger::kMiddleFromLeft, -14, 0}}) {
        const AnimationClip* clip = run->laneClips().clip(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        const auto& keys = clip->positions.at(0).keys;
        EXPECT_EQ(keys.front().value.x, c.from) << c.name;
        EXPECT_EQ(keys.back().value.x, c.to) << c.name;
    }
}

TEST_F(Lanes, ClipSpeedFollowsTheLapSpeedCorrectedForBoostAndSlowMotion) {
    struct Case {
        float timeScale;
        float speed;
    };
    // With the lap-2 speed 2.4: slow motion 1.5 times, boost 0.75 times, bounds inclusive.
    const Case cases[] = {{1, 2.4f},     {2, 1.8f},     {0.5f, 3.6f},  {1.5f, 2.4f},
                          {0.2f, 3.6f},  {0.6f, 3.6f},  {1.9f, 1.8f},  {2.1f, 1.8f},
                          {0.19f, 2.4f}, {0.61f, 2.4f}, {1.89f, 2.4f}, {2.11f, 2.4f}};
    run->laps().CurrentLap = 2;
    run->frames(1);
    bool right = true;
    for (const Case& c : cases) {
        run->rt.time.setTimeScale(c.timeScale);
        ask(right);
        const std::string clip = run->laneClips().playingClip();
        ASSERT_FALSE(clip.empty());
        EXPECT_NEAR(run->laneClips().state(clip)->speed, c.speed, 1e-5f) << c.timeScale;
        right = !right;
        run->frames(30);
    }
}

TEST_F(Lanes, LaneChangesGetQuickerOverTheFirstSecondsAndLapByLap) {
    LaneChanger& changer = run->changer();
    EXPECT_FLOAT_EQ(changer.LaneChangingSpeed, 1.75f);
    run->frames(61);
    EXPECT_FLOAT_EQ(changer.LaneChangingSpeed, 2.0f);
    run->frames(120);
    EXPECT_FLOAT_EQ(changer.LaneChangingSpeed, 2.25f);
    const float byLap[] = {2.4f, 2.5f, 2.6f, 2.7f, 2.8f, 2.9f, 3.0f};
    for (int lap = 2; lap <= 8; ++lap) {
        run->laps().CurrentLap = lap;
        run->frames(1);
        EXPECT_FLOAT_EQ(changer.LaneChangingSpeed, byLap[lap - 2]) << "lap " << lap;
    }
    for (int lap : {9, 12, 1}) {  // beyond the table, and lap 1: the last value stays
        run->laps().CurrentLap = lap;
        run->frames(1);
        EXPECT_FLOAT_EQ(changer.LaneChangingSpeed, 3.0f) << "lap " << lap;
    }
}

TEST_F(Lanes, TwoQuickChangesShowTheSkidMarksUntilTheWindowCloses) {
    EXPECT_FALSE(marks());
    ask(true);
    run->frames(9);  // 0.15 s later: one change shows nothing
    ask(false);
    EXPECT_EQ(counter(), 2);
    run->frames(7);
    EXPECT_FALSE(marks());
    run->frames(3);  // 0.15 s after the second change
    EXPECT_TRUE(marks());
    run->frames(10);  // the window is 0.35 s from the second change
    EXPECT_TRUE(marks());
    run->frames(3);
    EXPECT_EQ(counter(), 0);
    EXPECT_FALSE(marks());
    run->frames(20);
    EXPECT_FALSE(marks());
}

TEST_F(Lanes, AThirdQuickChangeKeepsMarksShownButStopsMarksToCome) {
    ask(true);
    ask(false);
    ask(false);  // counter 3 before the marks were due
    EXPECT_EQ(counter(), 3);
    run->frames(15);
    EXPECT_FALSE(marks());

    run = std::make_unique<CarRun>();
    ask(true);
    ask(false);
    run->frames(12);
    ASSERT_TRUE(marks());
    ask(true);  // after they showed
    EXPECT_EQ(counter(), 3);
    run->frames(18);
    EXPECT_TRUE(marks());
    run->frames(6);
    EXPECT_FALSE(marks());
}

TEST_F(Lanes, ARefusedRequestRestartsTheWindowWithoutCounting) {
    ask(true);  // lane 1, counter 1
    run->frames(17);
    ask(true);  // refused at the right edge, 0.3 s later
    EXPECT_EQ(counter(), 1);
    run->frames(9);  // 0.45 s after the first: its window would have closed by now
    EXPECT_EQ(counter(), 1);
    ask(false);
    EXPECT_EQ(counter(), 2);
}

TEST_F(Lanes, TheCounterIsOneForTheProgramAndOutlivesTheLevel) {
    ask(true);
    EXPECT_EQ(counter(), 1);
    auto& second = run->rt.createObject("Other").add<PlayerCarAI>();
    run->frames(1);
    EXPECT_EQ(second.counter(), 1);
    run->rt.loadScene("level2");  // the pending window end goes with the old scene
    run->frames(30);
    EXPECT_EQ(run->ai().counter(), 1);
}

TEST_F(Lanes, WhileTheLineIsLockedRequestsWaitAndAreServedOnRelease) {
    run->ai().lockTheLine = true;
    ask(true);
    run->frames(20);
    EXPECT_EQ(run->ai().CarLane, 0);
    EXPECT_TRUE(run->swipe().SwipingRight);
    EXPECT_TRUE(run->swipe().wait_for_touch_again);
    run->ai().lockTheLine = false;
    run->frames(1);
    EXPECT_EQ(run->ai().CarLane, 1);
    EXPECT_FALSE(run->swipe().SwipingRight);
}

TEST_F(Lanes, TheSimplerInputMovesTwoLanesWhileAFingerRestsAndNothingElseSteers) {
    auto& simple = run->car().add<SwipeTest>();
    run->rt.awaken(run->car());
    run->ai().Swiper = &simple;
    run->ai().SWIPE_SCRIPT = 1;
    run->ai().CarLane = -1;
    simple.SwipingRight = true;
    run->frames(1);
    EXPECT_EQ(run->ai().CarLane, 0);
    run->frames(1);
    EXPECT_EQ(run->ai().CarLane, 1);
    EXPECT_EQ(counter(), 0);  // this input leaves the skid counter alone
    run->ai().SWIPE_SCRIPT = 0;
    run->ai().CarLane = 0;
    simple.SwipingLeft = true;
    simple.SwipingRight = false;
    run->swipe().SwipingLeft = true;
    run->frames(5);
    EXPECT_EQ(run->ai().CarLane, 0);
}

}  // namespace
}  // namespace qv::test
