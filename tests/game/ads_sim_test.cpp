// The ads of a level as quorvex-sim plays them: the local network's fill and delay from the
// command line, the analytics written to a file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/simulator.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder. run() plays the simulator in this process and leaves its
// files there, and lines() reads them back. `scratch` must stay declared above `dir`, which is
// initialised from its path.
struct SimAds : ::testing::Test {
    const ScratchFolder scratch{"qv-simads"};
    const fs::path dir = scratch.path;
    std::ostringstream out, err;
    // Gives back the simulator's exit code. Runs within one test share the folder, and `out` and
    // `err` are not cleared between them.
    int run(const std::string& ads) {
        // The stream that writes the script is a temporary, closed at the end of its statement, so
        // the text is on disk before the simulator opens it.
        const std::string input = (dir / "input.txt").string();
        // The level is won at frame 30; the level-selection button is pressed at frame 200.
        std::ofstream(input) << "30 call GameManager Game_Manager.ShowLevelCompleteObjects\n"
                             << "200 call GameManager Game_Manager.levelselectionnew\n";
        SimHooks hooks;
        hooks.setUp = prepareGameRuntime;
        return runSimulator(
            {"--store", (dir / "s.json").string(), "--fresh", "--scene", "level1", "--set",
             "accepted=int:1", "--ads", ads, "--analytics", (dir / "a.jsonl").string(), "--log",
             (dir / "log.txt").string(), "--input", input, "--frames", "420"},
            gameCatalogue(), out, err, hooks);
    }
    // A file that can't be opened gives an empty list, so callers check before taking front() or
    // back().
    std::vector<std::string> lines(const char* file) {
        std::ifstream in(dir / file);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
};

TEST_F(SimAds, AWonLevelLogsItsStartTheInterstitialAndTheGameStartInOrder) {
    struct Case {
        const char* ads;
        std::vector<std::string> events;
    };
    // With fill=0 the same events are expected as with a fill, interstitial_showed included; only
    // the log tells those two cases apart.
    for (const Case& c :
         {Case{"fill=1,delay=0.2", {"level1_started", "interstitial_showed", "Game_Started..."}},
          Case{
              "fill=1,delay=0.2,viewer=click",
              {"level1_started", "interstitial_showed", "interstitial_clicked", "Game_Started..."}},
          Case{"fill=0,delay=0.2", {"level1_started", "interstitial_showed", "Game_Started..."}}}) {
        ASSERT_EQ(run(c.ads), 0) << err.str();
        std::vector<std::string> events;
        for (const std::string& line : lines("a.jsonl")) {
            // 9 is the length of `"event":"`, so `at` lands on the name's first letter and the
            // name runs to the next quote.
            const auto at = line.find("\"event\":\"") + 9;
            events.push_back(line.substr(at, line.find('"', at) - at));
        }
        // All cases write the same a.jsonl, so this also needs each run to start that file anew.
        EXPECT_EQ(events, c.events) << c.ads;
        const std::vector<std::string> all = lines("a.jsonl");
        ASSERT_FALSE(all.empty());
        // The comma keeps frames such as 10 or 100 from matching.
        EXPECT_NE(all.front().find("\"frame\":1,"), std::string::npos) << all.front();
        // Matches by prefix: 5.0 and 5.03 pass, 5.1 does not.
        EXPECT_NE(all.back().find("\"time\":5.0"), std::string::npos) << all.back();

        const std::vector<std::string> log = lines("log.txt");
        auto has = [&log](const std::string& text) {
            for (const std::string& l : log)
                if (l.find(text) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(has("showAds called"));
        EXPECT_TRUE(has("rect banner ad requested..."));
        EXPECT_FALSE(has("is not in the scene list"));  // level selection was loaded
        // Checked both ways: the failure must be logged for fill=0 and be absent otherwise. A case
        // with fill=0.5 would count as fill=0 here.
        EXPECT_EQ(has("Interstitial failed to load"), std::string(c.ads).find("fill=0") == 0)
            << c.ads;
    }
}

}  // namespace
}  // namespace qv::test
