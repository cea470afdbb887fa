// The player car's speed: the climb and fall with their lerp rule, the lap bonus, the per-frame
// stop, the finish camera and its slow-down; the engine sound and the wheels.
#include <functional>

#include "car_fixture.hpp"
#include "game/car/PlayerCarWheelSpeedManager.hpp"

namespace qv::test {
namespace {

// Stands in for the crash component, which the wheels know only by name.
class FakeCrashCar : public ComponentOf<FakeCrashCar> {
public:
    // The wheels know this component only through its registered type name and field name, so both
    // strings must stay exactly as spelled or the wheel test no longer reaches the flag.
    static constexpr std::string_view kTypeName = "CrashCar";
    static void describe(SchemaBuilder<FakeCrashCar>& b) { b.field("once", &FakeCrashCar::once); }
    bool once = false;
};

// One frame's length in seconds at 60 frames a second, before the time scale is applied; the
// expected lerp steps below are built from it.
constexpr float kFrame = 1.0f / 60;

// The car held at one waypoint: its mover stands still while the speed manager commands it.
struct Held : CarRun {
    // With the mover disabled the waypoint stays where a test puts it, however many frames run.
    // The speed manager still writes the mover's speed, so the commanded value can be read without
    // the car driving out of the tested range.
    explicit Held(const std::string& scene = "level1") : CarRun(scene) {
        mover().setEnabled(false);
    }
    void at(int waypoint) { mover().moveToWaypoint(waypoint); }
    bool finishCam() { return active("Finish Camera"); }
};

// Each case runs one frame from a set speed. Waypoints 9, 10, 20 and 21 pin both borders of the
// turn, and the last two cases show that the lerp is applied in one direction only: 195 is not
// pulled down to 190, nor 140 up to 150.
TEST(PlayerSpeed, ClimbsOutsideTurnsAndFallsInsideThemByTheLerpRule) {
    struct Case {
        int waypoint;
        float timeScale;
        float from;
        float expected;  // after one frame
    };
    // Turn from waypoint 10 to 20, both ends inside; cruise 190, turns 150.
    const auto climb = [](float t, float s) { return t + (190 - t) * kFrame * s * 0.01f; };
    // Falling uses twice the climb's rate. From 170 at time scale 1, one frame climbs 20 / 60 *
    // 0.01 to about 170.0033 or falls 20 / 60 * 0.02 to about 169.9933, so the tolerance of 1e-4
    // still tells the two apart.
    const auto fall = [](float t, float s) { return t + (150 - t) * kFrame * s * 0.02f; };
    const Case cases[] = {
        {9, 1, 170, climb(170, 1)}, {10, 1, 170, fall(170, 1)},
        {20, 1, 170, fall(170, 1)}, {21, 1, 170, climb(170, 1)},
        {9, 2, 170, climb(170, 2)}, {15, 0.5f, 170, fall(170, 0.5f)},
        {9, 1, 195, 195},   // above the cruising speed: no climb, no overshoot
        {15, 1, 140, 140},  // below the turn speed: no fall
    };
    for (const Case& c : cases) {
        Held run;
        PlayerCarSpeedManager& speed = run.speed();
        // All five turns are first moved to waypoint 1000, which no case uses, so the level's own
        // turns cannot decide the result; then only the first is given a range.
        for (int r = 0; r < 5; ++r) speed.setTurn(r, 1000, 1000);
        speed.setTurn(0, 10, 20);
        ASSERT_EQ(speed.MaxSpeed, 190);  // the level's 180 and the bonus of lap 1
        ASSERT_EQ(speed.MinSpeed, 150);
        run.at(c.waypoint);
        run.rt.time.setTimeScale(c.timeScale);
        speed.temp = c.from;
        run.frames(1);
        EXPECT_NEAR(speed.temp, c.expected, 1e-4f) << c.waypoint << " at " << c.timeScale;
        EXPECT_EQ(run.mover().speed, speed.temp);
    }
}

// The climb covers about a hundredth of the remaining gap per second: (190 - 150) * 0.01 = 0.4.
// The label shows whole units, so it still reads 150.
TEST(PlayerSpeed, FromTheStartTheCarGainsAboutFourTenthsASecond) {
    CarRun run("level1");
    EXPECT_NEAR(run.mover().speed, 150, 0.01f);
    run.frames(60);
    EXPECT_NEAR(run.mover().speed, 150.4f, 0.02f);
    EXPECT_EQ(run.speed().CarSpeedText->text, "150");
}

TEST(PlayerSpeed, EachLapFromOneToSixRaisesTheCruisingSpeedOnce) {
    Held run;
    PlayerCarSpeedManager& speed = run.speed();
    EXPECT_EQ(speed.MaxSpeed, 190);
    // Three frames per lap show that the bonus of 10 is added once when the lap changes and not
    // again on each frame: lap 2 gives 200, lap 6 gives 240.
    for (int lap = 2; lap <= 6; ++lap) {
        run.laps().CurrentLap = lap;
        run.frames(3);
        EXPECT_EQ(speed.MaxSpeed, 180 + 10 * lap) << "lap " << lap;
    }
    // Laps past the sixth add nothing, and going back to lap 3 does not pay its bonus a second
    // time, so the speed stays at 180 + 60.
    for (int lap : {7, 3, 8}) {
        run.laps().CurrentLap = lap;
        run.frames(3);
        EXPECT_EQ(speed.MaxSpeed, 240) << "lap " << lap;
    }
}

TEST(PlayerSpeed, ACrashAnEmptyTankOrTheWinStopTheCarByHalfAUnitAFrame) {
    struct Case {
        const char* name;
        std::function<void(CarRun&)> stop;
        float timeScale;
    };
    // The boosted case expects the same half unit at time scale 2, so the fall counts frames and
    // not scaled time. The paused win shows that a pause does not hold up the stop after a win.
    const Case cases[] = {
        {"fuel", [](CarRun& r) { r.setKey("FUEL_ENDED", 1); }, 1},
        {"fuel in a boost", [](CarRun& r) { r.setKey("FUEL_ENDED", 1); }, 2},
        {"crash", [](CarRun& r) { r.setKey("CAR_CRASHED", 1); }, 1},
        {"won", [](CarRun& r) { r.laps().LevelCompleted = true; }, 1},
        {"won while paused",
         [](CarRun& r) {
             r.laps().LevelCompleted = true;
             r.setKey("IS_PAUSED", 1);
         },
         1},
    };
    for (const Case& c : cases) {
        CarRun run("level1");
        run.frames(30);
        c.stop(run);
        run.rt.time.setTimeScale(c.timeScale);
        const float before = run.speed().temp;
        run.frames(1);
        EXPECT_EQ(run.mover().speed, before) << c.name;  // handed over, then lowered
        run.frames(10);
        EXPECT_NEAR(run.mover().speed, before - 5, 1e-3f) << c.name;
        // Enough frames to use up the whole speed at half a unit each. A speed such as 150.2 ends
        // at about 0.2, since a further step would take it below zero; the 30 frames after that
        // check that it neither creeps down nor climbs again.
        run.frames(static_cast<int>(before / 0.5f) + 1);
        const float rest = run.mover().speed;
        EXPECT_GE(rest, 0) << c.name;
        EXPECT_LT(rest, 0.5f) << c.name;
        run.frames(30);
        EXPECT_EQ(run.mover().speed, rest) << c.name;
    }
}

TEST(PlayerSpeed, PausedDuringTheRaceTheCommandedSpeedIsLeftAlone) {
    CarRun run("level1");
    run.frames(10);
    run.setKey("IS_PAUSED", 1);
    // A value the speed manager would not produce itself, so if it wrote its own speed during the
    // pause, the check would show it.
    run.mover().speed = 123;
    run.frames(20);
    EXPECT_EQ(run.mover().speed, 123);
}

TEST(FinishCamera, TakesOverPastItsWaypointOnTheFinalLapOnly) {
    struct Case {
        const char* scene;
        int after;   // the camera comes past this waypoint
        int slowTo;  // and slows time down from 41 to this one
    };
    for (const Case c : {Case{"level1", 267, 272}, Case{"level2", 131, 139}}) {
        Held run(c.scene);
        // One lap early, even a waypoint well past the camera's must not trigger it. On the final
        // lap the border is strict: 267 itself leaves the camera off and 268 switches it on in
        // level1.
        run.laps().CurrentLap = run.laps().FinalLap - 1;
        run.at(c.after + 3);
        run.frames(2);
        EXPECT_FALSE(run.finishCam()) << c.scene;
        run.laps().CurrentLap = run.laps().FinalLap;
        run.at(c.after);
        run.frames(2);
        EXPECT_FALSE(run.finishCam()) << c.scene;
        run.at(c.after + 1);
        run.frames(1);
        ASSERT_TRUE(run.finishCam()) << c.scene;
        EXPECT_TRUE(run.speed().chk);
        EXPECT_FALSE(run.active("PlayerCar/CameraRig/Main Camera"));
        const Vec3 cam = run.rt.find("Finish Camera")->transform().position();
        // The test does not fix which of the three places is picked, so a match with one of them
        // is enough.
        bool placed = false;
        for (const char* p : {"Place1", "Place2", "Place3"})
            placed |=
                distance(
                    cam,
                    run.rt.find(std::string("FinishCameraPlaces/") + p)->transform().position()) <
                1e-3f;
        EXPECT_TRUE(placed) << c.scene;

        // The slow-down: towards 0.3 from waypoint 41 to its end, else back towards 1.
        struct Ease {
            int waypoint;
            float target;
        };
        for (const Ease e :
             {Ease{c.slowTo, 0.3f}, Ease{c.slowTo + 1, 1}, Ease{41, 0.3f}, Ease{40, 1}}) {
            run.at(e.waypoint);
            // Reset for each case, and chosen between the two targets so that either direction
            // shows. The step uses the scaled frame time, 1/60 * 0.6 * 1.5 = 0.015, giving 0.5955
            // towards 0.3 and 0.606 towards 1.
            run.rt.time.setTimeScale(0.6f);
            run.frames(1);
            const float expected = 0.6f + (e.target - 0.6f) * (kFrame * 0.6f * 1.5f);
            EXPECT_NEAR(run.rt.time.timeScale(), expected, 1e-5f) << c.scene << " " << e.waypoint;
        }
    }
}

TEST(EngineSound, PitchFollowsTheSpeedWithoutBoundsAndDropsAtEachGearChange) {
    CarRun run("level1");
    run.speed().setEnabled(false);  // the test sets the speed
    AudioSource& engine = *run.rt.find("ParentFollower")->get<AudioSource>();
    EXPECT_EQ(engine.clip, "engine_loop");
    EXPECT_TRUE(engine.loop);
    EXPECT_TRUE(engine.isPlaying());
    struct Case {
        float speed;
        float pitch;
    };
    // The pitch is (speed - 50) / 100, with no clamp at either end of these values: 250 gives 2
    // and 50 gives 0.
    for (const Case c :
         {Case{100, 0.5f}, Case{150, 1}, Case{200, 1.5f}, Case{250, 2}, Case{50, 0}}) {
        run.mover().speed = c.speed;
        run.frames(1);
        EXPECT_NEAR(engine.pitch, c.pitch, 1e-5f) << c.speed;
    }
    // At 200 the pitch without a gear change is 1.5. The loop waits for the gear factor to leave
    // 1, and its frame limit ends the wait if no change ever comes.
    run.mover().speed = 200;
    while (run.sound().val == 1 && run.rt.time.frameCount() < 400) run.frames(1);
    EXPECT_NEAR(run.rt.time.frameCount(), 300, 2);  // the first change after 5 s
    // At the change the pitch drops to 1.5 / 1.1, about 1.364; within the next 100 frames it is
    // back at 1.5.
    EXPECT_NEAR(engine.pitch * 1.1f, 1.5f, 0.002f);
    run.frames(100);
    EXPECT_FLOAT_EQ(run.sound().val, 1);
    EXPECT_FLOAT_EQ(engine.pitch, 1.5f);
    const uint64_t first = run.rt.time.frameCount();
    while (run.sound().val == 1 && run.rt.time.frameCount() < first + 600) run.frames(1);
    // The count restarted 100 frames after the first change, so those are added back. At 60 frames
    // a second, 3.5 to 5.5 s is 210 to 330 frames, plus one for noticing the change.
    const uint64_t gap = run.rt.time.frameCount() - first + 100;
    EXPECT_GE(gap, 210u);  // the next one 3.5 to 5.5 s after the first
    EXPECT_LE(gap, 331u);
}

TEST(EngineSound, VolumeFollowsSoundPauseSlowMotionAndTheTutorialFreeze) {
    struct Case {
        int sound, paused, slow, tutorial;
        float timeScale;
        float volume;
    };
    // Only a sound setting of 1 is audible; 2 is as silent as 0. The tutorial mutes the engine
    // only while time stands still: tutorial at scale 1 and scale 0 without the tutorial both keep
    // full volume.
    const Case cases[] = {
        {1, 0, 0, 0, 1, 1},        {0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 1, 0}, {1, 1, 0, 0, 1, 0},
        {1, 0, 1, 0, 1, 1.0f / 3}, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        CarRun run("level1");
        run.setKey("SOUND", c.sound);
        run.setKey("IS_PAUSED", c.paused);
        run.setKey("SLOW_EFFECT", c.slow);
        run.setKey("Showing_TUTORAIL", c.tutorial);
        run.rt.time.setTimeScale(c.timeScale);
        run.frames(1);
        EXPECT_NEAR(run.sound().CarSound->volume, c.volume, 1e-6f)
            << c.sound << c.paused << c.slow << c.tutorial << " " << c.timeScale;
    }
}

TEST(Wheels, SpinWithTheTimeScaleAndWindDownOnceTheCarLiesCrashed) {
    CarRun run("level1");
    GameObject& wheel = *run.rt.find("PlayerCar/CarLane/Car1/WheelFL");
    // Measures the angle between the rotations before and after the frames, not the path
    // travelled, so a wheel spinning at 50 degrees a frame is measured over a single frame.
    auto turned = [&](int frames) {
        const Quat before = wheel.transform().localRotation();
        run.frames(frames);
        return angleBetween(before, wheel.transform().localRotation());
    };
    EXPECT_NEAR(turned(1), 50, 0.01f);
    run.rt.time.setTimeScale(0.5f);
    EXPECT_NEAR(turned(1), 25, 0.01f);
    run.setKey("IS_PAUSED", 1);
    EXPECT_EQ(turned(5), 0);
    run.setKey("IS_PAUSED", 0);
    run.rt.time.setTimeScale(0);
    EXPECT_EQ(turned(5), 0);
    run.rt.time.setTimeScale(1);

    auto& crash = run.rt.createObject("Crash").add<FakeCrashCar>();
    crash.once = true;
    auto& spin = *wheel.get<PlayerCarWheelSpeedManager>();
    ASSERT_TRUE(spin.set("CC", Value(Handle<Component>(&crash))));
    EXPECT_NEAR(turned(3), 3, 0.01f);  // one degree a frame while Temp lasts: 1, 0.5, 0
    EXPECT_EQ(turned(10), 0);
}

}  // namespace
}  // namespace qv::test
