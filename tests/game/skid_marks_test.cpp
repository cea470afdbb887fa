// Tyre marks: the turning marks and squeals in the bends, the straight marks' squeal, and the
// growing trail length.
#include <string>

#include "car_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "game/fx/SkidMarksTester.hpp"
#include "game/fx/SkidTimeManager.hpp"
#include "game/fx/StraightSkidManager.hpp"

namespace qv::test {
namespace {

// Switches tyre marks on and off and counts frames to see when the squeals and trail lengths
// follow. The bend tests park the level's car and move it between waypoints by hand, while the
// straight tests activate the marks object directly with the lane controller disabled. Both depend
// on the SOUND and IS_PAUSED keys, which decide whether shown marks are also heard. The trail
// tests need no level and run on a bare Runtime. Since the delays are measured in frames, adding
// or removing a frame in a helper shifts the checks after it.
constexpr const char* kMarks = "PlayerCar/CarLane/TurningSkidMarks";
constexpr const char* kSqueal1 = "Audio/AllSkidSounds/Skid1";
constexpr const char* kSqueal2 = "Audio/AllSkidSounds/Skid2";

// The player car held still at a chosen waypoint, one bend set from 10 to 12.
struct BendRun : CarRun {
    explicit BendRun(int sound = 1) : CarRun("level2", {{"SOUND", sound}}) {
        // With the speed component off and the mover at 0, the waypoint changes only when a test
        // calls at.
        speed().setEnabled(false);
        mover().setSpeed(0);
        // Overwrites the level's own bends, so that slot 3, set next, is the one range a test can
        // enter.
        for (int i = 0; i < SkidMarksTester::kRanges; ++i) tester().setRange(i, 1000, 1000);
        tester().setRange(3, 10, 12);
        // Waypoint 2 lies outside 10 to 12, so a test begins with the marks hidden.
        at(2);
    }
    SkidMarksTester& tester() { return *lane().get<SkidMarksTester>(); }
    // Includes one frame, so the tester has already seen the new waypoint when this returns. Count
    // that frame when checking a delay.
    void at(int waypoint) {
        mover().moveToWaypoint(waypoint);
        frames(1);
    }
};

TEST(SkidMarks, TheMarksShowInsideABendBothBoundsIncluded) {
    struct Step {
        int waypoint;
        bool shown;
    };
    BendRun run;
    for (const Step s : {Step{9, false}, Step{10, true}, Step{11, true}, Step{12, true},
                         Step{13, false}, Step{0, false}}) {
        run.at(s.waypoint);
        EXPECT_EQ(run.active(kMarks), s.shown) << s.waypoint;
    }
}

TEST(SkidMarks, TheSquealsStartOneFrameAndHalfASecondInAndStopAtOnceOutside) {
    BendRun run;
    // Spends the first frame in the bend: the marks react in it, the first squeal one frame later.
    run.at(10);
    EXPECT_FALSE(run.active(kSqueal1));
    run.frames(1);
    EXPECT_TRUE(run.active(kSqueal1));
    EXPECT_TRUE(run.rt.find(kSqueal1)->get<AudioSource>()->loop);
    run.frames(25);  // under half a second in
    EXPECT_FALSE(run.active(kSqueal2));
    // 25 and 10 make 35 frames since the first squeal was seen, about 0.58 s, which is past the
    // half second.
    run.frames(10);
    EXPECT_TRUE(run.active(kSqueal2));
    EXPECT_GT(run.soundsStarted("skid_loop"), 0);

    // Out of the bend before the second squeal was due: the pending start is dropped too.
    run.at(13);
    // Enters again after a full stop and stays for 5 more frames, long enough for the first squeal
    // but not for the second.
    run.at(11);
    run.frames(5);
    run.at(14);
    EXPECT_FALSE(run.active(kMarks));
    EXPECT_FALSE(run.active(kSqueal1));
    EXPECT_FALSE(run.rt.find(kSqueal1)->get<AudioSource>()->loop);
    // A full second, twice the delay, so a second squeal still pending would have started by now.
    run.frames(60);
    EXPECT_FALSE(run.active(kSqueal2));
}

TEST(SkidMarks, WithoutSoundOrWhilePausedTheMarksShowSilently) {
    struct Case {
        const char* name;
        int sound, paused;
    };
    for (const Case c : {Case{"sound off", 0, 0}, Case{"paused", 1, 1}}) {
        BendRun run(c.sound);
        // Set before the car enters the bend, so the frame of entry already sees the pause.
        run.setKey("IS_PAUSED", c.paused);
        run.at(11);
        run.frames(60);
        EXPECT_TRUE(run.active(kMarks)) << c.name;
        EXPECT_FALSE(run.active(kSqueal1) || run.active(kSqueal2)) << c.name;
        // Sound back on, play running, still in the bend: the squeal follows next frame.
        run.setKey("SOUND", 1);
        // Both keys are put right in either case, though just one of them was wrong, so the two
        // cases share the same ending.
        run.setKey("IS_PAUSED", 0);
        run.frames(2);
        EXPECT_TRUE(run.active(kSqueal1)) << c.name;
    }
}

TEST(SkidMarks, RangesLeftAtTheirDefaultNeverShowTheMarks) {
    CarRun run("level2");
    SkidMarksTester& tester = *run.lane().get<SkidMarksTester>();
    // The range 1000 to 1000 is out of the car's reach here. Unlike in BendRun, the car is left to
    // drive, for 1200 frames or 20 seconds.
    for (int i = 0; i < SkidMarksTester::kRanges; ++i) tester.setRange(i, 1000, 1000);
    for (int i = 0; i < 1200; ++i) {
        run.frames(1);
        ASSERT_FALSE(run.active(kMarks)) << "frame " << i;
    }
}

TEST(StraightSkid, TheSquealsFollowTheMarksStaggeredAndDropWhilePaused) {
    CarRun run("level2");
    run.ai().setEnabled(false);  // the lane controller would take the marks down again
    run.frames(30);              // past the stops of the marks being hidden at the start
    GameObject& marks = *run.lane().find("StraightSkidMarks");
    StraightSkidManager& manager = *marks.get<StraightSkidManager>();
    GameObject& one = *manager.Sound1.get();
    GameObject& two = *manager.Sound2.get();
    marks.setActive(true);
    run.frames(1);
    EXPECT_TRUE(one.activeSelf());
    EXPECT_TRUE(one.get<AudioSource>()->loop);
    EXPECT_FALSE(two.activeSelf());
    // Seven frames after the marks appear both squeals are on, so the second starts somewhere
    // between frames 2 and 7.
    run.frames(6);
    EXPECT_TRUE(two.activeSelf());
    EXPECT_FLOAT_EQ(one.get<AudioSource>()->volume, 0.1f);

    struct Pause {
        int value;
        float volume;
    };
    // Both 1 and 2 count as paused and silence the squeal by its volume. The 0 comes last, so it
    // also shows the volume returning to 0.1.
    for (const Pause p : {Pause{1, 0}, Pause{2, 0}, Pause{0, 0.1f}}) {
        run.setKey("IS_PAUSED", p.value);
        run.frames(1);
        EXPECT_FLOAT_EQ(two.get<AudioSource>()->volume, p.volume) << p.value;
    }

    marks.setActive(false);
    // No frame has run since the marks were switched off, so the loop flag must drop within
    // setActive itself.
    EXPECT_FALSE(one.get<AudioSource>()->loop);
    run.frames(4);
    EXPECT_TRUE(one.activeSelf());  // the squeal outlasts the marks by a moment
    // The squeals end staggered as they began: the first between frames 5 and 8 after the marks,
    // the second between 9 and 14.
    run.frames(4);
    EXPECT_FALSE(one.activeSelf());
    EXPECT_TRUE(two.activeSelf());
    run.frames(6);
    EXPECT_FALSE(two.activeSelf());
}

TEST(StraightSkid, MarksShownWithoutSoundStartNoSqueal) {
    CarRun run("level2", {{"SOUND", 0}});
    run.ai().setEnabled(false);
    GameObject& marks = *run.lane().find("StraightSkidMarks");
    marks.setActive(true);
    // With sound on, 7 frames were enough for both squeals, so 30 leave ample time for one to
    // start wrongly.
    run.frames(30);
    const StraightSkidManager& manager = *marks.get<StraightSkidManager>();
    EXPECT_FALSE(manager.Sound1.get()->activeSelf());
    EXPECT_FALSE(manager.Sound2.get()->activeSelf());
}

// Two trails on an object of their own, enabled after being built switched off.
struct TrailPair {
    // Must stay the first member: the references below are initialised in order of declaration,
    // and each one is created through rt or obj.
    Runtime rt;
    GameObject& obj = rt.createObject("Marks");
    TrailRenderer& one = rt.createObject("One", &obj).add<TrailRenderer>();
    TrailRenderer& two = rt.createObject("Two", &obj).add<TrailRenderer>();
    SkidTimeManager& grow = obj.add<SkidTimeManager>();

    // The component is added before these fields are filled in, so they have to be set before the
    // first frame runs.
    explicit TrailPair(float bound) {
        grow.MaxSkidTime = bound;
        grow.Trail1 = &one;
        grow.Trail2 = &two;
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product such as 5.9999 still gives 6 frames
        // and not 5.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) rt.frame(kDt);
    }
};

TEST(SkidTime, TrailsGrowBySecondStepsUpToJustPastTheBoundAndRestartOnEachEnable) {
    struct Case {
        float bound;
        float last;
        double growing;  // seconds the steps take
    };
    for (const Case c : {Case{10, 10.1f, 2.0}, Case{3, 3.1f, 0.8}}) {
        TrailPair t(c.bound);
        t.seconds(0.1);
        EXPECT_NEAR(t.one.time, 0.1f, 1e-4) << c.bound;
        t.seconds(0.2);
        EXPECT_NEAR(t.two.time, 1.1f, 1e-4) << c.bound;
        // Runs one second longer than the steps need, to show that the growth ends. With a bound
        // of 3 the time goes 0.1, 1.1, 2.1, 3.1: 2.1 is still under the bound and gets one more
        // step, 3.1 is not.
        t.seconds(c.growing + 1);
        EXPECT_NEAR(t.one.time, c.last, 1e-4) << c.bound;
        EXPECT_NEAR(t.two.time, c.last, 1e-4) << c.bound;
        // The repeating call has to be gone from the schedule, not just have stopped changing the
        // trails.
        EXPECT_FALSE(t.grow.isScheduled("IncreaseTrailTime")) << c.bound;

        t.obj.setActive(false);
        t.seconds(0.1);
        t.obj.setActive(true);
        t.seconds(0.1);
        // Back at 0.1 and not still at 3.1 or 10.1: enabling starts the growth over.
        EXPECT_NEAR(t.one.time, 0.1f, 1e-4) << c.bound;
    }
}

}  // namespace
}  // namespace qv::test
