#pragma once
// The lap pickups of a level scene: the templates "PickUpTemplates/FuelPack", ".../HealthPack"
// and ".../LandMine" (tagged "FuelPickUp", "HealthPickUp", "LandMine"), parked far below the
// track, and the placer "LapPickUps" that copies them onto the player's path lap by lap.
#include "content/level_data.hpp"
#include "engine/scene.hpp"

namespace qv {

// The three templates under one holder; each is a trigger box with a visible body.
GameObject& buildPickupTemplates(Scene& scene);

// Needs the waypoint path "Waypoint Manager/Player", the lap counter "FinishLine" and the fuel
// bar "Canvas/PlayScreen/FuelBar". Every lap's range pairs are spread over the lap in
// proportion to its number of waypoints; the mines and the tank's burn rate come from the level
// file.
void buildLapPickups(Scene& scene, const LevelData& level);

}  // namespace qv
