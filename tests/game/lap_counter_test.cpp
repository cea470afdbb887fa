// Lap counting on the finish line: the hysteresis, the start lock, the voices, completion and
// the level-complete screen that follows it.
#include <functional>
#include <string>

#include "engine/animation.hpp"
#include "engine/path_mover.hpp"
#include "game/car/ObjectFollow.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

struct Laps : ::testing::Test {
    std::unique_ptr<LevelRun> run;
    GameObject* car = nullptr;
    Vec3 line;

    void begin(int sound = 1) {
        run = std::make_unique<LevelRun>("level2", std::vector<std::pair<std::string, int>>{
                                                       {"SOUND", sound}, {"SHOW_TUTORAIL", 1}});
        car = run->rt.find("PlayerCar");
        // The test drives the car by hand: the carrier cut loose from a mover that stands still.
        car->get<ObjectFollow>()->setEnabled(false);
        run->rt.find("ParentFollower")->get<PathMover>()->setEnabled(false);
        line = run->rt.find("FinishLine")->transform().position();
    }
    void at(float d, int frames = 1) {
        car->transform().setPosition(line + Vec3{d, 0, 0});
        run->frames(frames);
    }
    void lap() {
        at(30);
        at(0);
    }
    LapCountManager& counter() { return run->laps(); }
    std::string readOut() { return counter().LApTExt->text; }
};

TEST_F(Laps, NothingCountsInTheFirstTenSecondsAndOnePassCountsOnce) {
    begin();
    EXPECT_EQ(readOut(), "1/4");
    for (int i = 0; i < 4; ++i) {  // back and forth across the line for 9.6 seconds
        at(30, 72);
        at(0, 72);
    }
    EXPECT_EQ(counter().CurrentLap, 1);
    at(0, 30);   // now past 10 s, standing on the line
    at(15, 10);  // beyond the capture radius but inside the re-arm radius: not armed
    EXPECT_FALSE(counter().Can_Ccheck);
    at(5, 10);
    EXPECT_EQ(counter().CurrentLap, 1);
    at(21);
    EXPECT_TRUE(counter().Can_Ccheck);
    at(10, 60);  // exactly 10 counts; standing still counts once
    EXPECT_EQ(counter().CurrentLap, 2);
    at(19);
    at(0);
    EXPECT_EQ(counter().CurrentLap, 2);
    lap();
    EXPECT_EQ(counter().CurrentLap, 3);
    EXPECT_EQ(readOut(), "2/4");  // the read-out follows in the next frame
    run->frames(1);
    EXPECT_EQ(readOut(), "3/4");
}

// The read-out is made again only when it would change: whatever changes the laps, or writes
// over the text, it reads the laps again in the next frame.
TEST_F(Laps, TheReadOutFollowsTheLapsWhateverChanges) {
    struct Case {
        const char* what;
        std::function<void(LapCountManager&)> change;
        std::string want;
    };
    const Case cases[] = {
        {"the lap", [](LapCountManager& c) { c.CurrentLap = 3; }, "3/4"},
        {"the number of laps", [](LapCountManager& c) { c.FinalLap = 6; }, "1/6"},
        {"a lap past the last", [](LapCountManager& c) { c.CurrentLap = 9; }, "4/4"},
        {"another writer", [](LapCountManager& c) { c.LApTExt->text = "x"; }, "1/4"},
        {"the lap, then back",
         [](LapCountManager& c) {
             c.CurrentLap = 2;
             c.onFrame();
             c.CurrentLap = 1;
         },
         "1/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        run->frames(1);
        ASSERT_EQ(readOut(), "1/4");
        c.change(counter());
        run->frames(1);
        EXPECT_EQ(readOut(), c.want);
    }
}

TEST_F(Laps, VoicesPlayForLapsAndTheFinalLapButNotTheFinish) {
    begin();
    at(30, 601);
    lap();  // lap 2
    EXPECT_TRUE(run->active("Audio/LapCompletedAudio"));
    run->frames(121);
    EXPECT_FALSE(run->active("Audio/LapCompletedAudio"));
    lap();  // lap 3
    lap();  // lap 4 = the final lap
    EXPECT_TRUE(run->active("Audio/FinalLapAudio"));
    run->frames(121);
    lap();  // lap 5 completes the race
    EXPECT_FALSE(run->active("Audio/FinalLapAudio"));
    EXPECT_FALSE(run->active("Audio/LapCompletedAudio"));
}

TEST_F(Laps, WithSoundOffNoVoiceButTheCameraStillMoves) {
    begin(0);
    at(30, 601);
    lap();
    EXPECT_FALSE(run->active("Audio/LapCompletedAudio"));
    EXPECT_TRUE(run->rt.find("PlayerCar/CameraRig")->get<Animation>()->isPlaying());
}

TEST_F(Laps, ABoostOwnsTheCameraDuringACrossing) {
    begin();
    at(30, 601);
    run->rt.store.setInt("MOTION_BLUR", 1);
    lap();
    EXPECT_EQ(counter().CurrentLap, 2);
    EXPECT_FALSE(run->rt.find("PlayerCar/CameraRig")->get<Animation>()->isPlaying());
}

TEST_F(Laps, TheLastLapCompletesAndTheScreenFollowsThreeSecondsLater) {
    begin();
    at(30, 601);
    for (int i = 0; i < 3; ++i) lap();
    at(30);
    at(0);  // the completing crossing, in this frame's counting step
    EXPECT_EQ(counter().CurrentLap, 5);
    EXPECT_EQ(run->key("RACE_COMPLETED"), 0);
    run->frames(1);  // the completion test schedules the completion...
    EXPECT_FALSE(counter().LevelCompleted);
    run->frames(1);  // ...which runs in the next frame
    EXPECT_TRUE(counter().LevelCompleted);
    EXPECT_EQ(run->key("RACE_COMPLETED"), 1);
    EXPECT_TRUE(run->active("FinishLine/FireWorks"));
    EXPECT_EQ(readOut(), "4/4");
    bool cheered = false;
    for (const auto& s : audio(run->rt).started()) cheered |= s.clip == "level_complete";
    EXPECT_TRUE(cheered);
    run->frames(179);
    EXPECT_FALSE(run->gm().Level_Complete_Screen);
    run->frames(1);
    EXPECT_TRUE(run->gm().Level_Complete_Screen);
    EXPECT_EQ(run->key("IS_LEVEL5_LOCKED"), 0);
    EXPECT_EQ(run->key("IS_LEVEL3_LOCKED"), 1);
}

TEST_F(Laps, WithoutFireworksTheRaceNeverCompletes) {
    begin();
    counter().CanShowFireWorks = false;
    at(30, 601);
    for (int i = 0; i < 6; ++i) lap();
    run->frames(300);
    EXPECT_EQ(counter().CurrentLap, 7);
    EXPECT_FALSE(counter().LevelCompleted);
    EXPECT_EQ(readOut(), "4/4");
}

TEST_F(Laps, TheCompleteScreenWaitsWhileTimeStandsStill) {
    begin();
    at(30, 601);
    for (int i = 0; i < 4; ++i) lap();
    run->frames(2);
    ASSERT_TRUE(counter().LevelCompleted);
    run->rt.time.setTimeScale(0);
    run->frames(600);
    EXPECT_FALSE(run->gm().Level_Complete_Screen);
    run->rt.time.setTimeScale(1);
    run->frames(181);
    EXPECT_TRUE(run->gm().Level_Complete_Screen);
}

TEST(PlayerCar, DrivesEveryLapAndCompletesTheLevel) {
    LevelRun run("level1", {{"SHOW_TUTORAIL", 1}});
    run.clearMines();  // the car is left idle all the way round
    for (int i = 0; i < 60 * 200 && !run.gm().Level_Complete_Screen; ++i) run.frames(1);
    EXPECT_TRUE(run.gm().Level_Complete_Screen);
    EXPECT_EQ(run.key("RACE_COMPLETED"), 1);
    EXPECT_EQ(run.key("IS_LEVEL2_LOCKED"), 1);
}

}  // namespace
}  // namespace qv::test
