// The level manager in a real level scene: start-up resets, screens, time scale, back key,
// unlocks and rewards.
#include <set>

#include "level_fixture.hpp"

namespace qv::test {
namespace {

// Compares whole vectors, so the order of the keys counts as well as their presence. unlocksFor is
// called on the class with nothing but a scene name and a game mode, so no scene has to be
// started. A mode adds its extra key only on the scene it belongs to: mode 4 adds IS_RACE5_LOCKED
// on levelracetwo but nothing on levelraceone, and mode 3 the other way round with
// IS_RACE4_LOCKED.
TEST(Unlocks, EveryLevelSceneAndLaunchCode) {
    struct Case {
        const char* scene;
        int gameMode;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"level1", 0, {"IS_LEVEL2_LOCKED"}},
        {"level2", 0, {"IS_LEVEL3_LOCKED"}},
        {"level3", 0, {"IS_LEVEL4_LOCKED"}},
        {"level4", 0, {"IS_LEVEL5_LOCKED"}},
        {"level5", 0, {"IS_LEVEL6_LOCKED"}},
        {"level6Survival", 0, {"IS_SURVIVAL2_LOCKED"}},
        {"level7Survival", 0, {"IS_SURVIVAL3_LOCKED"}},
        {"level8Survival", 0, {"IS_SURVIVAL4_LOCKED"}},
        {"level9Survival", 0, {"IS_SURVIVAL5_LOCKED"}},
        {"level10Survival", 0, {}},
        {"levelraceone", 78, {"IS_RACE2_LOCKED"}},
        {"levelraceone", 3, {"IS_RACE2_LOCKED", "IS_RACE4_LOCKED"}},
        {"levelraceone", 5, {"IS_RACE2_LOCKED", "IS_RACE5_LOCKED"}},
        {"levelraceone", 4, {"IS_RACE2_LOCKED"}},
        {"levelracetwo", 0, {"IS_RACE3_LOCKED"}},
        {"levelracetwo", 4, {"IS_RACE3_LOCKED", "IS_RACE5_LOCKED"}},
        {"levelracetwo", 3, {"IS_RACE3_LOCKED"}},
        {"Objective Mode 1", 0, {}},
        {"Level1", 0, {}},  // names are exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game_Manager::unlocksFor(c.scene, c.gameMode), c.keys)
            << c.scene << " " << c.gameMode;
}

TEST(LevelStart, ResetsTheRunKeysAndShowsThePlayScreen) {
    // These keys go into the store before the scene starts, as if left over from an earlier run,
    // so the zeros below have to come from the level's own start-up.
    LevelRun run("level3", {{"CAR_CRASHED", 1}, {"MOTION_BLUR", 1}, {"SLOW_EFFECT", 1}});
    run.rt.store.setString("LEVEL_FAILED_REASON", "Destroyed");
    EXPECT_EQ(run.key("CAR_CRASHED"), 0);
    EXPECT_EQ(run.key("MOTION_BLUR"), 0);
    EXPECT_EQ(run.key("SLOW_EFFECT"), 0);
    EXPECT_EQ(run.key("IS_PAUSED"), 0);
    EXPECT_TRUE(run.gm().Play_Screen);
    EXPECT_TRUE(run.active("Canvas/PlayScreen"));
    EXPECT_FALSE(run.active("Canvas/PauseScreen"));
    EXPECT_EQ(run.rt.time.timeScale(), 1.0f);
}

// Each seed builds a fresh runtime and contributes one draw. The two ASSERTs keep the draws within
// 1 to 10, so ten distinct values in the set mean that each of the ten patterns came up.
TEST(LevelStart, CarsPatternIsDrawnFromOneToTen) {
    std::set<int> seen;
    // With even, independent draws, 60 tries miss a given pattern with a chance of 0.9^60, about
    // 0.2%, and some pattern in about 2% of cases. Fewer seeds would make the count of ten below
    // much less certain.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        LevelRun run("level2", seed);
        const int p = run.key("CARS_PATTERN");
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 10);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 10u);
}

// The first entry finds SHOW_TUTORAIL at 0, raises it to 1 and takes both stocks from 2 to 4. The
// second entry finds the key at 1, so the stock stays at 4 and the tutorial panel stays hidden.
TEST(LevelStart, TheTutorialLevelGivesStockOnTheFirstEntryOnly) {
    LevelRun run("level1",
                 {{"SHOW_TUTORAIL", 0}, {"BOOST_PICKUP_NUMBERS", 2}, {"SLOW_PICKUP_NUMBERS", 2}});
    EXPECT_EQ(run.key("SHOW_TUTORAIL"), 1);
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 4);
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 4);
    EXPECT_TRUE(run.active("Canvas/TutorialUI"));
    // Set by hand so that the 0 checked after the reload shows a reset and not just a key that was
    // never written.
    run.rt.store.setInt("Showing_TUTORAIL", 1);
    run.rt.loadScene("level1");
    run.frames(2);
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 4);
    EXPECT_EQ(run.key("Showing_TUTORAIL"), 0);  // cleared once the tutorial has been started
    EXPECT_FALSE(run.active("Canvas/TutorialUI"));
    // A separate runtime with its own store: the key is 0 again, which would start the tutorial in
    // level1, and must still be 0 after level2 has started.
    LevelRun other("level2", {{"SHOW_TUTORAIL", 0}});
    EXPECT_EQ(other.key("SHOW_TUTORAIL"), 0);  // only the tutorial level starts it
}

// Each choice gets a new run, since the key must be in the store before the scene starts. All five
// models are looked at every time, so a second model left switched on fails the test as surely as
// a missing one.
TEST(LevelStart, ThePlayersCarModelFollowsTheGarage) {
    for (const int car : {0, 1, 2, 3, 4, 5, 6, 99, -1}) {
        // SHOW_TUTORAIL at 1 keeps the tutorial of level1 from starting.
        LevelRun run("level1", {{"OPPONENT_CAR", car}, {"SHOW_TUTORAIL", 1}});
        for (int n = 1; n <= 5; ++n) {
            // 1 to 5 pick their model; 0 (never chosen) and anything else drive car 1.
            const bool expected = (car >= 1 && car <= 5) ? n == car : n == 1;
            EXPECT_EQ(run.active("PlayerCar/CarLane/Car" + std::to_string(n)), expected)
                << "OPPONENT_CAR " << car << " model " << n;
        }
    }
}

// Pausing sets the time scale to 0, so the old scale cannot be read back on resume. The expected
// value follows from the effect key that is set at that moment: 2 for MOTION_BLUR, 0.5 for
// SLOW_EFFECT and 1 with neither.
TEST(Screens, BackKeyPausesAndResumesAtTheEffectsTimeScale) {
    LevelRun run("level2");
    struct Case {
        const char* key;
        float resumeScale;
    };
    for (const Case c : {Case{"", 1.0f}, Case{"MOTION_BLUR", 2.0f}, Case{"SLOW_EFFECT", 0.5f}}) {
        // One run serves all three cases, so both effect keys are cleared first; otherwise
        // MOTION_BLUR from the second case would still be set in the third.
        run.rt.store.setInt("MOTION_BLUR", 0);
        run.rt.store.setInt("SLOW_EFFECT", 0);
        // The empty name marks the case without an effect, and no key is written for it.
        if (*c.key) run.rt.store.setInt(c.key, 1);
        run.press(Key::Escape);
        EXPECT_TRUE(run.gm().Pause_Screen);
        EXPECT_EQ(run.rt.time.timeScale(), 0.0f);
        EXPECT_EQ(run.key("IS_PAUSED"), 1);
        EXPECT_TRUE(run.active("Canvas/PauseScreen"));
        EXPECT_FALSE(run.active("Canvas/PlayScreen"));
        // This press arrives at time scale 0, so the back key has to be handled in frames where
        // scaled time stands still.
        run.press(Key::Escape);
        EXPECT_TRUE(run.gm().Play_Screen);
        EXPECT_EQ(run.rt.time.timeScale(), c.resumeScale) << c.key;
        EXPECT_EQ(run.key("IS_PAUSED"), 0);
    }
}

TEST(Screens, BackKeyIsIgnoredDuringTheTutorialTheReviveOfferAndOnEndScreens) {
    // A new run for each key keeps the first blocker from hiding a failure of the second.
    for (const char* blocker : {"Showing_TUTORAIL", "ShowingReviveScreen"}) {
        LevelRun run("level2");
        run.rt.store.setInt(blocker, 1);
        run.press(Key::Escape);
        EXPECT_TRUE(run.gm().Play_Screen) << blocker;
    }
    // Neither blocker key is set by hand in this run, so it is the end screen itself that has to
    // hold off the back key.
    LevelRun run("level2");
    run.gm().ShowLevelFailedObjects();
    run.press(Key::Escape);
    EXPECT_TRUE(run.gm().Level_Failed_Screen);
    // The same run goes straight from the failed screen to the complete one; the call does not
    // need the play screen to be showing.
    run.gm().ShowLevelCompleteObjects();
    run.press(Key::Escape);
    EXPECT_TRUE(run.gm().Level_Complete_Screen);
}

TEST(Screens, LevelCompleteWritesUnlocksModesAndStockThenFreezes) {
    // GameMode 5 on levelraceone should open races 2 and 5. Race 4 belongs to mode 3, so its key
    // is checked to have stayed 0.
    LevelRun run("levelraceone",
                 {{"GameMode", 5}, {"BOOST_PICKUP_NUMBERS", 3}, {"SLOW_PICKUP_NUMBERS", 0}});
    run.rt.time.setTimeScale(2);  // a boost was running
    run.gm().ShowLevelCompleteObjects();
    for (const char* k : {"IS_RACE2_LOCKED", "IS_RACE5_LOCKED", "ObjectiveMode", "SurvivalMode",
                          "RaceMode", "IS_PAUSED"})
        EXPECT_EQ(run.key(k), 1) << k;
    EXPECT_EQ(run.key("IS_RACE4_LOCKED"), 0);
    // A win adds one of each pickup: 3 becomes 4, and an empty stock of 0 becomes 1.
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 4);
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 1);
    EXPECT_TRUE(run.active("Canvas/LevelCompleteScreen"));
    EXPECT_FALSE(run.active("Canvas/PlayScreen/Minimap"));
    // Play runs on behind the screen for 2 scaled seconds: 1 real second at time scale 2.
    run.frames(59);
    EXPECT_EQ(run.rt.time.timeScale(), 2.0f);
    // 59 frames at scale 2 make 59 * 2 / 60 = 1.97 scaled seconds, just short of the freeze; these
    // two bring it to 2.03, just past it.
    run.frames(2);
    EXPECT_EQ(run.rt.time.timeScale(), 0.0f);
    // The call has no guard against being repeated within one run: each call adds to the stock,
    // here from 4 to 5.
    run.gm().ShowLevelCompleteObjects();  // a replayed win pays again
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 5);
}

TEST(Screens, AFailureDuringABoostFreezesAfterAnEighthOfASecond) {
    LevelRun run("level4");
    // The delay before the freeze is counted in scaled time, so a boost at scale 2 halves it in
    // real time.
    run.rt.time.setTimeScale(2);
    run.gm().ShowLevelFailedObjects();
    EXPECT_EQ(run.key("IS_PAUSED"), 1);
    EXPECT_TRUE(run.active("Canvas/LevelFailedScreen"));
    run.frames(7);  // 0.25 scaled s = 7.5 frames at 60 fps and time scale 2
    EXPECT_EQ(run.rt.time.timeScale(), 2.0f);
    // Nine frames make 9 * 2 / 60 = 0.3 scaled seconds, past the 0.25 at which time stops.
    run.frames(2);
    EXPECT_EQ(run.rt.time.timeScale(), 0.0f);
}

// The cases share one run and their order matters: "Bogus" has to follow "Destroyed", because it
// is expected to keep the text that the case before it left behind.
TEST(Screens, TheFailedScreenNamesTheReason) {
    LevelRun run("level1", {{"SHOW_TUTORAIL", 1}});
    const std::pair<const char*, const char*> cases[] = {
        {"No Reason", "..."},
        {"Fuel Ended", "OUT OF FUEL!"},
        {"Destroyed", "CRASHED!"},
        {"Bogus", "CRASHED!"}};  // an unknown reason leaves the text as it was
    run.gm().ShowLevelFailedObjects();
    for (const auto& [reason, text] : cases) {
        run.rt.store.setString("LEVEL_FAILED_REASON", reason);
        // The reason is read again while the screen is showing, so one frame is enough for a
        // changed key to reach the text.
        run.frames(1);
        EXPECT_EQ(run.rt.find("Canvas/LevelFailedScreen/Reason")->get<Text>()->text, text)
            << reason;
    }
}

// gm() looks the manager up afresh on each call. That matters here, since every load replaces the
// scene's objects and a reference held across one would point into the scene that was left.
TEST(Scenes, RestartNextAndAsyncLoadsWithTheirReadOut) {
    LevelRun run("level2");
    run.gm().Restart();
    // A requested scene takes over during a following frame, not inside the call, so the name is
    // checked only after a frame has run.
    run.frames(1);
    EXPECT_EQ(run.rt.sceneName(), "level2");
    run.gm().next();
    run.frames(1);
    EXPECT_EQ(run.rt.sceneName(), "level3");
    run.frames(1);
    // Unlike next(), this load keeps level3 running for several frames with the loading panel over
    // it, and the loop below collects what the panel says in each of them.
    run.gm().LoadScene5();
    EXPECT_TRUE(run.active("Canvas/Loading"));
    std::vector<std::string> readOuts;
    for (int i = 0; i < 20 && run.rt.sceneName() == "level3"; ++i) {
        run.frames(1);
        // Checked again after the frame, because the frame that switches scenes leaves level5 in
        // place, and its loading text is not part of this read-out.
        if (run.rt.sceneName() == "level3")
            readOuts.push_back(run.rt.find("Canvas/Loading/LoadingText")->get<Text>()->text);
    }
    EXPECT_EQ(run.rt.sceneName(), "level5");
    ASSERT_GE(readOuts.size(), 3u);
    // The switch happens before the panel ever reads 100%, so code that waits for that text would
    // wait for ever.
    for (const auto& r : readOuts) EXPECT_NE(r, "100%");
    EXPECT_TRUE(run.rt.log.contains("Loading : "));
    run.gm().LoadShopScene();
    EXPECT_TRUE(run.active("Canvas/Loading"));
    // The frame limit turns a load that never finishes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 60 && run.rt.sceneName() == "level5"; ++i) run.frames(1);
    EXPECT_EQ(run.rt.sceneName(), "Shop");
}

}  // namespace
}  // namespace qv::test
