#pragma once
// The record that a level has been won, one key of the store per level as level selection
// shows it: "QV_WON_" followed by the level's record name. The race scenes serve several race
// levels each, told apart by the launch code as the race unlocks are, so their later levels
// get names of their own.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class WonLevelRecord : public ComponentOf<WonLevelRecord> {
public:
    static constexpr std::string_view kTypeName = "WonLevelRecord";
    static void describe(SchemaBuilder<WonLevelRecord>& b);

    Handle<GameObject> CompleteScreen;  // a win is this screen coming up
    std::string Key;                    // the key written, once the win is recorded

    void onFrame() override;

    // The scene's name, or for race levels 3 to 5 the scene's name followed by "_" and the
    // level's number ("levelraceone_3").
    static std::string recordName(const std::string& scene, int gameMode);
    static std::string wonKey(const std::string& scene, int gameMode);
    // Stores from before these records starred a circuit or survival level by its best time
    // ("QV_BEST_TIME_" + scene); such a level keeps its star as a won record.
    static void carryEarlierWins(SettingsStore& store);
};

}  // namespace qv
