#include "content/level_data.hpp"

#include "engine/scene.hpp"

namespace qv {

bool isShortCircuitScene(const std::string& scene) {
    return scene == "level2" || scene == "level4" || scene == "Objective Mode 1" ||
           scene == "Objective Mode 3";
}

const std::vector<std::string>& levelScenes() {
    static const std::vector<std::string> scenes = {
        "level1",         "level2",          "level3",         "level4",
        "level5",         "level6Survival",  "level7Survival", "level8Survival",
        "level9Survival", "level10Survival", "levelraceone",   "levelracetwo"};
    return scenes;
}

LevelData loadLevel(const DataSource& data, const std::string& scene) {
    const std::string file = "levels/" + scene + ".json";
    const DataReader r(file, data.read(file));
    r.onlyFields({"about", "scene", "manager", "mode", "circuit", "laps", "fireworks",
                  "finishWaypoint", "currentLevel"});
    LevelData level;
    level.scene = r.text("scene");
    if (level.scene != scene)
        r.fail("scene", "\"" + level.scene + "\" does not match the file name");
    level.manager = r.oneOf("manager", {"Game_Manager", "GM"});
    level.mode = r.oneOf("mode", {"circuit", "survival", "race", "objective", "tutorial"});
    level.laps = r.integer("laps", 1, 20, 4);
    level.fireworks = r.flag("fireworks", true);
    level.currentLevel = r.integer("currentLevel", 0, 100, 0);
    const std::string circuitName = r.text("circuit");
    try {
        level.circuit = loadCircuit(data, circuitName);
    } catch (const ContentError& e) {
        r.fail("circuit", "\"" + circuitName + "\" cannot be used (" + e.what() + ")");
    }
    const int count = static_cast<int>(level.circuit.waypoints.size());
    level.shortCircuit = isShortCircuitScene(scene);
    if (!level.shortCircuit && count < kLongCircuitWaypoints)
        r.fail("circuit", "\"" + circuitName + "\" has " + std::to_string(count) +
                              " waypoints; this level needs a long circuit of at least " +
                              std::to_string(kLongCircuitWaypoints));
    level.finishWaypoint = r.integer("finishWaypoint", 0, count - 1, 0);
    return level;
}

}  // namespace qv
