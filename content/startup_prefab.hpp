#pragma once
// The level camera's opening show and its follow, on "PlayerCar/CameraRig/Main Camera".
#include "content/player_car_prefab.hpp"

namespace qv {

void buildStartUp(Scene& scene, const PlayerCarObjects& car);

}  // namespace qv
