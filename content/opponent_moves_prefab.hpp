#pragma once
// The lane changes and speed surges of one opponent car: its lane-change clips and the two
// components that use them, switched on as the level asks.
#include "content/level_data.hpp"
#include "engine/animation.hpp"
#include "engine/object.hpp"

namespace qv {

// The four lane-change clips of an opponent's root, which sits at local x -14, 0 or +14.
AnimationClip opponentLaneClip(const char* name, int fromLane, int toLane);

// `player` is the player's lane body, whose approach sets the changes off; it may be null.
void addOpponentMoves(GameObject& car, GameObject* player, const LevelData& level);

}  // namespace qv
