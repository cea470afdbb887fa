// The game's levels through quorvex-sim, as tools and CI drive them.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/scratch_dir.hpp"

#include "app/sim/simulator.hpp"
#include "content/level_data.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Runs the simulator inside the test process with a list of command line arguments, then checks
// its exit code and the text it wrote to out and err. SetUp gives a test its own scratch
// directory, and run keeps the store file there, so keys written by one run are still present for
// the next run of the same test. Tests that need a clean start therefore pass --fresh. Scripted
// input goes through script, which writes a file whose path is handed back to run, and TearDown
// deletes the directory with everything in it.
struct SimLevels : ::testing::Test {
    fs::path dir;
    std::ostringstream out, err;
    void SetUp() override {
        dir = scratchDir("qv-simlevel");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Empties both streams first, so a check after the call sees the text of the latest run alone.
    // Copy out.str() before calling run again if the earlier text is still needed.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        // The store path goes in front of the caller's arguments. It is the same file for all runs
        // of one test, which is how a --set in one run reaches the next.
        args.insert(args.begin(), {"--store", (dir / "s.json").string()});
        SimHooks hooks;
        hooks.setUp = prepareGameRuntime;
        hooks.catalogueWithData = [](const std::string& d) { return gameCatalogue(d); };
        return runSimulator(args, gameCatalogue(), out, err, hooks);
    }
    // The file name is fixed, so a second call overwrites the first script. The temporary stream
    // closes at the end of its statement, which puts the text on disk before the path is returned.
    std::string script(const std::string& text) {
        const std::string p = (dir / "input.txt").string();
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(SimLevels, EveryLevelSceneIsListedAndLoads) {
    ASSERT_EQ(run({"--list-scenes"}), 0);
    for (const char* scene :
         {"level1", "level5", "level6Survival", "level10Survival", "levelraceone", "levelracetwo"})
        EXPECT_NE(out.str().find(scene), std::string::npos) << scene;
    // Reads from a copy of the listing, because the run inside the loop clears out.
    std::istringstream list(out.str());
    for (std::string line; std::getline(list, line);) {
        // Takes what follows the first space as the scene name. A line with no space is taken
        // whole, since npos + 1 wraps to 0.
        const std::string scene = line.substr(line.find(' ') + 1);
        EXPECT_EQ(run({"--scene", scene, "--frames", "30"}), 0) << scene << ": " << err.str();
    }
}

TEST_F(SimLevels, FreshStartResetsTheRunKeysAndACallWritesTheUnlocks) {
    // Leaves values in the store that differ from the ones a fresh start has to write, so the
    // checks below can't pass on an untouched store.
    ASSERT_EQ(run({"--set", "CAR_CRASHED=int:1", "--set", "LEVEL_FAILED_REASON=string:Destroyed"}),
              0);
    // The call is scripted for frame 5 and the run lasts 10, so its writes are in the store by the
    // time it is dumped.
    const std::string input = script("5 call GameManager Game_Manager.ShowLevelCompleteObjects\n");
    ASSERT_EQ(
        run({"--scene", "level1", "--fresh", "--input", input, "--frames", "10", "--dump-store"}),
        0);
    const std::string store = out.str();
    for (const char* expected :
         {"\"CAR_CRASHED\": 0", "\"LEVEL_FAILED_REASON\": \"No Reason\"", "\"IS_LEVEL2_LOCKED\": 1",
          "\"RaceMode\": 1", "\"BOOST_PICKUP_NUMBERS\": 3", "\"SLOW_PICKUP_NUMBERS\": 3"})
        EXPECT_NE(store.find(expected), std::string::npos) << expected << "\n" << store;
}

TEST_F(SimLevels, TheBackKeyPausesAndASecondOneResumes) {
    ASSERT_EQ(run({"--scene", "level2", "--fresh", "--input", script("10 key escape\n"), "--frames",
                   "20", "--dump-store"}),
              0);
    EXPECT_NE(out.str().find("\"IS_PAUSED\": 1"), std::string::npos);
    // The first run left IS_PAUSED at 1 in the shared store, so this one starts fresh too and
    // presses the key twice by itself.
    ASSERT_EQ(run({"--scene", "level2", "--fresh", "--input",
                   script("10 key escape\n20 key escape\n"), "--frames", "30", "--dump-scene"}),
              0);
    EXPECT_NE(out.str().find("\"Play_Screen\": true"), std::string::npos);
}

TEST_F(SimLevels, AMalformedLevelFileStopsWithItsNameAndField) {
    // Works on a copy of the data, so overwriting level3.json leaves the real level files alone.
    fs::copy(QV_DATA_DIR, dir / "data", fs::copy_options::recursive);
    std::ofstream(dir / "data/levels/level3.json")
        << R"({"scene": "level3", "manager": "Game_Manager", "mode": "circuit",
               "circuit": "harbour", "laps": "three"})";
    // The laps field holds text, and the run must end with code 3 and name both file and field.
    EXPECT_EQ(run({"--data", (dir / "data").string(), "--scene", "level3"}), 3);
    EXPECT_NE(err.str().find("levels/level3.json: laps:"), std::string::npos) << err.str();
    // The broken file is still in place here: it stops its own scene, not the loading of another.
    EXPECT_EQ(run({"--data", (dir / "data").string(), "--scene", "level4", "--frames", "5"}), 0);
}

TEST_F(SimLevels, AScriptedSwipeMovesThePlayerCarALane) {
    const std::string input = script("0 swipe right\n");
    ASSERT_EQ(run({"--scene", "level1", "--fresh", "--set", "SHOW_TUTORAIL=int:1", "--input", input,
                   "--frames", "30", "--dump-scene"}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("\"CarLane\": 1"), std::string::npos);
    EXPECT_NE(out.str().find("\"Status\": \"Right\""), std::string::npos);
}

TEST_F(SimLevels, AutoplayDrivesTheFirstLevelToItsCompleteScreen) {
    // No --frames is given, so the run has to end by itself once autoplay is through.
    ASSERT_EQ(run({"--scene", "level1", "--fresh", "--set", "SHOW_TUTORAIL=int:1", "--autoplay",
                   "--dump-store", "--dump-scene"}),
              0)
        << err.str();
    const std::string dump = out.str();
    for (const char* expected : {"\"RACE_COMPLETED\": 1", "\"IS_LEVEL2_LOCKED\": 1",
                                 "\"Level_Complete_Screen\": true", "\"CurrentLap\": 4"})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;
    // It drove by swiping: the last gesture the input took was a lane change.
    EXPECT_TRUE(dump.find("\"Status\": \"Left\"") != std::string::npos ||
                dump.find("\"Status\": \"Right\"") != std::string::npos);
}

TEST_F(SimLevels, AutoplayCompletesEveryLevelScene) {
    for (const std::string& scene : levelScenes()) {
        // The passes share one store, where the previous scene has just left RACE_COMPLETED at 1.
        // Starting fresh keeps that old value from answering for this scene.
        ASSERT_EQ(run({"--scene", scene, "--fresh", "--set", "SHOW_TUTORAIL=int:1", "--autoplay",
                       "--dump-store"}),
                  0)
            << scene << ": " << err.str();
        EXPECT_NE(out.str().find("\"RACE_COMPLETED\": 1"), std::string::npos) << scene;
    }
}

TEST_F(SimLevels, AutoplayWithAFrameCapStopsThereAndIsListedInTheHelp) {
    ASSERT_EQ(run({"--scene", "level2", "--fresh", "--autoplay", "--frames", "300", "--bench"}), 0);
    // The bench line is expected on err, while the dumps and the help text are read from out.
    EXPECT_NE(err.str().find("simulated 300 frames"), std::string::npos) << err.str();
    ASSERT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("--autoplay"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
