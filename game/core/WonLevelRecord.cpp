/*
 * Waits for the completion screen to be visible, then writes one won key for the running scene and
 * launch code. The live record and the carried-over ones both build their keys with wonKey, so
 * they cannot drift apart.
 */
#include "game/core/WonLevelRecord.hpp"

namespace qv {

void WonLevelRecord::describe(SchemaBuilder<WonLevelRecord>& b) {
    b.field("CompleteScreen", &WonLevelRecord::CompleteScreen).field("Key", &WonLevelRecord::Key);
}

std::string WonLevelRecord::recordName(const std::string& scene, int gameMode) {
    // The same codes that make these races unlock the levels after them.
    const bool later = (scene == "levelraceone" && (gameMode == 3 || gameMode == 5)) ||
                       (scene == "levelracetwo" && gameMode == 4);
    return later ? scene + "_" + std::to_string(gameMode) : scene;
}

std::string WonLevelRecord::wonKey(const std::string& scene, int gameMode) {
    return "QV_WON_" + recordName(scene, gameMode);
}

void WonLevelRecord::carryEarlierWins(SettingsStore& store) {
    static const char* const kStarredByBestTime[] = {
        "level1",         "level2",         "level3",         "level4",         "level5",
        "level6Survival", "level7Survival", "level8Survival", "level9Survival", "level10Survival"};
    for (const std::string scene : kStarredByBestTime) {
        const std::string won = wonKey(scene, 0);
        // A key already present is left alone whatever its value, so running this again changes
        // nothing; a missing best time reads as 0 and earns no win.
        if (!store.hasKey(won) && store.getFloat("QV_BEST_TIME_" + scene, 0) > 0)
            store.setInt(won, 1);
    }
}

void WonLevelRecord::onFrame() {
    const GameObject* screen = CompleteScreen.get();
    // A filled Key also serves as the latch that keeps the win from being written every frame.
    if (!Key.empty() || !screen || !screen->activeInHierarchy()) return;
    SettingsStore& store = runtime().store;
    Key = wonKey(runtime().sceneName(), store.getInt("GameMode"));
    store.setInt(Key, 1);
}

}  // namespace qv
