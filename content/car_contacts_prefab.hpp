#pragma once
// The player car's contacts, health, crash and fuel: the components on the lane body, their
// sound objects and smoke, and the fuel and health bars of the play screen.
#include "content/player_car_prefab.hpp"

namespace qv {

// Fuel burnt per scaled second in a level whose file names no rate of its own: a full tank
// lasts a whole race, so fuel pickups are a margin rather than a lifeline. The lap levels name
// faster rates, where the packs they lay matter.
inline constexpr float kLevelFuelBurn = 0.004f;

void buildCarContacts(Scene& scene, const PlayerCarObjects& car, const PlayerCarLinks& links);

}  // namespace qv
