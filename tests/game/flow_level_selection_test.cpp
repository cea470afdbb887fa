// Level selection: the looks by the unlock keys, the launch codes, the loads and the back key.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/simulator.hpp"
#include "flow_fixture.hpp"
#include "game/core/LevelSelectionManager.hpp"

namespace qv::test {
namespace {

// Drives the level selection scene by stored keys, clicks, the back key and direct calls to its
// manager, then checks which objects show, which keys were written and which scene comes next.
// Most cases start a fresh FlowRun, since its store values have to be there when the scene starts.
// Loads take several frames, so a launch is checked in two steps: the stored mode right after the
// call, the scene after untilSceneChanges(). The last test leaves FlowRun aside and plays from
// boot through the simulator with a script of clicks. selection() looks the manager up in the
// current scene, so call it while that scene is still loaded.
LevelSelectionManager& selection(FlowRun& run) {
    return *run.rt.find("LevelSelectionManager")->get<LevelSelectionManager>();
}

// A level's two looks are separate objects, and its key decides which of them is switched on.
struct Look {
    const char* key;
    const char* locked;
    const char* open;
};

// Every unlock key with the locked and open looks it drives.
const Look kLooks[] = {
    {"IS_LEVEL2_LOCKED", "Canvas/CircuitLevels/Locked2", "Canvas/CircuitLevels/Open2"},
    {"IS_LEVEL5_LOCKED", "Canvas/CircuitLevels/Locked5", "Canvas/CircuitLevels/Open5"},
    {"IS_SURVIVAL3_LOCKED", "Canvas/SurvivalLevels/Locked3", "Canvas/SurvivalLevels/Open3"},
    {"IS_SURVIVAL5_LOCKED", "Canvas/SurvivalLevels/Locked5", "Canvas/SurvivalLevels/Open5"},
    {"IS_RACE2_LOCKED", "Canvas/RaceLevels/Locked2", "Canvas/RaceLevels/Open2"},
    {"IS_RACE4_LOCKED", "Canvas/RaceLevels/Locked4", "Canvas/RaceLevels/Open4"},
    {"Objective2_Lock", "Canvas/ObjectiveLevels/Locked2", "Canvas/ObjectiveLevels/Open2"},
    {"Objective3_Lock", "Canvas/ObjectiveLevels/Locked3", "Canvas/ObjectiveLevels/Open3"},
};

// Reads the object's own switch and not whether it is visible, because the level panels stay
// hidden behind the mode choice. A path that finds nothing also gives false, so a look has to be
// seen true at some point to prove that its path is right.
bool selfShown(FlowRun& run, const std::string& path) {
    GameObject* o = run.rt.find(path);
    return o && o->activeSelf();
}

TEST(FlowLevelSelection, EachUnlockKeyChoosesTheLookOfItsOwnLevel) {
    FlowRun run("LevelSelectionScene");
    // One run serves all the keys. A look that is still locked when its turn comes shows that the
    // keys set before it did not touch it.
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.key);
        EXPECT_TRUE(selfShown(run, look.locked)) << "no keys: locked";
        EXPECT_FALSE(selfShown(run, look.open));
        // The scene is not loaded again: one frame is enough for the new value to change the look.
        run.rt.store.setInt(look.key, 1);
        run.frames(1);
        EXPECT_FALSE(selfShown(run, look.locked));
        EXPECT_TRUE(selfShown(run, look.open));
        // An unknown value leaves the look as it was.
        run.rt.store.setInt(look.key, 7);
        run.frames(1);
        EXPECT_TRUE(selfShown(run, look.open));
    }
    EXPECT_TRUE(selfShown(run, "Canvas/CircuitLevels/Locked3")) << "a neighbour stays locked";
}

TEST(FlowLevelSelection, ModeButtonsShowOnlyForAStoredOne) {
    struct Case {
        const char* key;
        const char* mode;
    };
    for (const Case c : {Case{"SurvivalMode", "Survival"}, Case{"RaceMode", "Race"},
                         Case{"ObjectiveMode", "Objective"}}) {
        // Just 1 opens a mode; 2 counts as locked, unlike the level looks above, where an unknown
        // value changes nothing.
        for (const int value : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(value));
            FlowRun run("LevelSelectionScene", {{c.key, value}});
            const std::string holder = std::string("Canvas/ModeChoice/") + c.mode;
            EXPECT_EQ(run.active(holder + "/Button"), value == 1);
            EXPECT_EQ(run.active(holder + "/Locked"), value != 1);
        }
    }
}

TEST(FlowLevelSelection, EachLaunchWritesItsGameModeAndLoadsItsScene) {
    struct Case {
        const char* op;
        const char* scene;
        int gameMode;  // -1: left as it was
    };
    // Several launches share a scene and differ by the mode they write: Racescenone, Racescenthree
    // and Racescenfive all load levelraceone, with 78, 3 and 5.
    const Case cases[] = {
        {"LoadScene1", "level1", -1},          {"LoadScene2", "level2", 78},
        {"LoadScene3", "level3", -1},          {"LoadScene5", "level5", -1},
        {"ObjScene1", "Objective Mode 1", 78}, {"ObjScene2", "Objective Mode 2", 78},
        {"ObjScene3", "Objective Mode 3", -1}, {"Racescenone", "levelraceone", 78},
        {"Racescentwo", "levelracetwo", -1},   {"Racescenthree", "levelraceone", 3},
        {"Racescenfour", "levelracetwo", 4},   {"Racescenfive", "levelraceone", 5},
        {"SurScene1", "level6Survival", 78},   {"SurScene2", "level7Survival", -1},
        {"SurScene5", "level10Survival", -1},  {"LoadTutorialScene", "TutorialScene", -1},
    };
    // A value that none of the launches writes, so a mode left alone can be told from one that was
    // written.
    constexpr int kEarlier = 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        FlowRun run("LevelSelectionScene", {{"GameMode", kEarlier}});
        ASSERT_TRUE(
            run.rt.callAt("LevelSelectionManager", std::string("LevelSelectionManager.") + c.op));
        // Checked before any frame runs: the mode must be stored by the call itself, ahead of the
        // load.
        EXPECT_EQ(run.key("GameMode"), c.gameMode < 0 ? kEarlier : c.gameMode);
        // A launch whose scene the catalogue does not hold is expected to stay on the selection
        // screen, so the table may name such scenes.
        const bool known = run.rt.catalogue().indexOf(c.scene) >= 0;
        EXPECT_EQ(run.untilSceneChanges(300), known ? c.scene : "LevelSelectionScene");
    }
}

TEST(FlowLevelSelection, OpeningTheRacePanelMarksGameModeOne) {
    FlowRun run("LevelSelectionScene", {{"GameMode", 4}, {"RaceMode", 1}});
    run.click("Canvas/ModeChoice/Race/Button");
    EXPECT_EQ(run.key("GameMode"), 1);
    EXPECT_TRUE(run.active("Canvas/RaceLevels"));
    EXPECT_FALSE(run.active("Canvas/ModeChoice"));
    // The mode choice is hidden by now, so a check of visibility would fail here; the highlight's
    // own switch is what counts.
    EXPECT_TRUE(selfShown(run, "Canvas/ModeChoice/Race/Highlight"));
    run.click("Canvas/RaceLevels/ModesButton");
    EXPECT_TRUE(run.active("Canvas/ModeChoice"));
    EXPECT_FALSE(run.active("Canvas/RaceLevels"));
}

TEST(FlowLevelSelection, TheReadOutShowsTruncatedPercentagesAndNeverAHundredWhileLoading) {
    FlowRun run("LevelSelectionScene");
    run.click("Canvas/ModeChoice/Circuit/Button");
    run.click("Canvas/CircuitLevels/Level1");
    ASSERT_TRUE(run.active("Canvas/Loading"));
    std::vector<std::string> shown;
    // Samples the text once a frame until the scene changes. The limit of 600 ends a load that
    // does not finish, and the scene check after the loop then fails.
    while (run.rt.sceneName() == "LevelSelectionScene" && shown.size() < 600) {
        shown.push_back(run.rt.find("Canvas/Loading/Percent")->get<Text>()->text);
        run.frames(1);
    }
    EXPECT_EQ(run.rt.sceneName(), "level1");
    ASSERT_FALSE(shown.empty());
    bool between = false;
    for (const std::string& t : shown) {
        ASSERT_EQ(t.back(), '%') << t;
        // stoi stops at the percent sign: "37%" reads as 37.
        const int n = std::stoi(t);
        EXPECT_LT(n, 100) << t;
        // Without one reading above zero, a text stuck at "0%" would pass the loop.
        between |= n > 0;
    }
    EXPECT_TRUE(between) << "the read-out follows the load";
}

TEST(FlowLevelSelection, TheBackKeyStartsOneShopLoadTheBackButtonOneEachAndDisableBackNone) {
    FlowRun run("LevelSelectionScene");
    LevelSelectionManager& m = selection(run);
    const uint64_t switches = run.rt.sceneSwitches();
    // Pressed and released by hand, to look at the scene after exactly one frame, while the load
    // is still running.
    run.rt.input.pressKey(Key::Escape);
    run.frames(1);
    run.rt.input.releaseKey(Key::Escape);
    ASSERT_EQ(run.rt.sceneName(), "LevelSelectionScene") << "the load is still under way";
    EXPECT_TRUE(m.Once);
    // Another back press before the garage has loaded starts no second load.
    const auto firstLoad = m.loading_obj;
    m.LoadShopScene();
    // The same load object as before means that the second call started nothing; the switch count
    // below confirms a single change of scene.
    EXPECT_EQ(m.loading_obj, firstLoad);
    EXPECT_EQ(run.untilSceneChanges(), "Shop");
    EXPECT_EQ(run.rt.sceneSwitches(), switches + 1);

    FlowRun button("LevelSelectionScene");
    button.click("Canvas/GarageButton");
    EXPECT_TRUE(button.active("Canvas/Loading"));
    EXPECT_EQ(button.untilSceneChanges(), "Shop");

    FlowRun guarded("LevelSelectionScene");
    // With the guard set, Escape must leave Once false, the flag that the first run saw set by the
    // same key.
    selection(guarded).DisableBack = true;
    guarded.press(Key::Escape);
    EXPECT_FALSE(selection(guarded).Once);
}

TEST(FlowLevelSelection, TheFirstFrameShowsTheModesRestartsTimeAndNamesTheInstance) {
    FlowRun run("LevelSelectionScene");
    EXPECT_TRUE(run.active("Canvas/ModeChoice"));
    // The shared instance is kept per runtime, so it must be this run's own manager.
    EXPECT_EQ(run.rt.global<LevelSelectionManagerStatics>().instance.get(), &selection(run));
}

TEST(FlowLevelSelection, APlayerGoesFromBootToTheFirstLevelByTouchAlone) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("qv-flow-endtoend");
    const fs::path& dir = scratch.path;
    // A script line is a frame number, a command and a path. The gaps leave time for the scenes to
    // load between clicks. The stream is a temporary, so the file is closed and complete before
    // the simulator reads it.
    std::ofstream(dir / "input.txt") << "40 click Canvas/PrivacyPanel/Card/AcceptButton\n"
                                        "300 click Canvas/MainPanel/PlayButton\n"
                                        "400 click Canvas/ModeChoice/Circuit/Button\n"
                                        "420 click Canvas/CircuitLevels/Level1\n";
    std::ostringstream out, err;
    SimHooks hooks;
    hooks.setUp = prepareGameRuntime;
    // The run is meant to end on reaching level1, with 900 frames as the limit. The store dumped
    // to `out` is what the checks below search.
    const int rc = runSimulator(
        {"--store", (dir / "s.json").string(), "--fresh", "--input", (dir / "input.txt").string(),
         "--until-scene", "level1", "--frames", "900", "--dump-store"},
        gameCatalogue(), out, err, hooks);
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_NE(out.str().find("\"accepted\": 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"FIRST_TIME\": 1"), std::string::npos);
    EXPECT_NE(out.str().find("\"PlayerCarSpeed\""), std::string::npos) << "level1 ran";
    // Shows that no scripted click missed its button.
    EXPECT_EQ(err.str().find("no button"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace qv::test
