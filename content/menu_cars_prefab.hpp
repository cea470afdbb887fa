#pragma once
// The menu's nod to the garage: a line beside the GARAGE button naming the cars on sale, which
// comes and goes on the menu-car beat (on from second 1 to 5, off for one, again and again).
#include "engine/scene.hpp"

namespace qv {

void addMenuCars(Scene& s, GameObject& mainPanel);

}  // namespace qv
