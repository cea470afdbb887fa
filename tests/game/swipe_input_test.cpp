// Touch and swipe input on a level scene: thresholds and their order, re-arming, boost and slow
// motion from stock, the empty-stock hints, the refusals and the tutorial's paths.
#include <functional>

#include "car_fixture.hpp"

namespace qv::test {
namespace {

// Stands in for the tutorial controller, which the swipe input knows only by name.
class FakeTutorial : public ComponentOf<FakeTutorial> {
public:
    // The swipe input's TutorialObj reference is matched against this string, so it has to stay
    // equal to the real controller's type name or set() in the tutorial test would refuse the
    // fake.
    static constexpr std::string_view kTypeName = "TutorialManagerJS";
    static void describe(SchemaBuilder<FakeTutorial>& b) {
        b.field("CurrentHelp", &FakeTutorial::CurrentHelp)
            .op("ShowUpHelp", &FakeTutorial::ShowUpHelp)
            .op("MovingUp", &FakeTutorial::MovingUp)
            .op("FinishTutorial", &FakeTutorial::FinishTutorial);
    }
    int CurrentHelp = 1;
    // Keeps the calls in order; the test compares the whole list, so a repeated or extra call
    // fails as surely as a missing one.
    std::vector<std::string> calls;
    void ShowUpHelp() { calls.push_back("ShowUpHelp"); }
    void MovingUp() { calls.push_back("MovingUp"); }
    void FinishTutorial() { calls.push_back("FinishTutorial"); }
};

// The cases come in pairs around a limit: 60 pixels across does nothing and 61 changes lane, 120
// up does nothing and 121 counts. The last four mix the axes: 61 across beats 400 up, but 60
// across falls short and leaves the decision to the 121 up.
TEST(SwipeInput, ThresholdsAreStrictAndHorizontalWinsOverVertical) {
    struct Case {
        Vec2 by;
        const char* status;
        int lane;
    };
    // The level sets a threshold of 60 pixels: lanes need more than 60, boost and slow more
    // than 120.
    const Case cases[] = {
        {{60, 0}, "No Value", 0},   {{61, 0}, "Right", 1},     {{-60, 0}, "No Value", 0},
        {{-61, 0}, "Left", -1},     {{0, 120}, "No Value", 0}, {{0, 121}, "Up", 0},
        {{0, -120}, "No Value", 0}, {{0, -121}, "Down", 0},    {{61, 400}, "Right", 1},
        {{-61, -400}, "Left", -1},  {{60, 121}, "Up", 0},      {{-60, -121}, "Down", 0},
    };
    for (const Case& c : cases) {
        // A new run per case, because the lane carries over from one swipe to the next.
        CarRun run;
        // The table only makes sense for a threshold of 60, so a different level value stops the
        // test here instead of failing case after case.
        ASSERT_EQ(run.swipe().swape_distt, 60);
        run.flick(c.by);
        run.settle();
        // Status tells which gesture was recognised, not whether an effect followed: a default run
        // has no stock, yet 121 pixels up still reads "Up".
        EXPECT_EQ(run.swipe().Status, c.status) << c.by.x << "," << c.by.y;
        EXPECT_EQ(run.ai().CarLane, c.lane) << c.by.x << "," << c.by.y;
    }
}

TEST(SwipeInput, ALongSwipeIsMeasuredFromWhereItBeganAndRearmsAfterATenthOfASecond) {
    CarRun run;
    // Starting from lane -1 leaves two changes to the right, enough to measure the gap between
    // them within one held touch.
    run.swipeLeft();
    run.settle();
    ASSERT_EQ(run.ai().CarLane, -1);
    run.rt.input.touchDown(0, run.centre());
    run.frames(1);
    std::vector<int> changes;
    int lane = -1;
    for (int f = 1; f <= 40; ++f) {
        // The finger goes from 105 pixels right of the start to 300 without lifting. Measured from
        // the start, each position is past the limit of 60, so a swipe counts again as soon as it
        // is re-armed; measured from the previous frame, steps of 5 pixels would never count.
        run.rt.input.touchMove(0, run.centre() + Vec2{100.0f + 5.0f * static_cast<float>(f), 0});
        run.frames(1);
        if (run.ai().CarLane != lane) changes.push_back(f);
        lane = run.ai().CarLane;
        // The first move already counts as a swipe, and from then on movement is ignored until the
        // re-arm clears this flag.
        if (f == 1) {
            EXPECT_TRUE(run.swipe().wait_for_touch_again);
        }
    }
    EXPECT_EQ(lane, 1);
    // The re-arm comes several times in 40 frames, yet there are just two changes, -1 to 0 and 0
    // to 1: further swipes to the right leave the car in lane 1.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_GE(changes[1] - changes[0], 6);  // 0.1 s of 1/60 s frames
    EXPECT_LE(changes[1] - changes[0], 8);
}

struct EffectCase {
    const char* name;
    void (CarRun::*gesture)();
    const char* stockKey;
    const char* flagKey;
    float scale;
    // Real frames are scaled seconds divided by the scale, times 60: boost gives 6 / 2 * 60 = 180,
    // slow motion 3 / 0.5 * 60 = 360.
    int realFrames;  // how long it runs: 6 scaled seconds of boost, 3 of slow motion
    const char* overlay;
    const char* sound;
    void (CarRun::*other)();  // the other effect, refused while this one runs
};

const EffectCase kEffects[] = {
    {"boost", &CarRun::swipeUp, "BOOST_PICKUP_NUMBERS", "MOTION_BLUR", 2, 180,
     "Canvas/PlayScreen/SpeedEffect", "PlayerCar/CarSounds/BoostActivatedSound",
     &CarRun::swipeDown},
    {"slow", &CarRun::swipeDown, "SLOW_PICKUP_NUMBERS", "SLOW_EFFECT", 0.5f, 360,
     "Canvas/PlayScreen/SlowEffect", "PlayerCar/CarSounds/SlowActivatedSound", &CarRun::swipeUp},
};

TEST(SwipeInput, BoostAndSlowMotionSpendStockAndChangeTimeForTheirStretch) {
    for (const EffectCase& e : kEffects) {
        CarRun run("level2", {{"BOOST_PICKUP_NUMBERS", 2}, {"SLOW_PICKUP_NUMBERS", 2}});
        // The touch is driven step by step here, which pins the start of the effect to one known
        // frame; the count in `ran` below depends on that.
        run.rt.input.touchDown(0, run.centre());
        run.frames(1);
        // 300 pixels is well past the limit of 120. Only boost has a scale above 1, so the scale
        // also picks the direction, up for boost and down for slow motion.
        run.rt.input.touchMove(0, run.centre() + Vec2{0, e.scale > 1 ? 300.0f : -300.0f});
        run.frames(1);  // the effect starts in this frame
        run.rt.input.touchUp(0, run.centre());
        EXPECT_EQ(run.rt.time.timeScale(), e.scale) << e.name;
        EXPECT_EQ(run.key(e.flagKey), 1) << e.name;
        EXPECT_EQ(run.key(e.stockKey), 1) << e.name;
        EXPECT_TRUE(run.active(e.overlay)) << e.name;
        EXPECT_TRUE(run.active(e.sound)) << e.name;
        // The shield belongs to boost alone, so for slow motion this expects it to be hidden.
        EXPECT_EQ(run.active("PlayerCar/CarLane/BoostSheild"), e.scale > 1) << e.name;
        (run.*e.gesture)();
        (run.*e.other)();
        // Both gestures were tried while the effect ran. Of the 2 + 2 in stock only the first use
        // is gone, which leaves 3: a running effect refuses itself as well as the other one.
        EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS") + run.key("SLOW_PICKUP_NUMBERS"), 3) << e.name;
        // The 7 covers the start frame and the frames the two refused gestures used up, so it has
        // to follow if those helpers take a different number of frames.
        int ran = 7;  // frames since the start
        // The cap ends the loop if the time scale never returns to 1; the upper bound below then
        // reports it.
        while (run.rt.time.timeScale() != 1.0f && ran < 1000) {
            run.frames(1);
            ++ran;
        }
        EXPECT_GE(ran, e.realFrames - 1) << e.name;
        EXPECT_LE(ran, e.realFrames + 1) << e.name;
        EXPECT_EQ(run.key(e.flagKey), 0) << e.name;
        EXPECT_FALSE(run.active(e.sound)) << e.name;
        // The flag and the sound are checked as soon as the time scale is back, while the overlay
        // and the shield get two more frames to disappear.
        run.frames(2);
        EXPECT_FALSE(run.active(e.overlay)) << e.name;
        EXPECT_FALSE(run.active("PlayerCar/CarLane/BoostSheild")) << e.name;
    }
}

TEST(SwipeInput, AnEmptyStockShowsTheHintEveryTimeAndSoundsItsNoticeOnce) {
    struct Case {
        void (CarRun::*gesture)();
        const char* hint;
        const char* notice;
        const char* onceKey;
        const char* clip;
    };
    const Case cases[] = {
        {&CarRun::swipeUp, "Canvas/PlayScreen/BoostHand", "PlayerCar/CarSounds/NoMoreBoostAudio",
         "BOOST_AUDIO_ONCE", "voice_no_boost"},
        {&CarRun::swipeDown, "Canvas/PlayScreen/SlowHand", "PlayerCar/CarSounds/NoMoreSlowAudio",
         "SLOW_AUDIO_ONCE", "voice_no_slow"},
    };
    for (const Case& c : cases) {
        CarRun run;
        EXPECT_FALSE(run.active(c.hint));
        (run.*c.gesture)();
        EXPECT_TRUE(run.active(c.hint)) << c.hint;
        EXPECT_TRUE(run.active(c.notice)) << c.notice;
        // This key is what holds the notice back on the next empty swipe; the hint does not depend
        // on it.
        EXPECT_EQ(run.key(c.onceKey), 1);
        // 240 frames are four seconds, since no effect started and time runs at its normal scale.
        run.frames(240);  // both have hidden themselves again
        EXPECT_FALSE(run.active(c.hint));
        EXPECT_FALSE(run.active(c.notice));
        (run.*c.gesture)();
        EXPECT_TRUE(run.active(c.hint));
        EXPECT_FALSE(run.active(c.notice));
        // The count of starts stays at 1, so the notice was not even started silently the second
        // time.
        EXPECT_EQ(run.soundsStarted(c.clip), 1) << c.clip;
        run.setKey(c.onceKey, 0);  // a pickup re-arms the notice
        run.frames(240);
        (run.*c.gesture)();
        EXPECT_TRUE(run.active(c.notice));
        EXPECT_EQ(run.soundsStarted(c.clip), 2) << c.clip;
    }
    // With the sound off the hint still shows, and the once key is used up although no notice was
    // given.
    CarRun silent("level2", {{"SOUND", 0}});
    silent.swipeUp();
    EXPECT_TRUE(silent.active("Canvas/PlayScreen/BoostHand"));
    EXPECT_FALSE(silent.active("PlayerCar/CarSounds/NoMoreBoostAudio"));
    EXPECT_EQ(silent.key("BOOST_AUDIO_ONCE"), 1);
}

TEST(SwipeInput, TheStartUpAnimationAndAnotherTimeScaleRefuseEffectsButNotLanes) {
    struct Case {
        const char* name;
        std::function<void(CarRun&)> setUp;
    };
    // The scale 0.3 is neither the normal 1 nor the 2 or 0.5 of the effects, so it stands for any
    // change of time made elsewhere.
    const Case cases[] = {
        {"start-up", [](CarRun& r) { r.setKey("Playing_Start_Up_Animation", 1); }},
        {"paused", [](CarRun& r) { r.rt.time.setTimeScale(0.3f); }},
    };
    for (const Case& c : cases) {
        CarRun run("level2", {{"BOOST_PICKUP_NUMBERS", 1}, {"SLOW_PICKUP_NUMBERS", 1}});
        c.setUp(run);
        run.swipeUp();
        run.swipeDown();
        EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 1) << c.name;
        EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 1) << c.name;
        // Both flags are 0 or 1, so a sum of 0 shows that neither effect started.
        EXPECT_EQ(run.key("MOTION_BLUR") + run.key("SLOW_EFFECT"), 0) << c.name;
        run.swipeRight();
        run.frames(20);
        EXPECT_EQ(run.ai().CarLane, 1) << c.name;
    }
    CarRun empty("level2", {{"Playing_Start_Up_Animation", 1}});
    // Set again after loading, so that the key is 1 at the swipe whatever the scene's start did
    // with it.
    empty.setKey("Playing_Start_Up_Animation", 1);
    empty.swipeUp();
    EXPECT_FALSE(empty.active("Canvas/PlayScreen/BoostHand"));  // silently, no hint
    // The refusal comes before the look at the stock: the once key is untouched, and the notice is
    // still due at the first real empty swipe.
    EXPECT_EQ(empty.key("BOOST_AUDIO_ONCE"), 0);
}

TEST(SwipeInput, AfterTheWinAnEmptyTankOrACrashNoGestureCountsButTheBoostNumberShows) {
    struct Case {
        const char* name;
        std::function<void(CarRun&)> end;
    };
    // Each end is made by setting its state directly, without playing the level up to it.
    const Case cases[] = {
        {"won", [](CarRun& r) { r.laps().LevelCompleted = true; }},
        {"fuel", [](CarRun& r) { r.setKey("FUEL_ENDED", 1); }},
        {"crashed", [](CarRun& r) { r.setKey("CAR_CRASHED", 1); }},
    };
    for (const Case& c : cases) {
        CarRun run("level2", {{"BOOST_PICKUP_NUMBERS", 1}});
        c.end(run);
        run.swipeRight();
        run.swipeUp();
        // The same wait is enough for a lane change in the test above, so lane 0 here means the
        // swipe was refused and not merely slow.
        run.frames(20);
        EXPECT_EQ(run.ai().CarLane, 0) << c.name;
        // The gesture is not even recognised here, unlike a swipe that is recognised but finds no
        // stock.
        EXPECT_EQ(run.swipe().Status, "No Value") << c.name;
        EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 1) << c.name;
        // The label follows the stored number in the next frame, so its refresh must stay outside
        // the check that turns gestures off.
        run.setKey("BOOST_PICKUP_NUMBERS", 4);
        run.frames(1);
        EXPECT_EQ(run.swipe().BoostNumber->text, "4") << c.name;
    }
}

TEST(SwipeInput, TheBoostButtonHonoursTheLaneLockAndTheSlowButtonDoesNot) {
    CarRun run("level2", {{"BOOST_PICKUP_NUMBERS", 1}, {"SLOW_PICKUP_NUMBERS", 1}});
    auto press = [&](const char* name) {
        run.rt.find(std::string("Canvas/PlayScreen/") + name)->get<Button>()->press();
        // The press is followed by one frame before the checks look at stock and time scale.
        run.frames(1);
    };
    run.ai().lockTheLine = true;
    press("BoostButton");
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 1);
    EXPECT_EQ(run.rt.time.timeScale(), 1);
    press("SlowButton");
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 0);
    EXPECT_EQ(run.rt.time.timeScale(), 0.5f);
    // Slow motion lasts 360 frames; pressing boost before it ends would be refused for that reason
    // and say nothing about the lane lock.
    run.frames(400);
    run.ai().lockTheLine = false;
    press("BoostButton");
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 0);
    EXPECT_EQ(run.rt.time.timeScale(), 2);
    // Outlasts the 180 frames of boost, so the next press meets normal time and an empty stock.
    run.frames(200);
    press("BoostButton");  // nothing left: the hint
    EXPECT_TRUE(run.active("Canvas/PlayScreen/BoostHand"));
}

TEST(SwipeInput, TheTutorialTakesItsOwnPathsByItsStep) {
    struct Case {
        int showing;
        int step;
        void (CarRun::*gesture)();
        const char* call;  // expected on the tutorial, or empty
        int lane;
        float scale;
    };
    // A right swipe changes lane at steps 1 and 2 but reports to the tutorial only at step 1. The
    // effects run only at their own step, up at 2 and down at 3, and each one also tells the
    // tutorial.
    const Case cases[] = {
        {1, 1, &CarRun::swipeRight, "ShowUpHelp", 1, 1},
        {1, 2, &CarRun::swipeRight, "", 1, 1},
        {2, 1, &CarRun::swipeRight, "", 0, 1},  // neither 0 nor 1: nothing
        {1, 1, &CarRun::swipeUp, "", 0, 1},     // an upward swipe at step 1
        {1, 2, &CarRun::swipeUp, "MovingUp", 0, 2},
        {1, 3, &CarRun::swipeDown, "FinishTutorial", 0, 0.5f},
    };
    for (const Case& c : cases) {
        CarRun run("level2", {{"BOOST_PICKUP_NUMBERS", 1}, {"SLOW_PICKUP_NUMBERS", 1}});
        auto& tutorial = run.rt.createObject("Tutorial").add<FakeTutorial>();
        tutorial.CurrentHelp = c.step;
        // The reference is set by field name, and set() returns false when the component's type
        // does not fit.
        ASSERT_TRUE(run.swipe().set("TutorialObj", Value(Handle<Component>(&tutorial))));
        run.setKey("Showing_TUTORAIL", c.showing);
        (run.*c.gesture)();
        // Ten frames are enough for the gesture to show and far fewer than an effect lasts, so the
        // scale can still be read as 2 or 0.5.
        run.frames(10);
        const std::vector<std::string> want =
            *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
        EXPECT_EQ(tutorial.calls, want) << c.showing << "/" << c.step;
        EXPECT_EQ(run.ai().CarLane, c.lane) << c.showing << "/" << c.step;
        EXPECT_EQ(run.rt.time.timeScale(), c.scale) << c.showing << "/" << c.step;
    }
    // Only the tutorial controller fits that reference.
    CarRun run;
    EXPECT_FALSE(run.swipe().set("TutorialObj", Value(Handle<Component>(&run.ai()))));
}

TEST(SwipeInput, WhileATutorialHintFreezesPlayTheNextSwipeIsArmedAtOnce) {
    CarRun run;
    run.setKey("Showing_TUTORAIL", 1);
    run.rt.input.touchDown(0, run.centre());
    run.frames(1);
    // 100 pixels is past the lane threshold of 60, so this counts as a swipe and starts the wait
    // for the re-arm.
    run.rt.input.touchMove(0, run.centre() + Vec2{100, 0});
    run.frames(1);
    EXPECT_TRUE(run.swipe().wait_for_touch_again);
    run.rt.time.setTimeScale(0);  // the re-arm, a scheduled call, is frozen too
    // With time at 0 the 0.1 s delay would never run out, and the hint, which waits for a gesture,
    // could not be answered. One frame has to clear the flag without the scheduled call.
    run.frames(1);
    EXPECT_FALSE(run.swipe().wait_for_touch_again);
}

}  // namespace
}  // namespace qv::test
