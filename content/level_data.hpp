#pragma once
// A level's data file: levels/<scene>.json. Its numbers drive the prefab functions that
// assemble the level scene.
#include <string>
#include <vector>

#include "content/circuit.hpp"
#include "content/data_file.hpp"

namespace qv {

struct LevelData {
    std::string scene;
    std::string manager;  // "Game_Manager" or "GM"
    std::string mode;     // "circuit", "survival", "race", "objective", "tutorial"
    Circuit circuit;
    bool shortCircuit = false;  // the scenes whose finish camera works on a short lap
    int laps = 4;
    bool fireworks = true;   // the race completes on laps only when set
    int finishWaypoint = 0;  // where the finish line stands
    int currentLevel = 0;    // level number within its mode
};

// The scenes whose circuits are short (their finish camera works at waypoints 131 to 139).
bool isShortCircuitScene(const std::string& scene);

LevelData loadLevel(const DataSource& data, const std::string& scene);

// Every level scene that has a data file, in scene-list order.
const std::vector<std::string>& levelScenes();

}  // namespace qv
