// The objective levels and the tutorial through quorvex-sim, as tools and CI drive them.
#include <filesystem>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/simulator.hpp"
#include "content/catalogue.hpp"
#include "content/objective_scenes.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Runs the simulator inside the test process with captured output. Every test gets its own scratch
// folder, so no stored progress passes from one test to another; runs within one test share the
// file s.json.
struct SimObjective : ::testing::Test {
    fs::path dir;
    std::ostringstream out, err;
    void SetUp() override { dir = scratchDir("qv-simobjective"); }
    void TearDown() override { fs::remove_all(dir); }
    int run(std::vector<std::string> args) {
        // Both streams are emptied first, so stored() and the error messages speak of the latest
        // run only.
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--store", (dir / "s.json").string()});
        SimHooks hooks;
        hooks.setUp = prepareGameRuntime;
        return runSimulator(args, gameCatalogue(), out, err, hooks);
    }
    // A plain text search in the dumped store, so `entry` has to match the dump's quotes and
    // spacing exactly.
    bool stored(const std::string& entry) { return out.str().find(entry) != std::string::npos; }
};

TEST_F(SimObjective, TheSceneListHoldsTheObjectiveLevelsAndTheTutorial) {
    ASSERT_EQ(run({"--list-scenes"}), 0);
    std::vector<std::string> names = objectiveLevelScenes();
    names.insert(names.end(), {"TutorialScene", "Scene1"});
    // The leading space and the line end enclose the name, so an entry that merely contains it,
    // such as a longer scene name, does not count.
    for (const std::string& name : names)
        EXPECT_NE(out.str().find(" " + name + "\n"), std::string::npos) << name;
}

// RACE_COMPLETED becomes 1 only when the quota is met at the finish, so the key tells a won level
// from one merely driven to its end.
TEST_F(SimObjective, TheDriverMeetsEveryObjective) {
    for (const std::string& scene : objectiveLevelScenes()) {
        ASSERT_EQ(run({"--scene", scene, "--fresh", "--autoplay", "--dump-store"}), 0)
            << scene << ": " << err.str();
        EXPECT_TRUE(stored("\"RACE_COMPLETED\": 1")) << scene;
    }
}

TEST_F(SimObjective, TheDriverFollowsTheTutorialHintsToTheEndOfTheDrive) {
    for (const char* scene : {"Scene1", "level1"}) {
        ASSERT_EQ(run({"--scene", scene, "--fresh", "--autoplay", "--dump-store"}), 0)
            << scene << ": " << err.str();
        EXPECT_TRUE(stored("\"SHOW_TUTORAIL\": 1")) << scene;
        EXPECT_TRUE(stored("\"Showing_TUTORAIL\": 0")) << scene;  // it ran to its end
        EXPECT_TRUE(stored("\"RACE_COMPLETED\": 1")) << scene;
    }
}

// Runs without --autoplay, so the pictures have to move on without any driver. The frame limit
// ends the run if Scene1 is never reached, and the dumped scene name then differs.
TEST_F(SimObjective, ThePictureSequenceReachesTheTutorialDriveOnItsOwn) {
    ASSERT_EQ(run({"--scene", "TutorialScene", "--fresh", "--until-scene", "Scene1", "--frames",
                   "1000", "--dump-scene"}),
              0);
    EXPECT_NE(out.str().find("\"scene\": \"Scene1\""), std::string::npos);
}

}  // namespace
}  // namespace qv::test
