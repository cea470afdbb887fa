// Each level's tile on level selection is starred once that level is won, and only that one:
// the race levels that share a scene and the objective levels included.
#include <set>
#include <string>

#include "flow_fixture.hpp"

namespace qv::test {
namespace {

struct Tile {
    const char* mode;   // its mode's name on the mode choice
    const char* panel;  // its level panel
    int number;
    bool objective;  // won at the objective's own end screen
};

std::string tilePath(const Tile& t) {
    const std::string n = std::to_string(t.number);
    return std::string("Canvas/") + t.panel + "/" + (t.number > 1 ? "Open" + n + "/" : "") +
           "Level" + n;
}

// Every key that opens something, so that every mode and tile can be pressed.
std::vector<std::pair<std::string, int>> allOpen() {
    std::vector<std::pair<std::string, int>> keys = {
        {"SurvivalMode", 1},  {"RaceMode", 1},        {"ObjectiveMode", 1},
        {"SHOW_TUTORAIL", 1}, {"Objective2_Lock", 1}, {"Objective3_Lock", 1}};
    for (const char* group : {"LEVEL", "SURVIVAL", "RACE"})
        for (int n = 2; n <= 5; ++n)
            keys.emplace_back("IS_" + std::string(group) + std::to_string(n) + "_LOCKED", 1);
    return keys;
}

// Launches the tile's level from level selection, wins it there (as its lap counter or its
// objective would) and comes back to level selection.
void winFromItsTile(FlowRun& run, const Tile& t) {
    ASSERT_EQ(run.rt.sceneName(), "LevelSelectionScene");
    run.click(std::string("Canvas/ModeChoice/") + t.mode + "/Button");
    run.click(tilePath(t));
    ASSERT_NE(run.untilSceneChanges(), "LevelSelectionScene");
    run.frames(2);
    if (t.objective) {
        ASSERT_TRUE(run.rt.callAt("Lap Counter", "LapCounterObjectiveMode.ObjectiveComplete"));
    } else {
        run.rt.store.setInt("RACE_COMPLETED", 1);
        ASSERT_TRUE(run.rt.callAt("GameManager", "Game_Manager.ShowLevelCompleteObjects"));
    }
    run.frames(2);
    run.rt.loadScene("LevelSelectionScene");
    run.untilSceneChanges();
    run.frames(1);
}

std::set<std::string> starred(FlowRun& run) {
    std::set<std::string> tiles;
    for (const auto& o : run.rt.scene().objects())
        if (o->name == "WonMark" && o->activeSelf()) {
            std::string path;
            for (const GameObject* p = o->parent(); p && p->parent(); p = p->parent())
                path = "/" + p->name + path;
            tiles.insert("Canvas" + path);
        }
    return tiles;
}

TEST(WonLevels, AWinStarsTheTileItWasLaunchedFromAndNoOther) {
    const Tile tiles[] = {
        {"Circuit", "CircuitLevels", 1, false},    {"Circuit", "CircuitLevels", 4, false},
        {"Survival", "SurvivalLevels", 2, false},  {"Race", "RaceLevels", 1, false},
        {"Race", "RaceLevels", 2, false},          {"Race", "RaceLevels", 3, false},
        {"Race", "RaceLevels", 4, false},          {"Race", "RaceLevels", 5, false},
        {"Objective", "ObjectiveLevels", 1, true}, {"Objective", "ObjectiveLevels", 2, true},
        {"Objective", "ObjectiveLevels", 3, true},
    };
    for (const Tile& t : tiles) {
        SCOPED_TRACE(tilePath(t));
        FlowRun run("LevelSelectionScene", allOpen());
        EXPECT_TRUE(starred(run).empty());
        winFromItsTile(run, t);
        EXPECT_EQ(starred(run), std::set<std::string>{tilePath(t)});
    }
}

TEST(WonLevels, TheRaceLevelsOfOneSceneKeepABestTimeEach) {
    FlowRun run("LevelSelectionScene", allOpen());
    winFromItsTile(run, {"Race", "RaceLevels", 1, false});
    // Race level 3 runs on the same circuit: its first win is its own best, whatever race 1 did.
    run.click("Canvas/ModeChoice/Race/Button");
    run.click("Canvas/RaceLevels/Open3/Level3");
    ASSERT_EQ(run.untilSceneChanges(), "levelraceone");
    run.seconds(3);
    run.rt.store.setInt("RACE_COMPLETED", 1);
    run.frames(1);
    EXPECT_EQ(run.rt.find("Canvas/LevelCompleteScreen/BestTime")->get<Text>()->text,
              "NEW BEST TIME!");
}

// A store from before the won records starred circuit and survival levels by their best time;
// those stars stay. The race scenes' old best times were shared by several levels and star none.
TEST(WonLevels, ALevelStarredByItsBestTimeBeforeKeepsItsStar) {
    FlowRun run("DummyMenu", allOpen());
    for (const char* scene : {"level3", "level7Survival", "levelraceone"})
        run.rt.store.setFloat(std::string("QV_BEST_TIME_") + scene, 61.5f);
    run.rt.loadScene("LevelSelectionScene");
    run.untilSceneChanges();
    run.frames(2);
    EXPECT_EQ(starred(run), (std::set<std::string>{"Canvas/CircuitLevels/Open3/Level3",
                                                   "Canvas/SurvivalLevels/Open2/Level2"}));
    EXPECT_EQ(run.rt.store.getInt("QV_WON_level3"), 1);
    EXPECT_FALSE(run.rt.store.hasKey("QV_WON_levelraceone"));
}

}  // namespace
}  // namespace qv::test
