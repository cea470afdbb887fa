#pragma once
#include "engine/scene.hpp"

namespace qv {

// "LevelSelectionScene": the four modes, each with its level panel, locked looks and loads.
void buildLevelSelectionScene(SceneBuild& b);

}  // namespace qv
