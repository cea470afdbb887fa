#pragma once
// The opponents of a level scene: the shared record "Opponents" and, per car listed in the
// level data, its path mover "OpponentMover<n>" and carrier "OpponentCarrier<n>" with the car
// "OpponentCarrier<n>/Lift/Opponent" (tagged "Opponent") and its ground shadow.
#include "content/level_data.hpp"
#include "engine/scene.hpp"

namespace qv {

// Needs the waypoint path, the player's "ParentFollower" and the lap counter "FinishLine".
void buildOpponents(Scene& scene, const LevelData& level);

}  // namespace qv
