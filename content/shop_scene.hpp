#pragma once
// The garage scene "Shop": the turntable and its five cars, the wallet and the buttons.
#include "engine/scene.hpp"

namespace qv {

void buildShopScene(SceneBuild& b);

}  // namespace qv
