#pragma once
#include "engine/scene.hpp"

namespace qv {

// Every scene of the game, in list order.
SceneCatalogue gameCatalogue();

}  // namespace qv
