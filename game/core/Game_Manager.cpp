/*
 * Starts play at once and takes a level to its won or lost screen. Each frame settles the truck
 * control, the back key and the load read-out. Both endings set the stored pause flag and queue
 * the time stop, and a win also writes the unlock keys that unlocksFor picks from scene name and
 * launch code. Ad display goes out as messages to the object, as do level logging and one of the
 * ways to level selection.
 */
#include "game/core/Game_Manager.hpp"

#include "engine/platform_services.hpp"

namespace qv {

void Game_Manager::describe(SchemaBuilder<Game_Manager>& b) {
    describeShared(b, true);
    b.op("ShowLevelCompleteObjects", &Game_Manager::ShowLevelCompleteObjects)
        .op("ShowLevelFailedObjects", &Game_Manager::ShowLevelFailedObjects)
        .op("Restart", &Game_Manager::Restart)
        .op("next", &Game_Manager::next)
        .op("levelselectionnew", &Game_Manager::levelselectionnew)
        .op("LoadMenu", &Game_Manager::LoadMenu)
        .op("LoadObjectiveMode1", &Game_Manager::LoadObjectiveMode1)
        .op("LoadObjectiveMode2", &Game_Manager::LoadObjectiveMode2);
}

void Game_Manager::onFirstFrame() {
    platform(runtime()).setKeepScreenAwake(true);
    ShowPlayScreenObjects();
    object().sendMessage("LogLevelStarted");
}

void Game_Manager::onFrame() {
    showTruckControl();
    handleBackKey();
    showLoadProgress();
}

void Game_Manager::showTruckControl() {
    // An empty handle counts as inactive, so an unset panel does not keep the truck control
    // hidden.
    auto active = [](const Handle<GameObject>& h) { return h && h->activeSelf(); };
    setActive(TruckUI, !active(SpeedEffect) && !active(SlowEffect) && !active(TutorialUI));
}

std::vector<std::string> Game_Manager::unlocksFor(const std::string& scene, int gameMode) {
    static const std::pair<const char*, const char*> byScene[] = {
        {"level1", "IS_LEVEL2_LOCKED"},
        {"level2", "IS_LEVEL3_LOCKED"},
        {"level3", "IS_LEVEL4_LOCKED"},
        {"level4", "IS_LEVEL5_LOCKED"},
        {"level5", "IS_LEVEL6_LOCKED"},
        {"level6Survival", "IS_SURVIVAL2_LOCKED"},
        {"level7Survival", "IS_SURVIVAL3_LOCKED"},
        {"level8Survival", "IS_SURVIVAL4_LOCKED"},
        {"level9Survival", "IS_SURVIVAL5_LOCKED"},
        {"levelraceone", "IS_RACE2_LOCKED"},
        {"levelracetwo", "IS_RACE3_LOCKED"}};
    std::vector<std::string> keys;
    // levelraceone with code 3 yields IS_RACE2_LOCKED here and IS_RACE4_LOCKED below; an unlisted
    // scene yields no keys.
    for (const auto& [name, key] : byScene)
        if (scene == name) keys.emplace_back(key);
    // The race levels 3 to 5 share the two race scenes; the launch code tells them apart.
    if (scene == "levelraceone" && gameMode == 3) keys.emplace_back("IS_RACE4_LOCKED");
    if (scene == "levelracetwo" && gameMode == 4) keys.emplace_back("IS_RACE5_LOCKED");
    if (scene == "levelraceone" && gameMode == 5) keys.emplace_back("IS_RACE5_LOCKED");
    return keys;
}

void Game_Manager::ShowLevelCompleteObjects() {
    SettingsStore& s = runtime().store;
    DisableListener();
    setMinimap(false);
    schedule("SetTimeScaleZero", 2);
    s.setInt("IS_PAUSED", 1);
    showScreen(Screen::Complete);
    // A win sets all three mode keys, whichever mode was played.
    for (const char* mode : {"ObjectiveMode", "SurvivalMode", "RaceMode"}) s.setInt(mode, 1);
    // Storing 1 marks a level as open, despite the LOCKED in the key, and repeating a win writes
    // the same value.
    for (const auto& key : unlocksFor(runtime().sceneName(), s.getInt("GameMode")))
        s.setInt(key, 1);
    if (s.getInt("CAN_SHOW_ADS") == 0) object().sendMessage("showAds");
    addStock(1, 1);
}

void Game_Manager::ShowLevelFailedObjects() {
    SettingsStore& s = runtime().store;
    setMinimap(false);
    DisableListener();
    // Time stops a quarter of a second after a loss, against two seconds after a win.
    schedule("SetTimeScaleZero", 0.25f);
    s.setInt("IS_PAUSED", 1);
    showScreen(Screen::Failed);
    if (s.getInt("CAN_SHOW_ADS") == 0) object().sendMessage("showAds");
}

// The object is still used after loadScene, so this relies on that call not destroying it at once.
void Game_Manager::Restart() {
    runtime().loadScene(runtime().sceneIndex());
    object().sendMessage("hideAds");
}

void Game_Manager::next() {
    // The last level of the list has no next one: its Next goes back to choosing a level.
    const int following = runtime().sceneIndex() + 1;
    // With 10 scenes, index 8 leads to 9, while index 9 gives 10, which is out of range.
    if (following < runtime().catalogue().size())
        runtime().loadScene(following);
    else
        runtime().loadScene("LevelSelectionScene");
    object().sendMessage("hideAds");
}

void Game_Manager::levelselectionnew() {
    object().sendMessage("hideAds");
    object().sendMessage("LoadNextLevel");
}

void Game_Manager::LoadMenu() {
    object().sendMessage("hideAds");
    runtime().loadScene("LevelSelectionScene");
}

}  // namespace qv
