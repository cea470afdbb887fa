#pragma once
// The level prefab: everything a level scene holds, assembled from its data file.
#include <memory>

#include "content/level_data.hpp"
#include "engine/scene.hpp"

namespace qv {

// The scene's objects, in build stages an asynchronous load spreads over frames.
void buildLevelScene(SceneBuild& build, std::shared_ptr<const LevelData> level);

// "Waypoint Manager/Player": the player's path, one child per waypoint.
GameObject& buildWaypointPath(Scene& scene, const Circuit& circuit);

}  // namespace qv
