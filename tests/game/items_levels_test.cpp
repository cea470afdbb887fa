// The levels as games: the driver of --autoplay, which dodges mines and takes fuel and cash,
// wins every one; a player who never touches the screen loses most of them; the cash a level
// pays comes in coins of 80 and the same seed pays the same.
#include <filesystem>
#include <regex>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/simulator.hpp"
#include "content/level_data.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

struct LevelPlay : ::testing::Test {
    fs::path dir;
    std::ostringstream out, err;
    void SetUp() override { dir = scratchDir("qv-levelplay"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--store", (dir / "s.json").string(), "--fresh", "--set",
                                   "SHOW_TUTORAIL=int:1", "--dump-store"});
        SimHooks hooks;
        hooks.setUp = prepareGameRuntime;
        hooks.catalogueWithData = [](const std::string& d) { return gameCatalogue(d); };
        EXPECT_EQ(runSimulator(args, gameCatalogue(), out, err, hooks), 0) << err.str();
        return out.str();
    }
    static int intKey(const std::string& store, const std::string& key) {
        std::smatch m;
        const std::regex re("\"" + key + "\": (-?[0-9]+)");
        return std::regex_search(store, m, re) ? std::stoi(m[1]) : -1;
    }
};

TEST_F(LevelPlay, TheDriverWinsEveryLevelAndDoingNothingLosesMostOfThem) {
    int idleLosses = 0;
    for (const std::string& scene : levelScenes()) {
        const std::string played = run({"--scene", scene, "--autoplay"});
        EXPECT_EQ(intKey(played, "RACE_COMPLETED"), 1) << scene;
        EXPECT_GT(intKey(played, "CURRENT_CASH"), 0) << scene;
        // Long enough for the first lap's mines; a level that has not failed by then counts as
        // won, which can only understate the losses.
        const std::string idle = run({"--scene", scene, "--frames", "3000"});
        const bool lost = idle.find("\"Destroyed\"") != std::string::npos ||
                          idle.find("\"Fuel Ended\"") != std::string::npos;
        if (lost) {
            ++idleLosses;
            EXPECT_NE(intKey(idle, "RACE_COMPLETED"), 1) << scene;
        }
    }
    EXPECT_GE(2 * idleLosses, static_cast<int>(levelScenes().size()));
}

TEST_F(LevelPlay, TheFirstLevelPaysWholeCoinsAndTheSameSeedPaysTheSame) {
    const std::string first = run({"--scene", "level1", "--autoplay", "--seed", "7"});
    const int cash = intKey(first, "CURRENT_CASH");
    EXPECT_GT(cash, 0);
    EXPECT_EQ(cash % 80, 0) << cash;
    // Banked once, by the complete screen's cash panel, into a wallet that started empty.
    EXPECT_EQ(intKey(first, "TOTAL_CASH"), cash);
    const std::string again = run({"--scene", "level1", "--autoplay", "--seed", "7"});
    EXPECT_EQ(intKey(again, "CURRENT_CASH"), cash);
}

}  // namespace
}  // namespace qv::test
