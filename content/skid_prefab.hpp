#pragma once
// Tyre marks of the player car: the turning marks in the circuit's bends with their squeals,
// and the squeal of the straight marks the lane controller shows.
#include "content/level_data.hpp"
#include "content/player_car_prefab.hpp"

namespace qv {

// Needs the level's "Audio/AllSkidSounds" with its "Skid1" and "Skid2".
void buildSkidMarks(Scene& scene, const LevelData& level, const PlayerCarObjects& car);

}  // namespace qv
