// An objective level as a player meets it: the help panel, the stars and gates, the finish and
// its two screens.
#include <cmath>

#include "engine/animation.hpp"
#include "engine/path_mover.hpp"
#include "engine/platform_services.hpp"
#include "engine/ui_gui.hpp"
#include "game/core/GM.hpp"
#include "game/items/ChkPointsStarsPickUp.hpp"
#include "game/race/LapCounterObjectiveMode.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

// Starts an objective level with the tutorial already seen and sound on, and adds shortcuts for
// reaching the finish. The lookups search the scene on every call, so they stay right after a
// scene change.
struct ObjectiveRun : LevelRun {
    explicit ObjectiveRun(std::vector<std::pair<std::string, int>> keys = {},
                          const std::string& scene = "Objective Mode 1")
        : LevelRun(scene, withDefaults(std::move(keys))) {}
    // The defaults go in front because LevelRun writes the keys in order and the last write wins:
    // {"CAN_SHOW_ADS", 1} from a test replaces the 0 given here. Static, since it runs before the
    // base class exists.
    static std::vector<std::pair<std::string, int>> withDefaults(
        std::vector<std::pair<std::string, int>> keys) {
        keys.insert(keys.begin(), {{"SHOW_TUTORAIL", 1}, {"SOUND", 1}, {"CAN_SHOW_ADS", 0}});
        return keys;
    }

    LapCounterObjectiveMode& counter() {
        return *rt.find("Lap Counter")->get<LapCounterObjectiveMode>();
    }
    PathMover& mover() { return *rt.find("ParentFollower")->get<PathMover>(); }
    GameObject& body() { return *rt.find("PlayerCar/CarLane"); }
    std::string text(const std::string& path) { return rt.find(path)->get<Text>()->text; }
    void pressStart() {
        rt.find("Canvas/Help/StartButton")->get<Button>()->press();
        frames(1);
    }
    // Puts the car at a waypoint, the carrier with it.
    void jumpTo(int waypoint) {
        // The carrier moves first because the car then copies its position and rotation. Moving
        // the carrier alone would leave the car far behind, with the whole gap to make up.
        mover().moveToWaypoint(waypoint);
        GameObject& follower = *rt.find("ParentFollower");
        GameObject& car = *rt.find("PlayerCar");
        car.transform().setPosition(follower.transform().position());
        car.transform().setRotation(follower.transform().rotation());
    }
    // Frames until the car has entered the finish and its screen is on the way (at most ten
    // seconds).
    int framesToFinish() {
        // StopMeFun being scheduled is the sign that the car has entered the finish. The result
        // can be 0, when the first frame already does it, so callers test for 0 or more; -1 means
        // it never happened.
        for (int f = 0; f < 600; ++f) {
            frames(1);
            if (counter().isScheduled("StopMeFun")) return f;
        }
        return -1;
    }
    // Frames until one of the two screens shows.
    int framesToScreen() {
        // Counts from 1, so any positive result is a success and -1 means that neither screen
        // appeared.
        for (int f = 1; f < 600; ++f) {
            frames(1);
            if (active("Canvas/ObjectiveCompleteScreen") || active("Canvas/ObjectiveFailedScreen"))
                return f;
        }
        return -1;
    }
    // No star stands in the way of a car put near the finish.
    void clearStars() {
        for (GameObject* s : rt.findAllWithTag("Star")) rt.destroy(*s);
        // Lets a frame pass so that the removal has taken effect before the car is moved.
        frames(1);
    }
};

// Has to agree with objectiveFinish in the level's data file. Tests put the car three waypoints
// short of it, at 137, so that it still drives over the line itself.
constexpr int kFinishWaypoint = 140;  // of "Objective Mode 1"

TEST(ObjectiveLevel, TheHelpPanelStatesTheQuotaAndHoldsPlayUntilItsButton) {
    ObjectiveRun run;
    run.frames(2);
    EXPECT_EQ(run.rt.time.timeScale(), 0.0f);
    EXPECT_TRUE(run.active("Canvas/Help"));
    // The help panel gives needed out of placed, whereas the texts during play give collected out
    // of placed, such as "0/6".
    EXPECT_EQ(run.text("Canvas/Help/Stars"), "4 / 6");
    EXPECT_EQ(run.text("Canvas/Help/CheckPoints"), "2 / 3");
    EXPECT_FALSE(run.active("Canvas/PlayScreen/SpeedText"));
    const Vec3 before = run.body().transform().position();
    // Two seconds of frames at time scale 0 must not move the car at all, hence the exact
    // comparison with 0.
    run.frames(120);
    EXPECT_EQ(distance(before, run.body().transform().position()), 0.0f);

    run.pressStart();
    EXPECT_FALSE(run.active("Canvas/Help"));
    EXPECT_EQ(run.rt.time.timeScale(), 1.0f);
    EXPECT_EQ(run.key("IS_PAUSED"), 0);
    EXPECT_TRUE(run.active("Canvas/PlayScreen/SpeedText"));
    EXPECT_TRUE(run.rt.find("GameManager")->get<GM>()->Play_Screen);
    run.frames(60);
    EXPECT_GT(distance(before, run.body().transform().position()), 1.0f);
    EXPECT_EQ(run.text("Canvas/PlayScreen/StarsText"), "0/6");
    EXPECT_EQ(run.text("Canvas/PlayScreen/CheckPointsText"), "0/3");
}

TEST(ObjectiveLevel, TheFinishLineShowsFiveSecondsIn) {
    ObjectiveRun run;
    run.pressStart();
    // With the frame run by pressStart() this is 291 frames, about 4.85 seconds of play; the 20
    // that follow make it 5.18, so the two checks stand on either side of the five seconds.
    run.frames(290);
    EXPECT_FALSE(run.active("Lap Counter/Finish"));
    run.frames(20);
    EXPECT_TRUE(run.active("Lap Counter/Finish"));
    EXPECT_TRUE(run.counter().ChkFinishLine);
}

// Every case drives over the same line in the same scene, and only the level number and the counts
// differ. Both quotas must be met: with 4 stars and 2 gates needed, one star or one gate fewer
// loses.
TEST(ObjectiveLevel, TheQuotaAtTheFinishDecidesTheScreenAndTheUnlock) {
    struct Case {
        int level, stars, gates;
        bool wins;
        const char* unlocked;  // null: nothing
    };
    const Case cases[] = {
        {1, 4, 2, true, "Objective2_Lock"},  // exactly the quota
        {1, 3, 2, false, nullptr},          {1, 4, 1, false, nullptr},
        {2, 6, 3, true, "Objective3_Lock"}, {3, 4, 2, true, "Objective3_Lock"},
        {4, 4, 2, true, nullptr},           {5, 6, 3, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.stars << " stars, "
                                        << c.gates << " gates");
        ObjectiveRun run;
        run.pressStart();
        // A star picked up on the last stretch would add to the count written below and could turn
        // a losing case into a winning one.
        run.clearStars();
        // The level number decides which lock is opened. Setting it on the counter lets one scene
        // stand in for all five levels.
        run.counter().currentLevel = c.level;
        run.jumpTo(kFinishWaypoint - 3);
        run.rt.store.setInt("Stars", c.stars);
        run.rt.store.setInt("CheckPoints", c.gates);
        ASSERT_GE(run.framesToFinish(), 0);
        // time() is scaled time, so the wait measured from here does not depend on how far the
        // finish camera slows the game.
        const double entered = run.rt.time.time();
        // What is collected after the line changes nothing.
        run.rt.store.setInt("Stars", 6);
        run.rt.store.setInt("CheckPoints", 3);
        ASSERT_GT(run.framesToScreen(), 0);
        // Two scaled seconds on (the finish camera slows time near the line).
        const double waited = run.rt.time.time() - entered;
        // The small allowance below is for rounding; the two frames above are there because the
        // screen can only appear on a whole frame.
        EXPECT_GE(waited, 2.0 - 1e-4);
        EXPECT_LE(waited, 2.0 + 2 * kDt);
        // The ad requests, before the ad display acts on them and clears them.
        EXPECT_EQ(run.key("levelComAds"), c.wins ? 1 : 0);
        EXPECT_EQ(run.key("levelFailAds"), c.wins ? 0 : 1);
        // Long enough for play to freeze behind the screen, so the checks below see the settled
        // state and not the moment of change.
        run.frames(30);
        EXPECT_EQ(run.active("Canvas/ObjectiveCompleteScreen"), c.wins);
        EXPECT_EQ(run.active("Canvas/ObjectiveFailedScreen"), !c.wins);
        EXPECT_EQ(run.rt.time.timeScale(), 0.0f);
        EXPECT_EQ(run.key("IS_PAUSED"), 1);
        EXPECT_EQ(run.key("RACE_COMPLETED"), c.wins ? 1 : 0);
        // Both locks are looked at in every case, so opening the wrong one, or one after a loss,
        // is caught too.
        for (const char* k : {"Objective2_Lock", "Objective3_Lock"})
            EXPECT_EQ(run.key(k), c.unlocked && std::string(c.unlocked) == k ? 1 : 0) << k;
    }
}

TEST(ObjectiveLevel, AdsAreNotRequestedWhileTheyAreSwitchedOff) {
    // Despite the key's name, 1 is the value that switches the ads off. The default of 0 in
    // withDefaults leaves them on, and there a win does set levelComAds.
    ObjectiveRun run({{"CAN_SHOW_ADS", 1}});
    run.pressStart();
    run.jumpTo(kFinishWaypoint - 3);
    // A winning count, so that the missing request comes from the switch and not from a lost
    // level.
    run.rt.store.setInt("Stars", 6);
    run.rt.store.setInt("CheckPoints", 3);
    ASSERT_GE(run.framesToFinish(), 0);
    ASSERT_GT(run.framesToScreen(), 0);
    ASSERT_TRUE(run.active("Canvas/ObjectiveCompleteScreen"));
    EXPECT_EQ(run.key("levelComAds"), 0);
}

// No counts are written here, as the braking does not depend on the quota being met.
TEST(ObjectiveLevel, TheCarIsBrakedFromOneAndAHalfSecondsAfterTheFinish) {
    ObjectiveRun run;
    run.pressStart();
    run.jumpTo(kFinishWaypoint - 3);
    ASSERT_GE(run.framesToFinish(), 0);
    const double entered = run.rt.time.time();
    while (!run.counter().Over && run.rt.time.time() - entered < 3) run.frames(1);
    // The loop above also ends after three scaled seconds, so this tells a brake that came from
    // one that never did.
    ASSERT_TRUE(run.counter().Over);
    EXPECT_NEAR(run.rt.time.time() - entered, 1.5, 2 * kDt);
    // From the car's starting speed down by a fifth of a unit a frame: the cruise control no
    // longer has a say.
    run.frames(1);
    // The first frame after `Over` sets the speed to the stored PlayerCarSpeed exactly; the steps
    // down start from there on the next frame.
    float last = run.mover().speed;
    EXPECT_EQ(last, run.rt.store.getFloat("PlayerCarSpeed"));
    // The step is taken per frame and not per second, so each speed is compared with that of the
    // frame before; over the 20 frames it adds up to 4 units.
    for (int i = 0; i < 20; ++i) {
        run.frames(1);
        EXPECT_NEAR(run.mover().speed, last - LapCounterObjectiveMode::kBrakeStep, 1e-3f);
        last = run.mover().speed;
    }
}

TEST(ObjectiveLevel, ACrashShortOfTheFinishEndsOnTheFailedScreen) {
    ObjectiveRun run;
    run.pressStart();
    run.frames(30);
    // The crash is signalled through the store alone, without a collision, which keeps the test
    // free of traffic and mines.
    run.rt.store.setInt("CAR_CRASHED", 1);
    // 110 frames are 1.83 seconds and 130 are 2.17, so the failed screen is due about two seconds
    // after the crash.
    run.frames(110);
    EXPECT_FALSE(run.active("Canvas/ObjectiveFailedScreen"));
    run.frames(20);
    EXPECT_TRUE(run.active("Canvas/ObjectiveFailedScreen"));
    EXPECT_EQ(run.key("RACE_COMPLETED"), 0);
}

TEST(ObjectiveLevel, StarsStandAtTheirWaypointsAndCountWhenDrivenThrough) {
    // Counts left by an earlier run; the zeros below show that the level start clears them.
    ObjectiveRun run({{"Stars", 9}, {"CheckPoints", 9}});
    EXPECT_EQ(run.key("Stars"), 0);  // a level start begins the count again
    EXPECT_EQ(run.key("CheckPoints"), 0);
    const GameObject& path = *run.rt.find("Waypoint Manager/Player");
    // A copy of the waypoint numbers, which pairs the i-th star found with the i-th entry. The
    // checks below therefore rely on the stars being found in the order in which they were placed.
    const std::vector<int> at = run.rt.find("StarsPickUp")->get<ChkPointsStarsPickUp>()->StarsPoint;
    std::vector<GameObject*> stars;
    for (GameObject* s : run.rt.findAllWithTag("Star"))
        if (s->activeInHierarchy()) stars.push_back(s);
    ASSERT_EQ(stars.size(), at.size());
    for (size_t i = 0; i < at.size(); ++i) {
        const Vec3 wp = path.children()[static_cast<size_t>(at[i])]->transform().position();
        const Vec3 p = stars[i]->transform().position();
        EXPECT_EQ(p.z, wp.z);
        // Together with the rounding check this allows whole offsets from -15 to 14 to the side of
        // the waypoint; along z the star stands exactly on it.
        EXPECT_GE(p.x - wp.x, -15.0f);
        EXPECT_LT(p.x - wp.x, 15.0f);
        EXPECT_EQ(p.x - wp.x, std::round(p.x - wp.x));
    }

    run.pressStart();
    GameObject& star = *stars.front();
    // Bringing the star to the car gives the same contact as driving through it, without depending
    // on the steering.
    star.transform().setPosition(run.body().transform().position());
    run.frames(2);
    EXPECT_EQ(run.key("Stars"), 1);
    EXPECT_TRUE(star.get<Animation>()->enabled());  // its collect clip plays
    // 102 frames after the contact, or 1.7 seconds, the star is still in the scene; 30 more make
    // 2.2 seconds and it is gone.
    run.frames(100);
    EXPECT_EQ(run.rt.findAllWithTag("Star").size(), at.size());  // touchable two seconds on
    run.frames(30);
    EXPECT_EQ(run.rt.findAllWithTag("Star").size(), at.size() - 1);

    // A gate differs from a star in that it leaves the scene at once when touched, with no clip to
    // wait for.
    GameObject& gate = *run.rt.find("CheckPoints/CheckPoint1");
    gate.transform().setPosition(run.body().transform().position());
    run.frames(2);
    EXPECT_EQ(run.key("CheckPoints"), 1);
    EXPECT_EQ(run.rt.find("CheckPoints/CheckPoint1"), nullptr);
    EXPECT_EQ(run.text("Canvas/PlayScreen/StarsText"), "1/6");
    EXPECT_EQ(run.text("Canvas/PlayScreen/CheckPointsText"), "1/3");
}

TEST(ObjectiveLevel, TheResultScreensCountOutOfWhatWasPlacedEvenBeyondIt) {
    ObjectiveRun run;
    run.pressStart();
    // Two more than were placed: the screen shows the count as stored, "8 out of 6", and does not
    // cap it.
    run.rt.store.setInt("Stars", 8);
    run.rt.store.setInt("CheckPoints", 2);
    run.frames(1);
    EXPECT_EQ(run.text("Canvas/ObjectiveCompleteScreen/Stars"), "");  // hidden screens wait
    // Switched on by hand, without a finish or a crash, because the texts are filled in only while
    // their screen is active.
    run.rt.find("Canvas/ObjectiveFailedScreen")->setActive(true);
    run.frames(2);
    EXPECT_EQ(run.text("Canvas/ObjectiveFailedScreen/Stars"), "8 out of 6");
    EXPECT_EQ(run.text("Canvas/ObjectiveFailedScreen/CheckPoints"), "2 out of 3");
}

// Each button gets a new run and is pressed straight from play, so no level has to be won or lost
// to reach its screen.
TEST(ObjectiveLevel, EveryScreenButtonLoadsWhereItSays) {
    struct Case {
        const char* scene;
        const char* button;
        const char* loads;
    };
    const Case cases[] = {
        {"Objective Mode 1", "Canvas/PauseScreen/RestartButton", "Objective Mode 1"},
        {"Objective Mode 1", "Canvas/PauseScreen/LevelsButton", "LevelSelectionScene"},
        {"Objective Mode 1", "Canvas/ObjectiveCompleteScreen/NextButton", "Objective Mode 2"},
        {"Objective Mode 1", "Canvas/ObjectiveCompleteScreen/RetryButton", "Objective Mode 1"},
        {"Objective Mode 1", "Canvas/ObjectiveFailedScreen/LevelsButton", "LevelSelectionScene"},
        {"Objective Mode 1", "Canvas/ObjectiveFailedScreen/MenuButton", "DummyMenu"},
        {"Scene1", "Canvas/ObjectiveFailedScreen/RetryButton", "Scene1"},
        {"Scene1", "Canvas/ObjectiveCompleteScreen/RaceButton", "level1"},
    };
    for (const Case& c : cases) {
        ObjectiveRun run({}, c.scene);
        run.pressStart();
        GameObject& button = *run.rt.find(c.button);
        // The screen that holds the button is hidden during play, so it is shown first.
        button.parent()->setActive(true);
        button.get<Button>()->press();
        // Some loads take many frames, so this waits for the name to change, up to a limit. When
        // the target is the same scene the name cannot change, and the full 200 frames run.
        for (int f = 0; f < 200 && run.rt.sceneName() == c.scene; ++f) run.frames(1);
        if (std::string(c.loads) == c.scene) run.frames(200);
        EXPECT_EQ(run.rt.sceneName(), c.loads) << c.button;
        // The name alone cannot tell a reloaded scene from one that was never left. The first
        // start counts as one switch, so more than one proves that the button loaded something.
        EXPECT_GT(run.rt.sceneSwitches(), 1u) << c.button;
    }
}

TEST(ObjectiveLevel, LeavingTheScreenSaysThePlayIsPaused) {
    ObjectiveRun run;
    run.pressStart();
    // Looks through the GUI commands of the latest frame, since this message is drawn directly and
    // is not an object that active() could find.
    const auto saysPaused = [&run] {
        for (const GuiCommand& c : gui(run.rt).commands())
            if (c.text == "Game paused") return true;
        return false;
    };
    EXPECT_FALSE(saysPaused());
    // Stands in for the player switching to another window; the frames after it let the pause
    // message be drawn and the goal reminder be hidden.
    platform(run.rt).setInBackground(true);
    run.frames(2);
    EXPECT_TRUE(saysPaused());
    EXPECT_FALSE(run.active("Canvas/PlayScreen/GoalReminder"));
    platform(run.rt).setInBackground(false);
    run.frames(2);
    EXPECT_FALSE(saysPaused());
}

}  // namespace
}  // namespace qv::test
