#pragma once
// The truck of a level scene: the truck model "PlayerCar/CarLane/Truck", its three
// transformation clips on the lane body, the `Transporter` beside the body's contacts, and on
// the play screen's "TruckUI" the charge bar, the button and the one-time hint.
#include "engine/scene.hpp"

namespace qv {

// Needs the player car, the play screen and, when the level has them, the opponents.
void buildTruck(Scene& scene);

}  // namespace qv
