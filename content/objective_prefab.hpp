#pragma once
// What a level run by GM adds to the level prefab: the stars and checkpoints on the track, the
// counting on the player car, the finish "Lap Counter", the help panel "Canvas/Help", the
// read-outs and the objective complete and failed screens.
#include "content/level_data.hpp"
#include "engine/scene.hpp"

namespace qv {

// Needs the level's player car, "Canvas" with its "PlayScreen" and "Loading", and the
// "GameManager" object already built.
void buildObjective(Scene& scene, const LevelData& level);

}  // namespace qv
