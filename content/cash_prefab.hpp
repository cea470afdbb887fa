#pragma once
// The cash of a level scene: the templates "CashTemplates/Cash", ".../Boost", ".../SlowMotion"
// and ".../Revive" (tagged "CashPickUp", "BoostPickUp", "MotionPickUp", "RevivePickUp"), parked
// far below the track, and the placer "CashPickUps" that fits the level's lap count.
#include "content/level_data.hpp"
#include "engine/scene.hpp"

namespace qv {

GameObject& buildCashTemplates(Scene& scene);

// The placer's type name for a level of `laps` laps: the one whose layout covers them.
const char* cashPlacerFor(int laps);

// Needs the waypoint path "Waypoint Manager/Player" and the lap counter "FinishLine".
void buildCashPickups(Scene& scene, const LevelData& level);

}  // namespace qv
