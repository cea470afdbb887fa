// The first-drive tutorial of level1 and the tutorial drive, and the picture sequence that
// leads to it.
#include "car_fixture.hpp"
#include "game/tutorial/TutMang.hpp"
#include "game/tutorial/TutorialManagerJS.hpp"

namespace qv::test {
namespace {

struct TutorialRun : CarRun {
    explicit TutorialRun(std::vector<std::pair<std::string, int>> keys = {},
                         const std::string& scene = "level1")
        : CarRun(scene, withFirstPlay(std::move(keys))) {}
    static std::vector<std::pair<std::string, int>> withFirstPlay(
        std::vector<std::pair<std::string, int>> keys) {
        // A plain CarRun has this key at 1, which keeps the tutorial away; 0 makes the run a first
        // drive.
        keys.insert(keys.begin(), {"SHOW_TUTORAIL", 0});
        return keys;
    }
    TutorialManagerJS& tut() { return *rt.find("Canvas/TutorialUI")->get<TutorialManagerJS>(); }
    bool hint(const char* name) { return active(std::string("Canvas/TutorialUI/") + name); }
    bool voice(const char* name) {
        return active(std::string("Canvas/TutorialUI/TutorialVoices/") + name);
    }
    // Frames until play stands still on a hint (at most `most`); the frames it took.
    int framesToFreeze(int most) {
        // The result is -1 if play never stopped, which also fails the callers' lower bounds, so
        // they need no separate check.
        for (int f = 1; f <= most; ++f) {
            frames(1);
            if (rt.time.timeScale() == 0.0f) return f;
        }
        return -1;
    }
    // Hides the CarRun helper of the same name with a plain 300-pixel flick.
    void swipeRight() { flick({300, 0}); }
    bool speedUnitShown() {
        const GameObject* unit = rt.scene().findByName("SpeedUnit");
        EXPECT_NE(unit, nullptr);
        // EXPECT_NE does not end the function, so the pointer is tested again before it is used.
        return unit && unit->activeInHierarchy();
    }
    // Runs `scaled` seconds of game time at whatever the time scale is.
    void seconds(double scaled) {
        // Counts game time, not frames: one second takes 30 frames at scale 2 and 120 at 0.5. Do
        // not call it while a hint holds the scale at 0, as the loop would not end.
        const double until = rt.time.time() + scaled;
        while (rt.time.time() < until - 1e-6) frames(1);
    }
};

TEST(Tutorial, TheFirstDriveWaitsOnEachHintForItsOwnGesture) {
    TutorialRun run;
    EXPECT_EQ(run.key("SHOW_TUTORAIL"), 1);
    EXPECT_EQ(run.key("Showing_TUTORAIL"), 1);
    // The tutorial hands out two of each, so its own boost and slow motion steps cannot fail for
    // lack of stock.
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 2);
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 2);
    EXPECT_FALSE(run.active("Canvas/PlayScreen/SpeedText"));
    EXPECT_FALSE(run.speedUnitShown()) << "the unit goes with its number";

    // Step 1, about three seconds in: a lane swipe, and only that, lets play go on.
    const int frozeAt = run.framesToFreeze(400);
    // Three seconds are 180 frames; the bounds leave a few frames for the start.
    EXPECT_GE(frozeAt, 179);
    EXPECT_LE(frozeAt, 183);
    EXPECT_EQ(run.tut().CurrentHelp, 1);
    EXPECT_TRUE(run.hint("RightLeftHelp"));
    EXPECT_FALSE(run.hint("UpHelp"));
    EXPECT_TRUE(run.voice("SwipeRightLeftAudio"));
    const Vec3 at = run.lane().transform().position();
    // Neither vertical swipe may release the first hint, use up stock or move the car.
    for (auto gesture : {&CarRun::swipeDown, &CarRun::swipeUp}) {
        (run.*gesture)();
        run.frames(30);
        EXPECT_EQ(run.rt.time.timeScale(), 0.0f);
        EXPECT_EQ(run.ai().CarLane, 0);
        EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 2);
        EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 2);
        EXPECT_EQ(distance(at, run.lane().transform().position()), 0.0f);
    }
    run.swipeRight();
    run.frames(2);
    EXPECT_EQ(run.ai().CarLane, 1);
    EXPECT_EQ(run.rt.time.timeScale(), 1.0f);
    // 0 means that no step is waiting for a gesture; the number of the next step appears only with
    // its hint.
    EXPECT_EQ(run.tut().CurrentHelp, 0);
    EXPECT_FALSE(run.hint("RightLeftHelp"));

    // Step 2, four seconds on: an upward swipe starts the boost.
    EXPECT_GE(run.framesToFreeze(300), 235);
    EXPECT_EQ(run.tut().CurrentHelp, 2);
    EXPECT_TRUE(run.hint("UpHelp"));
    run.swipeUp();
    run.frames(1);
    EXPECT_EQ(run.key("MOTION_BLUR"), 1);
    EXPECT_EQ(run.rt.time.timeScale(), 2.0f);
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 1);
    EXPECT_EQ(run.tut().CurrentHelp, 0);
    EXPECT_FALSE(run.hint("UpHelp"));

    // Step 3, seven scaled seconds on: a downward swipe starts slow motion.
    const double boosted = run.rt.time.time();
    ASSERT_GT(run.framesToFreeze(600), 0);
    // Measured in game time because the scale changes on the way: 6 seconds of boost pass in about
    // 180 frames, the seventh at normal speed in about 60.
    EXPECT_NEAR(run.rt.time.time() - boosted, 7.0, 0.05);
    EXPECT_EQ(run.tut().CurrentHelp, 3);
    EXPECT_TRUE(run.hint("DownHelp"));
    EXPECT_TRUE(run.voice("SwipeDownAudio"));
    run.swipeDown();
    run.frames(1);
    EXPECT_EQ(run.key("SLOW_EFFECT"), 1);
    EXPECT_EQ(run.rt.time.timeScale(), 0.5f);
    // The last step keeps its number, unlike the first two, which go back to 0; only its hint is
    // hidden.
    EXPECT_EQ(run.tut().CurrentHelp, 3);
    EXPECT_FALSE(run.hint("DownHelp"));

    // The closing words and voice, then an ordinary race.
    run.seconds(4.4);
    EXPECT_FALSE(run.hint("TFtext"));
    run.seconds(0.2);
    EXPECT_TRUE(run.hint("TFtext"));
    EXPECT_FALSE(run.voice("EnjoyRAceAudio"));
    run.seconds(0.5);
    EXPECT_TRUE(run.voice("EnjoyRAceAudio"));
    run.seconds(0.6);
    EXPECT_EQ(run.rt.find("Canvas/TutorialUI/TFtext")->get<Text>()->text, "ENJOY THE RACE!");
    run.seconds(0.4);
    EXPECT_EQ(run.key("Showing_TUTORAIL"), 0);
    EXPECT_FALSE(run.active("Canvas/TutorialUI"));
    // The play screen shows the speed again only in the frame after the tutorial has ended.
    run.frames(1);
    EXPECT_TRUE(run.active("Canvas/PlayScreen/SpeedText"));
    EXPECT_TRUE(run.speedUnitShown());
}

TEST(Tutorial, WithTheSoundOffTheHintsShowWithoutTheirVoices) {
    TutorialRun run({{"SOUND", 0}});
    ASSERT_GT(run.framesToFreeze(400), 0);
    EXPECT_TRUE(run.hint("RightLeftHelp"));
    EXPECT_FALSE(run.voice("SwipeRightLeftAudio"));
    // The closing steps are called directly, which checks their voice without playing through the
    // whole drive.
    run.tut().ShowMessage();
    run.tut().PlayAudio();
    EXPECT_FALSE(run.voice("EnjoyRAceAudio"));
}

TEST(Tutorial, AFinishedTutorialIsNotShownAgain) {
    CarRun run("level1");  // "SHOW_TUTORAIL" is 1: the tutorial was started once before
    EXPECT_FALSE(run.active("Canvas/TutorialUI"));
    // The first hint would freeze play after about 180 frames, so 400 are enough to show that it
    // does not come.
    run.frames(400);
    EXPECT_GT(run.rt.time.timeScale(), 0.0f);
    EXPECT_EQ(run.key("Showing_TUTORAIL"), 0);
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 0);
}

TEST(Tutorial, TheOtherWayToFinishCancelsWhatWasPendingAndOnlyInTheLastStep) {
    TutorialRun run;
    run.tut().MovingDown();  // no step yet: nothing happens
    // The first hint, pending since the start, serves as the witness: had MovingDown acted, it
    // would have been cancelled.
    EXPECT_TRUE(run.tut().isScheduled("ShowRLHelp"));
    // Forcing the last step while the first hint is still pending shows that finishing cancels the
    // older call and schedules the ending in its place.
    run.tut().CurrentHelp = 3;
    run.tut().MovingDown();
    EXPECT_FALSE(run.tut().isScheduled("ShowRLHelp"));
    EXPECT_TRUE(run.tut().isScheduled("FT"));
    run.tut().MovingUp();  // not in step 2: nothing happens
    EXPECT_FALSE(run.tut().isScheduled("ShowDownHelp"));
}

TEST(Tutorial, TheClosingWordsAreAddedToWhatTheLabelHeld) {
    TutorialRun run;
    GameObject& words = *run.rt.find("Canvas/TutorialUI/TFtext");
    words.get<Text>()->text = "> ";
    // Showing the label is what starts the words. They are added one at a time, the first within
    // 0.45 s and the last within 1.05 s, and the old text is not cleared, so the label has to
    // start empty for the sentence to stand alone.
    words.setActive(true);
    run.frames(1);
    run.seconds(0.45);
    EXPECT_EQ(words.get<Text>()->text, "> ENJOY ");
    run.seconds(0.6);
    EXPECT_EQ(words.get<Text>()->text, "> ENJOY THE RACE!");
}

TEST(TutorialScene, ThreePicturesFourSecondsEachThenTheTutorialDrive) {
    // A player who used up the first-run tutorial still gets it from here.
    LevelRun run("TutorialScene", {{"SHOW_TUTORAIL", 1}, {"SOUND", 1}});
    // One digit per picture, so "010" says both that the second is shown and that the other two
    // are not.
    const auto shown = [&run] {
        std::string s;
        for (const char* img : {"Canvas/Img2", "Canvas/Img3", "Canvas/Img4"})
            s += run.active(img) ? '1' : '0';
        return s;
    };
    run.frames(2);
    EXPECT_EQ(shown(), "100");
    EXPECT_FALSE(run.active("Canvas/Loading"));
    // The running totals are 237 frames for the first picture, 242 for the second, 482 for the
    // third and 720 still in this scene: each picture gets 240 frames.
    run.frames(235);
    EXPECT_EQ(shown(), "100");
    run.frames(5);
    EXPECT_EQ(shown(), "010");
    run.frames(240);
    EXPECT_EQ(shown(), "001");
    run.frames(238);
    EXPECT_EQ(run.rt.sceneName(), "TutorialScene");
    // Stops at the first frame of the new scene, before its opening state can change; the limit of
    // 120 frames leaves room for loading.
    for (int f = 0; f < 120 && run.rt.sceneName() == "TutorialScene"; ++f) run.frames(1);
    ASSERT_EQ(run.rt.sceneName(), "Scene1");
    EXPECT_TRUE(run.active("Canvas/TutorialUI"));
    EXPECT_TRUE(run.active("Canvas/Help"));  // the drive's objective comes first
    EXPECT_EQ(run.key("SHOW_TUTORAIL"), 1);
}

}  // namespace
}  // namespace qv::test
